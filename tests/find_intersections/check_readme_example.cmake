# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs the README's example of find-intersections as it is written: the
# first line's arguments, its output sent to the file it names, and the
# second line's "head -N" of that file must be the lines the README shows.
#
#   cmake -DREADME=<README.md> -DPROGRAM=<find-intersections> -DSOURCE_DIR=<dir>
#         -DWORK_DIR=<dir> -P check_readme_example.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${README}" text)
if(NOT text MATCHES "<!-- begin find-intersections example -->\n```console\n(.*)```\n<!-- end find-intersections example -->")
  message(FATAL_ERROR "${README} has no example of find-intersections between its markers")
endif()
string(REGEX REPLACE "\n$" "" block "${CMAKE_MATCH_1}")
string(REPLACE "\n" ";" lines "${block}")
list(POP_FRONT lines run show)
if(NOT run MATCHES "^\\$ find-intersections (.*) > ([^ ]+)$")
  message(FATAL_ERROR "the example's first line is not '$ find-intersections ... > FILE': ${run}")
endif()
separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
set(into "${CMAKE_MATCH_2}")
if(NOT show MATCHES "^\\$ head -([0-9]+) ${into}$")
  message(FATAL_ERROR "the example's second line is not '$ head -N ${into}': ${show}")
endif()
set(count "${CMAKE_MATCH_1}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${PROGRAM}" ${arguments} WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_FILE "${WORK_DIR}/${into}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status MATCHES "^[01]$")
  message(FATAL_ERROR "find-intersections ${arguments} failed (${status}): ${errors}")
endif()
file(STRINGS "${WORK_DIR}/${into}" output LIMIT_COUNT ${count})
list(LENGTH lines shown)
if(NOT shown EQUAL count OR NOT output STREQUAL lines)
  list(JOIN output "\n" got)
  message(FATAL_ERROR "the README shows ${shown} lines of head -${count}, which are:\n${got}")
endif()
