# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Checks that a program needs nothing at run time but the system itself: an
# ELF program has no program interpreter and no shared library; a Windows
# program imports only from KERNEL32.dll and msvcrt.dll, which every
# Windows has.
#
#   cmake -DPROGRAM=<file> -DFORMAT=ELF|PE -DTOOL=<readelf|objdump> -P check_static.cmake

cmake_minimum_required(VERSION 3.25)

if(FORMAT STREQUAL "ELF")
  execute_process(COMMAND "${TOOL}" --program-headers --dynamic --wide "${PROGRAM}"
    OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} cannot read ${PROGRAM}")
  endif()
  if(headers MATCHES "program interpreter|\\(NEEDED\\)")
    message(FATAL_ERROR "${PROGRAM} is linked dynamically:\n${headers}")
  endif()
  message(STATUS "no program interpreter, no shared library")
elseif(FORMAT STREQUAL "PE")
  execute_process(COMMAND "${TOOL}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} cannot read ${PROGRAM}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  list(TRANSFORM imports REPLACE "^DLL Name: " "")
  list(SORT imports)
  if(NOT imports STREQUAL "KERNEL32.dll;msvcrt.dll")
    message(FATAL_ERROR "${PROGRAM} needs DLLs beyond the system's: ${imports}")
  endif()
  message(STATUS "imports from ${imports} only")
else()
  message(FATAL_ERROR "FORMAT must be ELF or PE, not '${FORMAT}'")
endif()
