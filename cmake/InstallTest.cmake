# Installs the build into a fresh prefix, then builds the example program against the installed
# package twice, with find_package and with pkg-config, and runs both: they must print what the
# example built in the tree prints. Run by ctest with -D BUILD_DIR, SOURCE_DIR, WORK_DIR,
# IN_TREE_EXAMPLE, GENERATOR and CXX_COMPILER; with SHARED_LIBRARIES, a third time with
# pkg-config's velkoro-shared (the control as one shared library). When the build has the Qt widget
# (IN_TREE_WIDGET_EXAMPLE), the widget example is built against the package's widget component and
# with pkg-config's velkoro-widget, and run on the offscreen platform in the same way. When the
# build has the Designer plugin (PLUGIN_TESTS), the programs of tests/install are built against
# the package and run: a form through the installed plugin and through uic, the plugin's task
# menu in Designer's form editor, and a QML scene
# with the installed module; the widget example is built once more with pkg-config's
# velkoro-widget-shared; and the QML example (IN_TREE_QUICK_EXAMPLE) is built against the
# package and run with its module. A build with the sanitizers (SANITIZE) has them in its
# plugins, so the programs that load them link them too.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/run)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed include/velkoro/velkoro.h include/velkoro/core/velkoro.h bin/velkoro
                  lib/cmake/Velkoro/VelkoroConfig.cmake lib/pkgconfig/velkoro.pc)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
run(${prefix}/bin/velkoro --version)

# The examples run where no date definition file is.
execute_process(COMMAND ${IN_TREE_EXAMPLE} WORKING_DIRECTORY ${WORK_DIR}/run
                OUTPUT_VARIABLE expected RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR expected STREQUAL "")
  message(FATAL_ERROR "the example built in the tree failed (${status})")
endif()

function(expect_example program how)
  execute_process(COMMAND ${program} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}/run
                  OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "the example built with ${how} printed (${status}):\n${out}\n"
                        "instead of:\n${expected}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/embedding -B ${WORK_DIR}/build -G ${GENERATOR}
    -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D CMAKE_BUILD_TYPE=Debug
    -D CMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
expect_example(${WORK_DIR}/build/velkoro-example "find_package(Velkoro)")

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(pkg-config --cflags --libs velkoro)
separate_arguments(flags UNIX_COMMAND "${run_output}")
run(${CXX_COMPILER} ${SOURCE_DIR}/examples/embedding/main.cpp ${flags}
    -o ${WORK_DIR}/pkg-config-example)
expect_example(${WORK_DIR}/pkg-config-example "pkg-config")
if(SHARED_LIBRARIES)
  # The same example with the control's shared library, as pkg-config's velkoro-shared names it.
  run(pkg-config --cflags --libs velkoro-shared)
  separate_arguments(flags UNIX_COMMAND "${run_output}")
  run(${CXX_COMPILER} ${SOURCE_DIR}/examples/embedding/main.cpp ${flags}
      -Wl,-rpath,${prefix}/lib -o ${WORK_DIR}/pkg-config-shared-example)
  expect_example(${WORK_DIR}/pkg-config-shared-example "pkg-config velkoro-shared")
endif()

if(IN_TREE_WIDGET_EXAMPLE)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND ${IN_TREE_WIDGET_EXAMPLE} --once WORKING_DIRECTORY ${WORK_DIR}/run
                  OUTPUT_VARIABLE expected RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR expected STREQUAL "")
    message(FATAL_ERROR "the widget example built in the tree failed (${status})")
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/widget -B ${WORK_DIR}/widget-build
      -G ${GENERATOR} -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D CMAKE_BUILD_TYPE=Debug
      -D CMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/widget-build)
  expect_example(${WORK_DIR}/widget-build/velkoro-widget-example
                 "find_package(Velkoro COMPONENTS widget)" --once)
  run(pkg-config --cflags --libs velkoro-widget)
  separate_arguments(flags UNIX_COMMAND "${run_output}")
  run(${CXX_COMPILER} ${SOURCE_DIR}/examples/widget/main.cpp ${flags}
      -o ${WORK_DIR}/pkg-config-widget-example)
  expect_example(${WORK_DIR}/pkg-config-widget-example "pkg-config velkoro-widget" --once)
endif()

if(PLUGIN_TESTS)
  foreach(installed lib/qt6/plugins/designer/libvelkoro_designer.so lib/libvelkoro.so
                    lib/libvelkoro_widget.so lib/qt6/qml/Velkoro/qmldir)
    if(NOT EXISTS ${prefix}/${installed})
      message(FATAL_ERROR "not installed: ${installed}")
    endif()
  endforeach()
  set(sanitizer_flags)
  if(SANITIZE)
    set(sanitizer_flags -D "CMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install -B ${WORK_DIR}/plugin-tests
      -G ${GENERATOR} -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D CMAKE_BUILD_TYPE=Debug
      -D CMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/plugin-tests)
  # The widget example once more, with pkg-config's shared widget libraries.
  run(pkg-config --cflags --libs velkoro-widget-shared)
  separate_arguments(flags UNIX_COMMAND "${run_output}")
  run(${CXX_COMPILER} ${SOURCE_DIR}/examples/widget/main.cpp ${flags}
      -Wl,-rpath,${prefix}/lib -o ${WORK_DIR}/pkg-config-shared-widget-example)
  expect_example(${WORK_DIR}/pkg-config-shared-widget-example
                 "pkg-config velkoro-widget-shared" --once)
  # Qt finds nothing of the build tree: only what the prefix holds.
  set(ENV{QT_PLUGIN_PATH} ${prefix}/lib/qt6/plugins)
  foreach(program form_through_uic_test designer_plugin_test form_editor_test quick_scene_test)
    execute_process(COMMAND ${WORK_DIR}/plugin-tests/${program} WORKING_DIRECTORY ${WORK_DIR}/run
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${program} against the installed package failed (${status}):\n${out}")
    endif()
  endforeach()
endif()

if(PLUGIN_TESTS AND IN_TREE_QUICK_EXAMPLE)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  set(ENV{QML_IMPORT_PATH} ${BUILD_DIR}/qml)
  execute_process(COMMAND ${IN_TREE_QUICK_EXAMPLE} --once WORKING_DIRECTORY ${WORK_DIR}/run
                  OUTPUT_VARIABLE expected RESULT_VARIABLE status ERROR_VARIABLE err)
  # The week of Golden Week's holidays, as the window describes them.
  if(NOT status EQUAL 0 OR NOT expected MATCHES "2027/05/03 月 憲法記念日")
    message(FATAL_ERROR "the QML example built in the tree failed (${status}):\n${expected}\n${err}")
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/quick -B ${WORK_DIR}/quick-build
      -G ${GENERATOR} -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D CMAKE_BUILD_TYPE=Debug
      -D CMAKE_PREFIX_PATH=${prefix} ${sanitizer_flags})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/quick-build)
  set(ENV{QML_IMPORT_PATH} ${prefix}/lib/qt6/qml)
  expect_example(${WORK_DIR}/quick-build/velkoro-quick-example "the installed QML module" --once)
endif()
