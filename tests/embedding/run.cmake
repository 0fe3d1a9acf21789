# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Builds the project in this folder, which adds segment-intersection with
# add_subdirectory, and checks that it got the library and nothing else: its
# own program runs, its tests are its own, and it installs only its own file.
#
#   cmake -DSOURCE_DIR=<segment-intersection> -DWORK_DIR=<dir> -DGENERATOR=<name>
#         -DCXX_COMPILER=<path> -P run.cmake

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/build")
run("${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DCMAKE_BUILD_TYPE=Release
  "-DSEGMENT_INTERSECTION_SOURCE_DIR=${SOURCE_DIR}")
run("${CMAKE_COMMAND}" --build "${build}")

run("${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -N)
if(NOT output MATCHES "Total Tests: 1\n")
  message(FATAL_ERROR "the tests are not only the project's own one:\n${output}")
endif()
run("${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)

run("${CMAKE_COMMAND}" --install "${build}" --prefix "${WORK_DIR}/prefix")
file(GLOB_RECURSE installed RELATIVE "${WORK_DIR}/prefix" "${WORK_DIR}/prefix/*")
if(NOT installed MATCHES "^bin/embedding(\\.exe)?$")
  message(FATAL_ERROR "installed more than the project's own program: ${installed}")
endif()
message(STATUS "the library alone: the project's own program and test ran, and it installed only its own program")
