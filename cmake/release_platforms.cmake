# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs the workflow of every cross platform's preset, JOBS at a time, for
# the release: each one's output goes to a log of its own, and a line says
# when each starts and how it ended. When one fails, the last lines say
# which, show the end of its log and say that no release was made.
#
#   cmake -DPRESETS=<name,...> -DSOURCE_DIR=<dir> -DLOG_DIR=<dir> -DJOBS=<n>
#         -P release_platforms.cmake
#
# With -DPRESET=<name> it runs that one preset's workflow, as each of the
# runs side by side does.

cmake_minimum_required(VERSION 3.25)

if(DEFINED PRESET)
  string(TIMESTAMP started "%s")
  execute_process(COMMAND "${CMAKE_COMMAND}" --workflow --preset ${PRESET} --fresh
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_FILE "${LOG_DIR}/${PRESET}.log" ERROR_FILE "${LOG_DIR}/${PRESET}.log"
    RESULT_VARIABLE status)
  string(TIMESTAMP ended "%s")
  math(EXPR seconds "${ended} - ${started}")
  if(status EQUAL 0)
    message(NOTICE "release: ${PRESET}: built, every test passed (${seconds} s)")
  else()
    message(NOTICE "release: ${PRESET}: FAILED (${seconds} s)")
  endif()
  file(WRITE "${LOG_DIR}/${PRESET}.status" "${status}")
  return()
endif()

string(REPLACE "," ";" PRESETS "${PRESETS}")
file(REMOVE_RECURSE "${LOG_DIR}")
file(MAKE_DIRECTORY "${LOG_DIR}")
list(LENGTH PRESETS count)
message(NOTICE "release: building and testing ${count} cross platforms, ${JOBS} at a time, "
  "each logged in ${LOG_DIR}")

# execute_process runs its commands side by side; none of these reads its
# standard input or writes to its standard output.
set(batch "")
set(batches "")
foreach(preset IN LISTS PRESETS)
  list(APPEND batch "${preset}")
  list(LENGTH batch size)
  if(size EQUAL JOBS)
    list(JOIN batch "," joined)
    list(APPEND batches "${joined}")
    set(batch "")
  endif()
endforeach()
if(batch)
  list(JOIN batch "," joined)
  list(APPEND batches "${joined}")
endif()
foreach(joined IN LISTS batches)
  string(REPLACE "," ";" batch "${joined}")
  # The start of each is said here, one line after the other; the runs side
  # by side each say when they end.
  set(commands "")
  foreach(preset IN LISTS batch)
    message(NOTICE "release: ${preset}: building and testing")
    list(APPEND commands COMMAND "${CMAKE_COMMAND}" "-DPRESET=${preset}" "-DSOURCE_DIR=${SOURCE_DIR}"
      "-DLOG_DIR=${LOG_DIR}" -P "${CMAKE_CURRENT_LIST_FILE}")
  endforeach()
  execute_process(${commands})
endforeach()

set(failed "")
foreach(preset IN LISTS PRESETS)
  set(status "did not run")
  if(EXISTS "${LOG_DIR}/${preset}.status")
    file(READ "${LOG_DIR}/${preset}.status" status)
  endif()
  if(NOT status STREQUAL "0")
    list(APPEND failed "${preset}")
  endif()
endforeach()
if(failed)
  foreach(preset IN LISTS failed)
    execute_process(COMMAND tail -n 40 "${LOG_DIR}/${preset}.log" OUTPUT_VARIABLE tail)
    message(NOTICE "\n---- the end of ${LOG_DIR}/${preset}.log ----\n${tail}\n")
  endforeach()
  list(JOIN failed ", " names)
  message(FATAL_ERROR "release: ${names} failed (logs in ${LOG_DIR}); no release was made.")
endif()
message(NOTICE "release: every cross platform built, every test passed")
