# Checks that the picture of the three cases draws the segments the program
# reports, endpoint for endpoint and in the same order, and writes the same
# verdicts under them.
#
#   cmake -DPICTURE=<svg> -DGOLDEN=<program output> -P check_picture.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/spaced_bytes.cmake")

file(STRINGS "${GOLDEN}" reported REGEX "^l[12] : ")

file(READ "${PICTURE}" svg)
string(REGEX MATCHALL "<line class=\"segment l[12]\"[^>]*>" elements "${svg}")
set(drawn "")
foreach(element IN LISTS elements)
  string(REGEX MATCH
    "class=\"segment (l[12])\" x1=\"([^\"]+)\" y1=\"([^\"]+)\" x2=\"([^\"]+)\" y2=\"([^\"]+)\""
    matched "${element}")
  if(NOT matched)
    message(FATAL_ERROR "cannot read the segment element: ${element}")
  endif()
  list(APPEND drawn
    "${CMAKE_MATCH_1} : ( ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3} ), ( ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5} )")
endforeach()

if(NOT drawn STREQUAL reported)
  string(REPLACE ";" "\n  " drawn_text "${drawn}")
  string(REPLACE ";" "\n  " reported_text "${reported}")
  message(FATAL_ERROR
    "the picture does not draw the reported segments\n"
    "reported:\n  ${reported_text}\n"
    "drawn:\n  ${drawn_text}")
endif()
# The program's verdict lines are code page 949: they are told apart by
# their bytes.
file(READ "${GOLDEN}" golden_hex HEX)
spaced_bytes("${golden_hex}" golden_bytes)
set(verdict_prefix "b5 ce 20 bc b1 ba d0 c0 ba 20 b1 b3 c2 f7 c7 ")
string(REGEX MATCHALL "${verdict_prefix}(d5|cf) " verdict_lines "${golden_bytes}")
set(reported_verdicts "")
foreach(line IN LISTS verdict_lines)
  if(line MATCHES "d5 $")
    list(APPEND reported_verdicts "The segments intersect.")
  else()
    list(APPEND reported_verdicts "The segments do not intersect.")
  endif()
endforeach()

string(REGEX MATCHALL "<text class=\"verdict\"[^>]*>[^<]*</text>" verdict_elements "${svg}")
set(written_verdicts "")
foreach(element IN LISTS verdict_elements)
  string(REGEX REPLACE "^<text[^>]*>([^<]*)</text>$" "\\1" text "${element}")
  list(APPEND written_verdicts "${text}")
endforeach()

if(NOT written_verdicts STREQUAL reported_verdicts)
  message(FATAL_ERROR
    "the picture's verdicts are not the program's\n"
    "reported: ${reported_verdicts}\n"
    "written:  ${written_verdicts}")
endif()

list(LENGTH drawn segment_count)
list(LENGTH written_verdicts verdict_count)
message(STATUS
  "the picture draws the ${segment_count} reported segments and their ${verdict_count} verdicts")
