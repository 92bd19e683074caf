# Shared libraries beside the static layers: libvelkoro.so (the control with every layer below it)
# and, in a build with Qt, libvelkoro_widget.so (the widget, its host and the property dialog,
# over libvelkoro.so). Each holds its static libraries whole, so they are the same code the
# static ones are. Plugins that Qt loads (the Designer plugin, the QML module) link these: an
# application that links them too and then loads a plugin has one copy of the widget, so a
# widget that QUiLoader made from the plugin is a VelkoroWidget to qobject_cast. Included by the
# top CMakeLists.txt once the layers and the widget exist, before the plugins.

include(GNUInstallDirs)

# The layer libraries below `top`, found through what each one links, each before the layers it
# links (the order a linker wants): a new layer is packaged without a change here.
function(velkoro_layers_below top out)
  set(order)
  set(visiting ${top})
  function(velkoro_visit target)
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(TARGET ${link} AND link MATCHES "^velkoro_" AND NOT link IN_LIST visiting)
        list(APPEND visiting ${link})
        set(visiting ${visiting} PARENT_SCOPE)
        velkoro_visit(${link})
        set(visiting ${visiting} PARENT_SCOPE)
        set(order ${order} PARENT_SCOPE)
      endif()
    endforeach()
    list(PREPEND order ${target})
    set(order ${order} PARENT_SCOPE)
  endfunction()
  velkoro_visit(${top})
  list(REMOVE_ITEM order ${top})
  set(${out} ${order} PARENT_SCOPE)
endfunction()

# The static libraries of `libraries` that hold code (an interface library holds none).
function(velkoro_archives out)
  set(archives)
  foreach(library IN LISTS ARGN)
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives ${library})
    endif()
  endforeach()
  set(${out} ${archives} PARENT_SCOPE)
endfunction()

# A shared library made of whole static libraries. The archives come between --whole-archive and
# --no-whole-archive, so every object goes in, not only those something in the library calls.
function(velkoro_whole_shared name output_name)
  cmake_parse_arguments(S "" "" "ARCHIVES;LINKS" ${ARGN})
  # The linker needs at least one source of the library's own.
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_library.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// The code is in the whole archives linked into ${output_name}.\n")
  add_library(${name} SHARED ${stub})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output_name}
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  set(archive_files)
  foreach(archive IN LISTS S_ARCHIVES)
    list(APPEND archive_files $<TARGET_FILE:${archive}>)
    add_dependencies(${name} ${archive})
  endforeach()
  target_link_libraries(${name} PRIVATE
    -Wl,--whole-archive ${archive_files} -Wl,--no-whole-archive)
  # A program compiles against the archives' include folders in this build and against the
  # package's one folder installed; what the archives' code calls comes through LINKS, without
  # linking the archives a second time.
  foreach(archive IN LISTS S_ARCHIVES)
    target_include_directories(${name} INTERFACE
      $<BUILD_INTERFACE:$<TARGET_PROPERTY:${archive},INTERFACE_INCLUDE_DIRECTORIES>>)
  endforeach()
  target_include_directories(${name} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/velkoro> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # Code built with the sanitizers needs them in every program that links it.
  if(VELKORO_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  target_link_libraries(${name} PUBLIC ${S_LINKS})
  # Installed, a library finds the ones it needs beside itself.
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
endfunction()

# A fuzz build has no use for them: it builds only what its targets link.
set(velkoro_shared_default ON)
if(VELKORO_FUZZ)
  set(velkoro_shared_default OFF)
endif()
option(VELKORO_SHARED "Build the shared libraries (and the Qt plugins over them)" ${velkoro_shared_default})
if(NOT VELKORO_SHARED)
  return()
endif()

# The control: every layer below the surface, whole.
velkoro_layers_below(velkoro_surface control_layers)
velkoro_archives(velkoro_control_archives velkoro_surface ${control_layers})
velkoro_whole_shared(velkoro_shared velkoro ARCHIVES ${velkoro_control_archives})
target_include_directories(velkoro_shared INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_compile_features(velkoro_shared INTERFACE cxx_std_20)
set_target_properties(velkoro_shared PROPERTIES EXPORT_NAME velkoro_shared)
add_library(Velkoro::velkoro_shared ALIAS velkoro_shared)

# The widget: the Qt host, the in-memory host under it and the property dialog, over the control.
if(TARGET velkoro_qt)
  velkoro_whole_shared(velkoro_widget_shared velkoro_widget
    ARCHIVES velkoro_qt velkoro_headless
    LINKS velkoro_shared Qt6::Widgets nlohmann_json::nlohmann_json)
  set_target_properties(velkoro_widget_shared PROPERTIES EXPORT_NAME qt_shared AUTOMOC OFF)
  add_library(Velkoro::qt_shared ALIAS velkoro_widget_shared)
endif()
