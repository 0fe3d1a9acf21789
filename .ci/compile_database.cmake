# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Prints what .ci/lint needs of a compile_commands.json: each translation
# unit, one a line, relative to the source folder; or, with
# -DFIRST_COMPILER=ON, the compiler of the first one.
#
#   cmake -DDATABASE=<compile_commands.json> -DSOURCE_DIR=<dir> [-DFIRST_COMPILER=ON]
#         -P compile_database.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
set(lines "")
foreach(i RANGE ${last})
  string(JSON command GET "${database}" ${i} command)
  if(FIRST_COMPILER)
    separate_arguments(words UNIX_COMMAND "${command}")
    list(GET words 0 compiler)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${compiler}")
    return()
  endif()
  string(JSON directory GET "${database}" ${i} directory)
  string(JSON file GET "${database}" ${i} file)
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${directory}")
  file(RELATIVE_PATH file "${SOURCE_DIR}" "${file}")
  list(APPEND lines "${file}")
endforeach()
list(JOIN lines "\n" text)
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
