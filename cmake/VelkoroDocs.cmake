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
endif()
