# docs/: properties.md is made from the property table by velkoro-property-reference, and the
# doc tests run every command the documents show and compare its output with theirs.
# scripts/update-docs rewrites both after a change.

add_executable(velkoro-property-reference tools/property_reference.cpp)
target_link_libraries(velkoro-property-reference PRIVATE velkoro_surface)

if(VELKORO_TESTS)
  target_compile_definitions(velkoro_tests PRIVATE
    VELKORO_DOCS_DIR="${PROJECT_SOURCE_DIR}/docs"
    VELKORO_PROPERTY_REFERENCE="$<TARGET_FILE:velkoro-property-reference>"
    VELKORO_EXAMPLE="$<TARGET_FILE:velkoro-example>")
  add_dependencies(velkoro_tests velkoro-property-reference velkoro-example)
  # The Python sessions run with the module of this build, in the environment the Python tests
  # have (tests/python/CMakeLists.txt says why a sanitizer build preloads its runtime).
  if(VELKORO_PYTHON)
    set(python_console "env")
    foreach(entry IN LISTS VELKORO_PYTHON_TEST_ENV)
      string(APPEND python_console " '${entry}'")
    endforeach()
    string(APPEND python_console
      " '${Python3_EXECUTABLE}' '${PROJECT_SOURCE_DIR}/tests/docs/pycon.py'")
    target_compile_definitions(velkoro_tests PRIVATE VELKORO_PYTHON_CONSOLE="${python_console}")
    add_dependencies(velkoro_tests velkoro_python)
  endif()
endif()
