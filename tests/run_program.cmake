# Runs the program as a separate process in one scenario and checks its
# standard output byte for byte, its standard error and its exit status.
#
#   cmake -DPROGRAM=<exe> -DGOLDEN=<file> -DSCENARIO=<name> -DWORK_DIR=<dir>
#         [-DEMULATOR=<launcher;args>] -P run_program.cmake
#
# Scenarios:
#   plain        no argument, standard input as CTest leaves it
#   arguments    several command-line arguments
#   stdin        standard input holding text
#   locale       Korean and UTF-8 locale variables in the environment
#   write_error  standard output on /dev/full

cmake_minimum_required(VERSION 3.25)

foreach(required PROGRAM GOLDEN SCENARIO WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_program.cmake: ${required} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(stdout_file "${WORK_DIR}/stdout")
file(REMOVE "${stdout_file}")

set(command ${EMULATOR} "${PROGRAM}")
set(input_file "")
set(expected_status 0)
set(expected_stderr_regex "^$")

if(SCENARIO STREQUAL "plain")
elseif(SCENARIO STREQUAL "arguments")
  list(APPEND command "--help" "-v" "1 2 3" "" "--output=/dev/null")
elseif(SCENARIO STREQUAL "stdin")
  set(input_file "${WORK_DIR}/stdin")
  file(WRITE "${input_file}" "0 0 1 1\n1 0 0 1\nq\n")
elseif(SCENARIO STREQUAL "locale")
  set(command "${CMAKE_COMMAND}" -E env
    LANG=ko_KR.UTF-8 LC_ALL=ko_KR.EUC-KR LC_NUMERIC=de_DE.UTF-8
    ${command})
elseif(SCENARIO STREQUAL "write_error")
  set(stdout_file "/dev/full")
  set(expected_status 1)
  set(expected_stderr_regex
    "^segment-intersection: write error: No space left on device\r?\n$")
else()
  message(FATAL_ERROR "run_program.cmake: unknown scenario '${SCENARIO}'")
endif()

set(input_option "")
if(input_file)
  set(input_option INPUT_FILE "${input_file}")
endif()

execute_process(
  COMMAND ${command}
  ${input_option}
  OUTPUT_FILE "${stdout_file}"
  ERROR_VARIABLE actual_stderr
  RESULT_VARIABLE actual_status
)

set(failures 0)

if(NOT actual_status STREQUAL expected_status)
  message(SEND_ERROR
    "exit status: expected ${expected_status}, got '${actual_status}'")
  math(EXPR failures "${failures} + 1")
endif()

if(NOT actual_stderr MATCHES "${expected_stderr_regex}")
  message(SEND_ERROR
    "standard error: expected to match '${expected_stderr_regex}', got:\n"
    "[${actual_stderr}]")
  math(EXPR failures "${failures} + 1")
endif()

# Splits hexadecimal digits into lines of space-separated bytes, each line
# ending with its 0a, so that a difference can be shown line by line.
function(hex_lines hex out_var)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " spaced "${hex}")
  string(REPLACE "0a " "0a;" lines "${spaced}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# Compared as hexadecimal, so that no byte is decoded, re-encoded or has its
# line end translated on the way.
if(NOT SCENARIO STREQUAL "write_error")
  file(READ "${GOLDEN}" expected_hex HEX)
  file(READ "${stdout_file}" actual_hex HEX)
  if(NOT actual_hex STREQUAL expected_hex)
    hex_lines("${expected_hex}" expected_lines)
    hex_lines("${actual_hex}" actual_lines)
    list(LENGTH expected_lines expected_count)
    list(LENGTH actual_lines actual_count)
    set(last_index ${expected_count})
    if(actual_count GREATER last_index)
      set(last_index ${actual_count})
    endif()
    set(report "")
    foreach(index RANGE 0 ${last_index})
      set(expected_line "(none)")
      set(actual_line "(none)")
      if(index LESS expected_count)
        list(GET expected_lines ${index} expected_line)
      endif()
      if(index LESS actual_count)
        list(GET actual_lines ${index} actual_line)
      endif()
      if(NOT expected_line STREQUAL actual_line)
        math(EXPR line_number "${index} + 1")
        string(APPEND report
          "line ${line_number}:\n"
          "  expected ${expected_line}\n"
          "  actual   ${actual_line}\n")
      endif()
    endforeach()
    message(SEND_ERROR
      "standard output differs from ${GOLDEN}, in bytes:\n${report}"
      "(the actual output is kept in ${stdout_file})")
    math(EXPR failures "${failures} + 1")
  endif()
endif()

if(failures EQUAL 0)
  message(STATUS "${SCENARIO}: output, standard error and exit status as expected")
endif()
