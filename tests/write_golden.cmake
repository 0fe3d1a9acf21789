# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Writes what a program prints on standard output into a file, and fails
# when it does not end with status 0 or writes to standard error.
#
#   cmake -DCOMMAND=<word|word...> -DOUTPUT=<file> -P write_golden.cmake

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" command "${COMMAND}")
list(REMOVE_ITEM command "")
execute_process(COMMAND ${command} OUTPUT_FILE "${OUTPUT}.new" ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "the program ended with status ${status}: ${errors}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
