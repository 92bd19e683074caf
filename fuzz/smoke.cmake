# A short run of every fuzz target over its corpus, as part of the tests: builds the fuzz preset
# (clang, libFuzzer, ASan and UBSan) in build/fuzz of the source tree, then runs each target for
# SECONDS seconds. New inputs go to a scratch folder; the corpus in the tree is only read. Any
# finding fails the run and names the input that caused it.
#
#   cmake -DSOURCE_DIR=<tree> [-DSECONDS=4] [-DJOBS=6] -P fuzz/smoke.cmake

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
if(NOT DEFINED SECONDS)
  set(SECONDS 4)
endif()
if(NOT DEFINED JOBS)
  set(JOBS 6)
endif()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --preset fuzz)
run(${CMAKE_COMMAND} --build --preset fuzz -j ${JOBS})

file(GLOB sources ${SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME_WE)
  if(NOT EXISTS ${SOURCE_DIR}/build/fuzz/${name})
    message(STATUS "${name}: not built (the widget's target needs Qt)")
    continue()
  endif()
  set(scratch ${SOURCE_DIR}/build/fuzz/smoke/${name})
  file(REMOVE_RECURSE ${scratch})
  file(MAKE_DIRECTORY ${scratch})
  execute_process(
    COMMAND ${SOURCE_DIR}/build/fuzz/${name} -max_total_time=${SECONDS} -timeout=30
            -rss_limit_mb=3072 -artifact_prefix=${scratch}/ ${scratch}
            ${SOURCE_DIR}/fuzz/corpus/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCH "#[0-9]+[ \t]+DONE[^\n]*" done "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} found a fault (${status}):\n${output}")
  endif()
  message(STATUS "${name}: ${done}")
endforeach()
