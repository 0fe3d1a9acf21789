# Checks that the picture of the three cases draws what the program reports:
# for each case, in order, the two segments, a dot on each endpoint, a label
# beside each endpoint that names its coordinates, and the verdict.
#
#   cmake -DPICTURE=<svg> -DGOLDEN=<program output> -P check_picture.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/spaced_bytes.cmake")

set(failures "")
macro(fail)
  string(APPEND failures "  " ${ARGN} "\n")
endmacro()

# ---- What the program reports ----

file(STRINGS "${GOLDEN}" reported_lines REGEX "^l[12] : ")
set(number "-?[0-9.e+]+")
set(endpoint_pattern "\\( (${number}), (${number}) \\)")

# The verdict lines are code page 949: they are told apart by their bytes.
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

list(LENGTH reported_lines line_count)
list(LENGTH reported_verdicts case_count)
math(EXPR expected_lines "2 * ${case_count}")
if(case_count EQUAL 0 OR NOT line_count EQUAL expected_lines)
  message(FATAL_ERROR "cannot read the cases from ${GOLDEN}: "
    "${line_count} segment lines, ${case_count} verdicts")
endif()

# ---- Helpers ----

# A decimal with at most one digit after the point, in tenths.
function(to_tenths value out_var)
  if(NOT value MATCHES "^(-?)([0-9]+)(\\.([0-9]))?$")
    message(FATAL_ERROR "not a decimal with at most one digit after the point: '${value}'")
  endif()
  set(tenths "${CMAKE_MATCH_2}0")
  if(CMAKE_MATCH_4)
    math(EXPR tenths "${tenths} + ${CMAKE_MATCH_4}")
  endif()
  if(CMAKE_MATCH_1)
    math(EXPR tenths "-${tenths}")
  endif()
  set(${out_var} ${tenths} PARENT_SCOPE)
endfunction()

# How the picture writes a coordinate pair: with the typographic minus.
function(label_text x y out_var)
  string(REPLACE "-" "−" x "${x}")
  string(REPLACE "-" "−" y "${y}")
  set(${out_var} "(${x}, ${y})" PARENT_SCOPE)
endfunction()

# ---- The picture, case by case ----

file(READ "${PICTURE}" svg)
# One list element a panel, each from its title to the next one; the
# picture's own ";" (in its style sheet) would split them.
string(REPLACE ";" "," svg_text "${svg}")
string(REPLACE "<text class=\"title\"" ";<text class=\"title\"" panels "${svg_text}")
list(REMOVE_AT panels 0)
list(LENGTH panels panel_count)
if(NOT panel_count EQUAL case_count)
  message(FATAL_ERROR "the picture has ${panel_count} panels for ${case_count} cases")
endif()

