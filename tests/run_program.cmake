# Runs the program as a separate process in one scenario and checks its
# standard output byte for byte, its standard error and its exit status.
#
#   cmake -DPROGRAM=<exe> -DGOLDEN=<file> -DSCENARIO=<name> -DWORK_DIR=<dir>
#         [-DEMULATOR=<launcher|args>] [-DLINE_END=LF|CRLF] -P run_program.cmake
#
# The golden file holds the output with LF line ends; with LINE_END=CRLF
# every LF in it is expected as CR LF, as a text-mode stream on Windows
# writes it.
#
# Scenarios:
#   plain        no argument, standard input as CTest leaves it
#   arguments    several command-line arguments
#   stdin        standard input holding text
#   locale       a Korean user's locale with a decimal comma for numbers
#                (LC_NUMERIC=de_DE.UTF-8) in force
#   write_error  standard output on /dev/full

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/spaced_bytes.cmake")

foreach(required PROGRAM GOLDEN SCENARIO WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_program.cmake: ${required} is not set")
  endif()
endforeach()
if(NOT DEFINED LINE_END)
  set(LINE_END LF)
endif()
if(NOT LINE_END MATCHES "^(LF|CRLF)$")
  message(FATAL_ERROR "run_program.cmake: LINE_END must be LF or CRLF, not '${LINE_END}'")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(stdout_file "${WORK_DIR}/stdout")
file(REMOVE "${stdout_file}")

string(REPLACE "|" ";" emulator "${EMULATOR}")
set(command ${emulator} "${PROGRAM}")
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
  # LC_ALL would override the other two, so it is unset. When the machine
  # lacks either locale, both are compiled into the work folder: with
  # LOCPATH set, glibc no longer looks in its locale archive.
  set(locales de_DE ko_KR)
  set(locale_env --unset=LC_ALL LANG=ko_KR.UTF-8 LC_NUMERIC=de_DE.UTF-8)
  execute_process(COMMAND locale -a OUTPUT_VARIABLE available)
  string(TOLOWER "${available}" available)
  set(all_available TRUE)
  foreach(name IN LISTS locales)
    string(TOLOWER "${name}.utf8" listed)
    if(NOT available MATCHES "(^|\n)${listed}(\n|$)")
      set(all_available FALSE)
    endif()
  endforeach()
  if(NOT all_available)
    set(locale_dir "${WORK_DIR}/locales")
    file(MAKE_DIRECTORY "${locale_dir}")
    foreach(name IN LISTS locales)
      if(NOT EXISTS "${locale_dir}/${name}.UTF-8")
        execute_process(
          COMMAND localedef -i ${name} -f UTF-8 "${locale_dir}/${name}.UTF-8"
          RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT EXISTS "${locale_dir}/${name}.UTF-8")
          message(FATAL_ERROR "cannot compile the locale ${name}.UTF-8 (${status}):\n${output}")
        endif()
      endif()
    endforeach()
    list(APPEND locale_env "LOCPATH=${locale_dir}")
  endif()
  # The scenario means something only if a program that honours the
  # environment would write a decimal comma.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${locale_env} locale -k decimal_point
    OUTPUT_VARIABLE decimal_point ERROR_VARIABLE decimal_point)
  if(NOT decimal_point MATCHES "^decimal_point=\",\"")
    message(FATAL_ERROR "the decimal-comma locale is not in force: ${decimal_point}")
  endif()
  set(command "${CMAKE_COMMAND}" -E env ${locale_env} ${command})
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

# Standard error goes to a file rather than a pipe: a process the program
# leaves behind (Wine's server, say) could hold a pipe open, and the run
# would then last as long as that process.
set(stderr_file "${WORK_DIR}/stderr")
execute_process(
  COMMAND ${command}
  ${input_option}
  OUTPUT_FILE "${stdout_file}"
  ERROR_FILE "${stderr_file}"
  RESULT_VARIABLE actual_status
)
file(READ "${stderr_file}" actual_stderr)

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

# Compared as bytes, so that nothing is decoded, re-encoded or has its line
# end translated on the way.
if(NOT SCENARIO STREQUAL "write_error")
  file(READ "${GOLDEN}" expected_hex HEX)
  file(READ "${stdout_file}" actual_hex HEX)
  spaced_bytes("${expected_hex}" expected)
  spaced_bytes("${actual_hex}" actual)
  if(LINE_END STREQUAL "CRLF")
    string(REPLACE "0a " "0d 0a " expected "${expected}")
  endif()
  if(NOT actual STREQUAL expected)
    # Shown line by line, each line ending with its 0a.
    string(REPLACE "0a " "0a;" expected_lines "${expected}")
    string(REPLACE "0a " "0a;" actual_lines "${actual}")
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
      "standard output differs from ${GOLDEN} (${LINE_END} line ends), in bytes:\n${report}"
      "(the actual output is kept in ${stdout_file})")
    math(EXPR failures "${failures} + 1")
  endif()
endif()

if(failures EQUAL 0)
  message(STATUS "${SCENARIO}: output, standard error and exit status as expected")
endif()
