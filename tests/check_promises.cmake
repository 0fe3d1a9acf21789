# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails when a promise of the headers has nothing that backs it: a promise
# marked proven needs a proof of its name, one marked tested a test of its
# name. A promise is written "<Name> (proven):", "<Name> (tested):" or
# "<Name> (proven, tested):". A proof of the name is a test of the suite
# Proof named <Name> or <Name> followed by more words (a part of the
# proof); a test of the name is a test of the TESTS programs whose suite is
# <Name>, or whose name is <Name> or begins with it so. A build that
# leaves some test sources out (a shared library's, which only the static
# one lets them reach) names them in STATIC_ONLY: their tests, read from
# the sources, back a promise in the static build alone, and say so.
#
#   cmake -DHEADERS=<file|file...> -DTESTS=<program|program...> -DPROOFS=<program>
#         [-DSTATIC_ONLY=<source|source...>] -P check_promises.cmake

cmake_minimum_required(VERSION 3.25)

function(tests_of program out_var)
  execute_process(COMMAND "${program}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status})")
  endif()
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(tests "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_]+)")
      list(APPEND tests "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out_var} "${tests}" PARENT_SCOPE)
endfunction()

# The tests of the list that back the promise; with `proof`, only proofs.
function(backing out_var name tests proof)
  set(found "")
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "\\..*$" "" suite "${test}")
    string(REGEX REPLACE "^[^.]*\\." "" test_name "${test}")
    set(named OFF)
    if(test_name STREQUAL name OR test_name MATCHES "^${name}[A-Z]")
      set(named ON)
    endif()
    if(proof)
      if(suite STREQUAL "Proof" AND named)
        list(APPEND found "${test}")
      endif()
    elseif(named OR suite STREQUAL name)
      list(APPEND found "${test}")
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" HEADERS "${HEADERS}")
set(header "")
foreach(file IN LISTS HEADERS)
  file(READ "${file}" text)
  string(APPEND header "${text}")
endforeach()
string(REGEX MATCHALL "[A-Z][A-Za-z]+ \\((proven|tested)[a-z ,]*\\):" promises "${header}")
if(NOT promises)
  message(FATAL_ERROR "${HEADERS} state no promise")
endif()
string(REPLACE "|" ";" test_programs "${TESTS}")
set(unit_tests "")
foreach(program IN LISTS test_programs)
  tests_of("${program}" listed)
  list(APPEND unit_tests ${listed})
endforeach()
tests_of("${PROOFS}" proofs)
string(REPLACE "|" ";" STATIC_ONLY "${STATIC_ONLY}")
set(static_only_tests "")
foreach(source IN LISTS STATIC_ONLY)
  file(READ "${source}" text)
  string(REGEX MATCHALL "TEST\\(([A-Za-z0-9_]+), ([A-Za-z0-9_]+)\\)" declared "${text}")
  foreach(declaration IN LISTS declared)
    string(REGEX REPLACE "TEST\\(([A-Za-z0-9_]+), ([A-Za-z0-9_]+)\\)" "\\1.\\2" test
      "${declaration}")
    list(APPEND static_only_tests "${test}")
  endforeach()
endforeach()

set(unbacked "")
foreach(promise IN LISTS promises)
  string(REGEX REPLACE " .*$" "" name "${promise}")
  set(evidence "")
  foreach(mark IN ITEMS proven tested)
    if(NOT promise MATCHES "${mark}")
      continue()
    endif()
    if(mark STREQUAL "proven")
      backing(found ${name} "${proofs}" ON)
      set(what proof)
    else()
      backing(found ${name} "${unit_tests}" OFF)
      if(NOT found)
        backing(static_found ${name} "${static_only_tests}" OFF)
        list(TRANSFORM static_found APPEND " (in the static build only)")
        set(found ${static_found})
      endif()
      set(what test)
    endif()
    if(NOT found)
      list(APPEND unbacked "${name} is marked ${mark}, and no ${what} is named after it")
    endif()
    list(APPEND evidence ${found})
  endforeach()
  list(JOIN evidence ", " evidence)
  message(STATUS "${name}: ${evidence}")
endforeach()
if(unbacked)
  list(JOIN unbacked "\n  " unbacked)
  message(FATAL_ERROR "promises of ${HEADERS} that nothing backs:\n  ${unbacked}")
endif()