math(EXPR last_case "${case_count} - 1")
foreach(case_index RANGE ${last_case})
  math(EXPR case_number "${case_index} + 1")
  list(GET panels ${case_index} panel)
  list(GET reported_verdicts ${case_index} verdict)

  if(NOT panel MATCHES "<g transform=\"translate\\(([0-9.]+) ([0-9.]+)\\) scale\\(([0-9]+) -([0-9]+)\\)\">")
    fail("case ${case_number}: no panel group with translate(x y) scale(s -s)")
    continue()
  endif()
  to_tenths("${CMAKE_MATCH_1}" origin_x)
  to_tenths("${CMAKE_MATCH_2}" origin_y)
  set(scale ${CMAKE_MATCH_3})

  # The endpoints as reported, in the order l1.p1, l1.p2, l2.p1, l2.p2.
  set(endpoints "")
  foreach(segment l1 l2)
    math(EXPR line_index "2 * ${case_index}")
    if(segment STREQUAL "l2")
      math(EXPR line_index "${line_index} + 1")
    endif()
    list(GET reported_lines ${line_index} line)
    if(NOT line MATCHES "^${segment} : ${endpoint_pattern}, ${endpoint_pattern}$")
      message(FATAL_ERROR "cannot read the segment line: ${line}")
    endif()
    set(x1 ${CMAKE_MATCH_1})
    set(y1 ${CMAKE_MATCH_2})
    set(x2 ${CMAKE_MATCH_3})
    set(y2 ${CMAKE_MATCH_4})
    list(APPEND endpoints "${segment}|${x1}|${y1}" "${segment}|${x2}|${y2}")

    set(drawn "(none)")
    if(panel MATCHES
       "<line class=\"segment ${segment}\" x1=\"([^\"]+)\" y1=\"([^\"]+)\" x2=\"([^\"]+)\" y2=\"([^\"]+)\"")
      set(drawn "( ${CMAKE_MATCH_1}, ${CMAKE_MATCH_2} ), ( ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4} )")
    endif()
    if(NOT drawn STREQUAL "( ${x1}, ${y1} ), ( ${x2}, ${y2} )")
      fail("case ${case_number}: ${segment} is drawn from ${drawn}, reported ${line}")
    endif()
  endforeach()

  string(REGEX MATCHALL "<circle class=\"l[12]\" cx=\"[^\"]+\" cy=\"[^\"]+\"" circles "${panel}")
  string(REGEX MATCHALL "<text class=\"endpoint l[12]\" x=\"[^\"]+\" y=\"[^\"]+\"[^>]*>[^<]*<"
    labels "${panel}")
  list(LENGTH circles circle_count)
  list(LENGTH labels label_count)
  if(NOT circle_count EQUAL 4 OR NOT label_count EQUAL 4)
    fail("case ${case_number}: ${circle_count} endpoint dots and ${label_count} labels, not 4 each")
    continue()
  endif()

  # Where each endpoint lies in the picture, in tenths of a pixel.
  set(endpoint_pixels "")
  foreach(endpoint IN LISTS endpoints)
    string(REPLACE "|" ";" parts "${endpoint}")
    list(GET parts 1 x)
    list(GET parts 2 y)
    to_tenths("${x}" x_tenths)
    to_tenths("${y}" y_tenths)
    math(EXPR pixel_x "${origin_x} + ${scale} * ${x_tenths}")
    math(EXPR pixel_y "${origin_y} - ${scale} * ${y_tenths}")
    list(APPEND endpoint_pixels "${pixel_x}|${pixel_y}")
  endforeach()

  foreach(index RANGE 3)
    list(GET endpoints ${index} endpoint)
    string(REPLACE "|" ";" parts "${endpoint}")
    list(GET parts 0 segment)
    list(GET parts 1 x)
    list(GET parts 2 y)

    list(GET circles ${index} circle)
    string(REGEX MATCH "class=\"([^\"]+)\" cx=\"([^\"]+)\" cy=\"([^\"]+)\"" matched "${circle}")
    if(NOT "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}" STREQUAL "${segment}|${x}|${y}")
      fail("case ${case_number}: endpoint dot ${CMAKE_MATCH_1} at (${CMAKE_MATCH_2}, "
        "${CMAKE_MATCH_3}), reported ${segment} endpoint (${x}, ${y})")
    endif()

    list(GET labels ${index} label)
    string(REGEX MATCH "class=\"endpoint ([^\"]+)\" x=\"([^\"]+)\" y=\"([^\"]+)\"[^>]*>([^<]*)<"
      matched "${label}")
    set(label_class ${CMAKE_MATCH_1})
    set(label_x ${CMAKE_MATCH_2})
    set(label_y ${CMAKE_MATCH_3})
    set(text "${CMAKE_MATCH_4}")
    label_text("${x}" "${y}" expected_text)
    if(NOT label_class STREQUAL segment OR NOT text STREQUAL expected_text)
      fail("case ${case_number}: ${label_class} label '${text}', "
        "reported ${segment} endpoint '${expected_text}'")
    endif()

    # The label stands beside its own endpoint: nearer to it than to any
    # other, and within 30 px of it.
    to_tenths("${label_x}" label_x)
    to_tenths("${label_y}" label_y)
    set(nearest -1)
    set(nearest_distance -1)
    foreach(other RANGE 3)
      list(GET endpoint_pixels ${other} pixel)
      string(REPLACE "|" ";" pixel "${pixel}")
      list(GET pixel 0 pixel_x)
      list(GET pixel 1 pixel_y)
      math(EXPR distance
        "(${label_x} - ${pixel_x}) * (${label_x} - ${pixel_x}) + (${label_y} - ${pixel_y}) * (${label_y} - ${pixel_y})")
      if(nearest_distance LESS 0 OR distance LESS nearest_distance)
        set(nearest ${other})
        set(nearest_distance ${distance})
      endif()
    endforeach()
    if(NOT nearest EQUAL index OR nearest_distance GREATER 90000)
      fail("case ${case_number}: the label '${text}' does not stand beside its endpoint")
    endif()
  endforeach()

  set(written "(none)")
  if(panel MATCHES "<text class=\"verdict\"[^>]*>([^<]*)</text>")
    set(written "${CMAKE_MATCH_1}")
  endif()
  if(NOT written STREQUAL verdict)
    fail("case ${case_number}: the picture says '${written}', the program '${verdict}'")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "the picture does not show what the program reports:\n${failures}")
endif()
message(STATUS "the picture shows the ${case_count} reported cases: segments, endpoints, "
  "labels and verdicts")
