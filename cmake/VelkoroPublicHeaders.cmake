# The installed headers, checked in every build with tests: each one compiles alone against a
# folder laid out as the installed include folder that holds only what is installed, so a public
# header that leans on an earlier include, or reaches a header that is not installed, stops the
# build here instead of in a user's program.
#
#   velkoro_check_public_headers(TARGET name
#     HEADERS installed/path.h=/source/path.h ...   staged and each compiled alone
#     STAGED installed/path.h=/source/path.h ...    staged only (what those may include)
#     LINK Qt6::Widgets ...)                        libraries the headers may use beside their own

function(velkoro_check_public_headers)
  cmake_parse_arguments(C "" "TARGET" "HEADERS;STAGED;LINK" ${ARGN})
  set(stage ${PROJECT_BINARY_DIR}/public-headers/${C_TARGET})
  file(REMOVE_RECURSE ${stage}/include)
  set(sources)
  foreach(entry IN LISTS C_HEADERS C_STAGED)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 installed)
    list(GET parts 1 source)
    cmake_path(GET installed PARENT_PATH parent)
    file(MAKE_DIRECTORY ${stage}/include/velkoro/${parent})
    file(CREATE_LINK ${source} ${stage}/include/velkoro/${installed} SYMBOLIC)
  endforeach()
  foreach(entry IN LISTS C_HEADERS)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 installed)
    string(MAKE_C_IDENTIFIER "${installed}" name)
    set(unit ${stage}/units/${name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include <velkoro/${installed}>\n")
    list(APPEND sources ${unit})
  endforeach()
  add_library(${C_TARGET} OBJECT ${sources})
  # The two include folders a program of the installed package has: <velkoro/velkoro.h>, and
  # the headers' own includes by their paths under include/velkoro.
  target_include_directories(${C_TARGET} PRIVATE ${stage}/include ${stage}/include/velkoro)
  target_compile_definitions(${C_TARGET} PRIVATE VELKORO_VERSION="${PROJECT_VERSION}")
  if(C_LINK)
    target_link_libraries(${C_TARGET} PRIVATE ${C_LINK})
  endif()
endfunction()

# Which headers are installed is decided here, not found: the façade and the headers a program
# is meant to use (host services, result objects, the registry), the whole engine and the
# platform stand-ins under it, and the headers the façade holds its parts through. The installed
# set is what those include in turn; a header outside this list that one of them comes to include
# stops the configuration, so the public boundary only grows by a change here.
set(VELKORO_PUBLIC_ENTRY_HEADERS core/velkoro.h core/host_services.h core/result_objects.h
  automation/registry.h)
# Every header of these engine folders is installed; the platform's as far as they are included.
set(VELKORO_PUBLIC_ENGINE_FOLDERS dates holidays rokuyou business)
# The parts of the façade a program meets: the errors its members throw, the events it raises to
# the host, and the constituents a host shows (the grid, the buttons, the combo: the models it
# draws). What the control keeps behind the façade is its private implementation, and none of it
# is an installed header.
set(VELKORO_FACADE_PART_HEADERS core/errors.h core/events.h
  view/button_model.h view/button_picture.h view/combo_model.h view/constituent_model.h
  view/constituents.h view/grid_mapping.h view/grid_model.h)

function(velkoro_require_public_boundary headers)
  set(outside)
  foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH folder)
    if(NOT header IN_LIST VELKORO_PUBLIC_ENTRY_HEADERS
       AND NOT header IN_LIST VELKORO_FACADE_PART_HEADERS
       AND NOT folder IN_LIST VELKORO_PUBLIC_ENGINE_FOLDERS AND NOT folder STREQUAL "platform")
      list(APPEND outside ${header})
    endif()
  endforeach()
  if(outside)
    list(JOIN outside ", " named)
    message(FATAL_ERROR "The installed headers reach ${named}, which is not public. Include it "
      "from a source file instead, or make it public in cmake/VelkoroPublicHeaders.cmake.")
  endif()
endfunction()
