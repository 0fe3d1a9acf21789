# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Writes the program's expected output as the C array kOutput, for the floor
# program to write: one line of the output a line of the literal.
#
#   cmake -DGOLDEN=<file> -DOUT=<header> -P output_header.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${GOLDEN}" bytes HEX)
set(literal "\"")
string(LENGTH "${bytes}" length)
set(i 0)
while(i LESS length)
  string(SUBSTRING "${bytes}" ${i} 2 byte)
  if(byte STREQUAL "0a")
    string(APPEND literal "\\n\"\n    \"")
  else()
    string(APPEND literal "\\x${byte}")
  endif()
  math(EXPR i "${i} + 2")
endwhile()
string(APPEND literal "\"")
file(WRITE "${OUT}" "/* Made by bench/output_header.cmake from the golden file. */\n"
  "static const char kOutput[] =\n    ${literal};\n")
