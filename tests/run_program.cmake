# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs a program once and checks what it did: its exit status, its standard
# error, and its standard output byte for byte.
#
#   cmake -DCOMMAND=<word|word...> -DWORK_DIR=<dir> [-DINPUT=<file>]
#         [-DSTDOUT=<file>] [-DEXPECTED_STDOUT=<file>] [-DSTDOUT_MATCHES=<regex>]
#         [-DEXPECTED_STDERR=<line>] [-DEXPECTED_STDERR_FILE=<file>]
#         [-DEXPECTED_STATUS=<n>] [-DLINE_END=LF|CRLF] -P run_program.cmake
#
# Standard output goes to STDOUT, or to WORK_DIR/stdout, and is compared
# with EXPECTED_STDOUT when that is given, or must match STDOUT_MATCHES.
# Standard error must be the line EXPECTED_STDERR, ended as LINE_END says,
# or what the file EXPECTED_STDERR_FILE holds, or empty.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" command "${COMMAND}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT STDOUT)
  set(STDOUT "${WORK_DIR}/stdout")
endif()
set(input "")
if(INPUT)
  set(input INPUT_FILE "${INPUT}")
endif()
# Standard error goes to a file rather than a pipe: a process the program
# leaves behind (Wine's server, say) could hold a pipe open.
execute_process(COMMAND ${command} ${input}
  OUTPUT_FILE "${STDOUT}" ERROR_FILE "${WORK_DIR}/stderr" RESULT_VARIABLE status)

if(NOT DEFINED EXPECTED_STATUS OR EXPECTED_STATUS STREQUAL "")
  set(EXPECTED_STATUS 0)
endif()
if(NOT status STREQUAL EXPECTED_STATUS)
  message(SEND_ERROR "exit status: expected ${EXPECTED_STATUS}, got '${status}'")
endif()

set(expected_stderr "")
if(EXPECTED_STDERR)
  set(expected_stderr "${EXPECTED_STDERR}\n")
  if(LINE_END STREQUAL "CRLF")
    set(expected_stderr "${EXPECTED_STDERR}\r\n")
  endif()
endif()
# Compared as files: reading a file into a string would drop its CRs.
if(EXPECTED_STDERR_FILE)
  file(READ "${EXPECTED_STDERR_FILE}" expected_stderr)
  configure_file("${EXPECTED_STDERR_FILE}" "${WORK_DIR}/expected-stderr" COPYONLY)
else()
  file(WRITE "${WORK_DIR}/expected-stderr" "${expected_stderr}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
  "${WORK_DIR}/stderr" "${WORK_DIR}/expected-stderr" RESULT_VARIABLE different)
if(different)
  file(READ "${WORK_DIR}/stderr" actual_stderr)
  message(SEND_ERROR "standard error: expected [${expected_stderr}], got [${actual_stderr}]")
endif()

if(STDOUT_MATCHES)
  file(READ "${STDOUT}" actual_stdout)
  if(NOT actual_stdout MATCHES "${STDOUT_MATCHES}")
    message(SEND_ERROR "standard output does not match [${STDOUT_MATCHES}]: [${actual_stdout}]")
  endif()
endif()

if(EXPECTED_STDOUT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${STDOUT}" "${EXPECTED_STDOUT}"
    RESULT_VARIABLE different)
  if(different)
    message(SEND_ERROR "standard output differs from ${EXPECTED_STDOUT}; "
      "it is kept in ${STDOUT} (cmp -l shows the bytes that differ)")
  endif()
endif()
