# The installable library: public headers under include/velkoro, the layer libraries, the
# velkoro command, a CMake package (find_package(Velkoro CONFIG REQUIRED) -> Velkoro::velkoro)
# and a pkg-config file. Included at the end of the top CMakeLists.txt, once every target exists.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELKORO_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/velkoro)

include(cmake/VelkoroPublicHeaders.cmake)

# The public interface: the control's façade, its host services and result objects, the
# dispatch registry and the whole calendar engine, with every header they include in turn
# (cmake/VelkoroPublicHeaders.cmake decides which may be among them).
function(velkoro_public_headers out)
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(pending ${VELKORO_PUBLIC_ENTRY_HEADERS})
  foreach(engine_dir IN LISTS VELKORO_PUBLIC_ENGINE_FOLDERS)
    file(GLOB engine_headers RELATIVE ${src} CONFIGURE_DEPENDS ${src}/${engine_dir}/*.h)
    list(APPEND pending ${engine_headers})
  endforeach()
  set(seen)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src}/${header})
    file(STRINGS ${src}/${header} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS ${src}/${included})
        list(APPEND pending ${included})
      endif()
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A target's include folders stay what they are in this build (a layer sees only its own folders
# and those below it); installed, they are the one include folder.
function(velkoro_installable_includes target)
  get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(wrapped)
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^\\$<")
      list(APPEND wrapped "${folder}")
    else()
      list(APPEND wrapped "$<BUILD_INTERFACE:${folder}>")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    ${wrapped} $<INSTALL_INTERFACE:${VELKORO_INCLUDE_DIR}>)
endfunction()

# Programs of this build and installed ones include the same way: <velkoro/velkoro.h>, and the
# headers it includes by their paths under src/.
add_library(velkoro_library INTERFACE)
set_target_properties(velkoro_library PROPERTIES EXPORT_NAME velkoro)
target_link_libraries(velkoro_library INTERFACE velkoro_surface)
target_include_directories(velkoro_library INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
add_library(Velkoro::velkoro ALIAS velkoro_library)

# The layers a program links, each before the ones it links, named in the package without the
# prefix (Velkoro::engine).
velkoro_layers_below(velkoro_library VELKORO_LIBRARY_LAYERS)
foreach(layer IN LISTS VELKORO_LIBRARY_LAYERS)
  string(REGEX REPLACE "^velkoro_" "" export_name ${layer})
  set_target_properties(${layer} PROPERTIES EXPORT_NAME ${export_name})
  velkoro_installable_includes(${layer})
endforeach()
# Libraries built with the sanitizers need them in every program that links them.
if(VELKORO_SANITIZE)
  target_link_options(velkoro_platform INTERFACE -fsanitize=address,undefined)
endif()

velkoro_public_headers(VELKORO_PUBLIC_HEADERS)
velkoro_require_public_boundary("${VELKORO_PUBLIC_HEADERS}")
foreach(header IN LISTS VELKORO_PUBLIC_HEADERS)
  get_filename_component(header_dir ${header} DIRECTORY)
  install(FILES src/${header} DESTINATION ${VELKORO_INCLUDE_DIR}/${header_dir})
endforeach()
install(FILES include/velkoro/velkoro.h DESTINATION ${VELKORO_INCLUDE_DIR})
set(VELKORO_INSTALLED_HEADERS "velkoro.h=${PROJECT_SOURCE_DIR}/include/velkoro/velkoro.h")
foreach(header IN LISTS VELKORO_PUBLIC_HEADERS)
  list(APPEND VELKORO_INSTALLED_HEADERS "${header}=${PROJECT_SOURCE_DIR}/src/${header}")
endforeach()
if(VELKORO_TESTS)
  velkoro_check_public_headers(TARGET velkoro_public_headers_check
    HEADERS ${VELKORO_INSTALLED_HEADERS})
endif()

set(VELKORO_SHARED_TARGETS)
if(TARGET velkoro_shared)
  set(VELKORO_SHARED_TARGETS velkoro_shared)
endif()
install(TARGETS velkoro_library ${VELKORO_LIBRARY_LAYERS} ${VELKORO_SHARED_TARGETS} EXPORT VelkoroTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS velkoro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(VELKORO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velkoro)
install(EXPORT VelkoroTargets NAMESPACE Velkoro:: DESTINATION ${VELKORO_PACKAGE_DIR})

# The Qt widget, when this build has one: the package's component "widget" gives Velkoro::qt (the
# widget, its host and the property dialog) over the in-memory host Velkoro::headless. It needs
# Qt's and nlohmann-json's packages, so it is a target set of its own that a program asks for
# with find_package(Velkoro CONFIG REQUIRED COMPONENTS widget).
set(VELKORO_WIDGET_TARGETS)
set(VELKORO_WIDGET_HEADERS)
if(TARGET velkoro_qt)
  set(VELKORO_WIDGET_TARGETS velkoro_qt velkoro_headless)
  foreach(target IN LISTS VELKORO_WIDGET_TARGETS)
    string(REGEX REPLACE "^velkoro_" "" export_name ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
    get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(folder IN LISTS folders)
      if(NOT folder MATCHES "^\\$<")
        file(GLOB host_headers ${folder}/*.h)
        install(FILES ${host_headers} DESTINATION ${VELKORO_INCLUDE_DIR})
        foreach(header IN LISTS host_headers)
          cmake_path(GET header FILENAME name)
          list(APPEND VELKORO_WIDGET_HEADERS "${name}=${header}")
        endforeach()
      endif()
    endforeach()
    velkoro_installable_includes(${target})
  endforeach()
  if(TARGET velkoro_widget_shared)
    list(APPEND VELKORO_WIDGET_TARGETS velkoro_widget_shared)
  endif()
  install(TARGETS ${VELKORO_WIDGET_TARGETS} EXPORT VelkoroWidgetTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT VelkoroWidgetTargets NAMESPACE Velkoro:: DESTINATION ${VELKORO_PACKAGE_DIR})
  if(TARGET velkoro-demo)
    install(TARGETS velkoro-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  if(VELKORO_TESTS)
    velkoro_check_public_headers(TARGET velkoro_widget_headers_check
      HEADERS ${VELKORO_WIDGET_HEADERS} STAGED ${VELKORO_INSTALLED_HEADERS}
      LINK Qt6::Widgets nlohmann_json::nlohmann_json)
  endif()
endif()
configure_package_config_file(cmake/VelkoroConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelkoroConfig.cmake INSTALL_DESTINATION ${VELKORO_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelkoroConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelkoroConfig.cmake
  ${PROJECT_BINARY_DIR}/VelkoroConfigVersion.cmake DESTINATION ${VELKORO_PACKAGE_DIR})

# pkg-config: the same headers and libraries for builds without CMake. The prefix is found from
# the file's own place, so an installed tree may be moved.
set(VELKORO_PC_LIBS)
foreach(layer IN LISTS VELKORO_LIBRARY_LAYERS)
  string(APPEND VELKORO_PC_LIBS " -l${layer}")
endforeach()
if(VELKORO_SANITIZE)
  string(APPEND VELKORO_PC_LIBS " -fsanitize=address,undefined")
endif()
set(VELKORO_PC_PREFIX "\${pcfiledir}")
string(REPLACE "/" ";" pc_dir_parts "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(part IN LISTS pc_dir_parts)
  string(APPEND VELKORO_PC_PREFIX "/..")
endforeach()
configure_file(cmake/velkoro.pc.in ${PROJECT_BINARY_DIR}/velkoro.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velkoro.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(VELKORO_PC_SANITIZE)
if(VELKORO_SANITIZE)
  set(VELKORO_PC_SANITIZE " -fsanitize=address,undefined")
endif()
# The same control as one shared library: `pkg-config --cflags --libs velkoro-shared`.
if(TARGET velkoro_shared)
  configure_file(cmake/velkoro-shared.pc.in ${PROJECT_BINARY_DIR}/velkoro-shared.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/velkoro-shared.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
# The widget's own file names its libraries and asks for the control's and Qt's, so a program
# without CMake takes the widget with `pkg-config --cflags --libs velkoro-widget`. Qt is built
# for position-independent code and refuses programs compiled without it.
if(TARGET velkoro_qt)
  configure_file(cmake/velkoro-widget.pc.in ${PROJECT_BINARY_DIR}/velkoro-widget.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/velkoro-widget.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
# The shared widget library, for a program that loads forms through the Designer plugin or
# shows the QML module beside its own widgets: it links what the plugins link, so that there is
# one VelkoroWidget class in the process.
if(TARGET velkoro_widget_shared)
  configure_file(cmake/velkoro-widget-shared.pc.in ${PROJECT_BINARY_DIR}/velkoro-widget-shared.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/velkoro-widget-shared.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# The example program, built here against this build's libraries; the install test builds it
# again against the installed package.
add_executable(velkoro-example examples/embedding/main.cpp)
target_link_libraries(velkoro-example PRIVATE Velkoro::velkoro)
if(TARGET velkoro_qt)
  add_executable(velkoro-widget-example examples/widget/main.cpp)
  target_link_libraries(velkoro-widget-example PRIVATE velkoro_qt)
endif()

if(VELKORO_TESTS)
  add_test(NAME InstalledPackage.ExampleBuildsAndRunsAgainstIt
    COMMAND ${CMAKE_COMMAND}
      -D BUILD_DIR=${PROJECT_BINARY_DIR}
      -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
      -D WORK_DIR=${PROJECT_BINARY_DIR}/install-test
      -D IN_TREE_EXAMPLE=$<TARGET_FILE:velkoro-example>
      -D IN_TREE_WIDGET_EXAMPLE=$<$<TARGET_EXISTS:velkoro-widget-example>:$<TARGET_FILE:velkoro-widget-example>>
      -D PLUGIN_TESTS=$<AND:$<TARGET_EXISTS:velkoro_designer>,$<TARGET_EXISTS:velkoro_quick>>
      -D SHARED_LIBRARIES=$<TARGET_EXISTS:velkoro_shared>
      -D IN_TREE_QUICK_EXAMPLE=$<$<TARGET_EXISTS:velkoro-quick-example>:$<TARGET_FILE:velkoro-quick-example>>
      -D SANITIZE=${VELKORO_SANITIZE}
      -D GENERATOR=${CMAKE_GENERATOR}
      -D CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
endif()
