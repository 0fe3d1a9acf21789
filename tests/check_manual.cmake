# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Checks that the manual page, as rendered, shows the program's whole output
# as the golden file holds it, its verdict lines turned into UTF-8.
#
#   cmake -DMANDOC=<mandoc> -DICONV=<iconv> -DPAGE=<manual page> -DGOLDEN=<program output>
#         -P check_manual.cmake

cmake_minimum_required(VERSION 3.25)

function(lines_of text out_var)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${ICONV}" -f CP949 -t UTF-8 "${GOLDEN}"
  OUTPUT_VARIABLE expected RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv cannot read ${GOLDEN} as code page 949 (${status})")
endif()
execute_process(COMMAND "${MANDOC}" -T utf8 "${PAGE}" OUTPUT_VARIABLE rendered RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MANDOC} could not render ${PAGE} (${status})")
endif()

# The golden file ends in a newline: its lines are those before it.
string(REGEX REPLACE "\n$" "" expected "${expected}")
lines_of("${expected}" expected_lines)
list(LENGTH expected_lines count)

# The output shown in full starts at the first line of a segment with
# numbers, not placeholders, and keeps that line's indentation.
lines_of("${rendered}" rendered_lines)
set(first -1)
set(index 0)
foreach(line IN LISTS rendered_lines)
  if(line MATCHES "^( *)l1 : \\( -?[0-9]")
    set(first ${index})
    set(indent "${CMAKE_MATCH_1}")
    break()
  endif()
  math(EXPR index "${index} + 1")
endforeach()
if(first LESS 0)
  message(FATAL_ERROR "the manual page shows no segment line with numbers")
endif()
list(SUBLIST rendered_lines ${first} ${count} shown_lines)
list(TRANSFORM shown_lines REPLACE "^${indent}" "")

if(NOT shown_lines STREQUAL expected_lines)
  list(JOIN expected_lines "\n  " expected_text)
  list(JOIN shown_lines "\n  " shown_text)
  message(FATAL_ERROR "the manual page does not show the program's output\n"
    "the program writes:\n  ${expected_text}\nthe page shows:\n  ${shown_text}")
endif()
message(STATUS "the manual page shows the program's output, all ${count} lines")
