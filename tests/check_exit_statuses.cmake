# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Checks that the EXIT STATUS section of the manual page lists, each as the
# tag of an indented paragraph, exactly the statuses the tests expect of the
# program, in increasing order.
#
#   cmake -DPAGE=<manual page> -DSTATUSES=<n,n,...> -P check_exit_statuses.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${PAGE}" page)
if(NOT page MATCHES "\n\\.SH EXIT STATUS\n(.*)$")
  message(FATAL_ERROR "${PAGE} has no EXIT STATUS section")
endif()
set(section "${CMAKE_MATCH_1}")
string(FIND "${section}" "\n.SH " next)
if(next GREATER_EQUAL 0)
  string(SUBSTRING "${section}" 0 ${next} section)
endif()
string(REGEX MATCHALL "\\.TP\n\\.B [0-9]+\n" tags "\n${section}")
set(listed "")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "^\\.TP\n\\.B ([0-9]+)\n$" "\\1" status "${tag}")
  list(APPEND listed "${status}")
endforeach()

string(REPLACE "," ";" expected "${STATUSES}")
list(SORT expected COMPARE NATURAL)
list(JOIN listed ", " listed_text)
list(JOIN expected ", " expected_text)
if(NOT listed STREQUAL expected)
  message(FATAL_ERROR "the manual page lists the exit statuses ${listed_text}; "
    "the tests expect the program to end with ${expected_text}")
endif()
message(STATUS "the manual page lists the exit statuses the tests expect: ${listed_text}")
