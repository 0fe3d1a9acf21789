# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs one cross platform's workflow for the release, its output in a log of
# its own, with a line when it starts and one when it ends; when it fails,
# shows the end of the log and says that no release was made. The targets
# release_platform_<preset> run it, as many at a time as their job pool lets
# (see packaging.cmake).
#
#   cmake -DPRESET=<name> -DSOURCE_DIR=<dir> -DLOG_DIR=<dir> -DTESTS_AT_ONCE=<n>
#         [-DTESTS=OFF] -P release_platforms.cmake
#
# TESTS_AT_ONCE is how many of the platform's tests run at a time, and one
# fewer than how many of its sources compile at a time (a compiler waits on
# its output now and then): its presets fix neither, and CTest takes the one
# from CTEST_PARALLEL_LEVEL, cmake --build the other from
# CMAKE_BUILD_PARALLEL_LEVEL.
# With TESTS OFF the platform's preset is configured without its tests and
# built: what the release holds, untested, for a release made again to be
# compared with one whose platforms were tested.

cmake_minimum_required(VERSION 3.25)

set(ENV{CTEST_PARALLEL_LEVEL} "${TESTS_AT_ONCE}")
math(EXPR sources_at_once "${TESTS_AT_ONCE} + 1")
set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} "${sources_at_once}")

file(MAKE_DIRECTORY "${LOG_DIR}")
set(log "${LOG_DIR}/${PRESET}.log")
if(NOT DEFINED TESTS)
  set(TESTS ON)
endif()
if(TESTS)
  message(NOTICE "release: ${PRESET}: building and testing, logged in ${log}")
else()
  message(NOTICE "release: ${PRESET}: building without its tests, logged in ${log}")
endif()
string(TIMESTAMP started "%s")
if(TESTS)
  execute_process(COMMAND "${CMAKE_COMMAND}" --workflow --preset ${PRESET} --fresh
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE status)
  set(done "built, every test passed")
else()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --preset ${PRESET} --fresh -DBUILD_TESTING=OFF
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build --preset ${PRESET}
      WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE built ERROR_VARIABLE built
      RESULT_VARIABLE status)
    file(APPEND "${log}" "${built}")
  endif()
  set(done "built, its tests left out")
endif()
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
if(NOT status EQUAL 0)
  execute_process(COMMAND tail -n 40 "${log}" OUTPUT_VARIABLE tail)
  message(NOTICE "\n---- the end of ${log} ----\n${tail}\n")
  message(FATAL_ERROR "release: ${PRESET} failed (${seconds} s); no release was made.")
endif()
message(NOTICE "release: ${PRESET}: ${done} (${seconds} s)")
