# Checks that the manual page, as rendered, shows the segment lines of the
# program's output, the same lines in the same order.
#
#   cmake -DMANDOC=<mandoc> -DPAGE=<manual page> -DGOLDEN=<program output> -P check_manual.cmake

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${GOLDEN}" reported REGEX "^l[12] : ")
execute_process(
  COMMAND "${MANDOC}" -T ascii "${PAGE}"
  OUTPUT_VARIABLE rendered
  RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MANDOC} could not render ${PAGE} (${status})")
endif()
# The output shown in full is the block of lines that begin with "l1 : "
# with numbers, not placeholders.
string(REGEX MATCHALL "\n *l[12] : \\( -?[0-9][^\n]*" shown "${rendered}")
list(TRANSFORM shown REPLACE "^\n *" "")
if(NOT shown STREQUAL reported)
  string(REPLACE ";" "\n  " shown_text "${shown}")
  string(REPLACE ";" "\n  " reported_text "${reported}")
  message(FATAL_ERROR "the manual page does not show the program's segment lines\n"
    "reported:\n  ${reported_text}\nshown:\n  ${shown_text}")
endif()
list(LENGTH shown count)
message(STATUS "the manual page shows the ${count} segment lines of the output")
