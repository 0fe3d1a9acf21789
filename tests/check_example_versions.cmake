# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails when an example of the pages names another major version than the
# project's: find_package(segment-intersection N ...), a test of
# SEGMENT_INTERSECTION_VERSION against N * 10000, and "N.0 or later".
#
#   cmake -DMAJOR=<n> -DFILES=<file|file...> -P check_example_versions.cmake

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" FILES "${FILES}")
math(EXPR least "${MAJOR} * 10000")
set(wrong "")
set(seen 0)
foreach(file IN LISTS FILES)
  file(READ "${file}" text)
  string(REGEX MATCHALL "find_package\\(segment-intersection [0-9]+" asked "${text}")
  foreach(one IN LISTS asked)
    math(EXPR seen "${seen} + 1")
    if(NOT one MATCHES " ${MAJOR}$")
      list(APPEND wrong "${file}: ${one})")
    endif()
  endforeach()
  string(REGEX MATCHALL "SEGMENT_INTERSECTION_VERSION < [0-9]+" tested "${text}")
  foreach(one IN LISTS tested)
    math(EXPR seen "${seen} + 1")
    if(NOT one MATCHES " ${least}$")
      list(APPEND wrong "${file}: ${one}")
    endif()
  endforeach()
  string(REGEX MATCHALL "segment-intersection [0-9]+\\.[0-9]+ or later" later "${text}")
  foreach(one IN LISTS later)
    math(EXPR seen "${seen} + 1")
    if(NOT one MATCHES " ${MAJOR}\\.0 or later$")
      list(APPEND wrong "${file}: ${one}")
    endif()
  endforeach()
endforeach()
if(seen EQUAL 0)
  message(FATAL_ERROR "no example names a version in ${FILES}")
endif()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "examples that name another major version than ${MAJOR}:\n  ${wrong}")
endif()
message(STATUS "${seen} examples name version ${MAJOR}")
