# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Compiles the UTF-8 locales named into a folder, for a program run with
# LOCPATH set to it (with LOCPATH set, glibc looks nowhere else), then
# checks that they load: PROBE, run with the environment changes ENV and
# LOCPATH, must print EXPECTED. A locale that did not compile or does not
# load is removed, so that no later run takes it for compiled.
#
#   cmake "-DLOCALES=<name;...>" -DINTO=<dir> -DPROBE=<program> "-DENV=<var=value;...>"
#         -DEXPECTED=<text> -P compile_locales.cmake

cmake_minimum_required(VERSION 3.25)

function(give_up)
  foreach(name IN LISTS LOCALES)
    file(REMOVE_RECURSE "${INTO}/${name}.UTF-8")
  endforeach()
  # Each argument as given: a semicolon in one would split ${ARGV}.
  set(text "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND text "${ARGV${i}}")
  endforeach()
  message(FATAL_ERROR "${text}")
endfunction()

file(MAKE_DIRECTORY "${INTO}")
foreach(name IN LISTS LOCALES)
  if(NOT EXISTS "${INTO}/${name}.UTF-8")
    execute_process(COMMAND localedef -i ${name} -f UTF-8 "${INTO}/${name}.UTF-8"
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # localedef exits 1 both when it only warned and when it made nothing.
    if(NOT EXISTS "${INTO}/${name}.UTF-8/LC_NUMERIC")
      give_up("cannot compile the locale ${name}.UTF-8 (status ${status}): "
        "localedef needs the locale sources (Debian: locales):\n${output}")
    endif()
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${ENV} "LOCPATH=${INTO}" "${PROBE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error
  OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE ";" " " env "${ENV}")
if(NOT status EQUAL 0 OR NOT output STREQUAL EXPECTED)
  give_up("the compiled locales do not load: with ${env}, ${PROBE} printed "
    "'${output}', not '${EXPECTED}' (status ${status}); ${error}")
endif()
message("the locales load: with ${env}, one half is printed ${output}")
