# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs two commands and fails unless their standard outputs are the same,
# byte for byte: the first may exit 0 or 1 (found nothing, found
# something), the second must exit 0.
#
#   cmake -DFIRST=<word|word...> -DSECOND=<word|word...> -DWORK_DIR=<dir>
#         -P same_output.cmake

cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "|" ";" first "${FIRST}")
string(REPLACE "|" ";" second "${SECOND}")
execute_process(COMMAND ${first} OUTPUT_FILE "${WORK_DIR}/first" ERROR_VARIABLE first_errors
  RESULT_VARIABLE first_status)
if(NOT first_status MATCHES "^[01]$")
  message(FATAL_ERROR "${first} failed (${first_status}):\n${first_errors}")
endif()
execute_process(COMMAND ${second} OUTPUT_FILE "${WORK_DIR}/second" ERROR_VARIABLE second_errors
  RESULT_VARIABLE second_status)
if(NOT second_status EQUAL 0)
  message(FATAL_ERROR "${second} failed (${second_status}):\n${second_errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/first" "${WORK_DIR}/second"
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the outputs differ: ${WORK_DIR}/first and ${WORK_DIR}/second")
endif()
file(STRINGS "${WORK_DIR}/first" lines)
list(LENGTH lines count)
math(EXPR pairs "${count} - 1")
message(STATUS "the same ${pairs} pairs")
