# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails unless the build's compile commands compile each of the sources
# whose answers hold in every rounding mode with -frounding-math (or, from
# clang-cl, /clang:-frounding-math): what GCC checks in the source itself,
# checked here for any compiler that takes the flag.
#
#   cmake -DCOMMANDS=<compile_commands.json> -DSOURCES=<file|file...>
#         -P check_rounding_math.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${COMMANDS}" commands)
string(REPLACE "|" ";" SOURCES "${SOURCES}")
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(source IN LISTS SOURCES)
  set(found OFF)
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(NOT file STREQUAL source)
      continue()
    endif()
    set(found ON)
    string(JSON command GET "${commands}" ${i} command)
    if(NOT command MATCHES "(^| |/clang:)-frounding-math( |$)")
      message(FATAL_ERROR "${source} is compiled without -frounding-math:\n${command}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${COMMANDS} has no command for ${source}")
  endif()
  message(STATUS "${source}: -frounding-math")
endforeach()
