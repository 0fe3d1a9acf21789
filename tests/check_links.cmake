# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails when a Markdown page under a folder links to a file that is not
# there: every link of the form [text](path) or ![text](path) whose path
# is relative.
#
#   cmake -DDIR=<folder> -P check_links.cmake

cmake_minimum_required(VERSION 3.25)

get_filename_component(DIR "${DIR}" ABSOLUTE)
file(GLOB_RECURSE pages "${DIR}/*.md")
if(NOT pages)
  message(FATAL_ERROR "no Markdown page under ${DIR}")
endif()
set(broken "")
set(count 0)
foreach(page IN LISTS pages)
  file(READ "${page}" text)
  # Each "](" marked by a tab first: square brackets would split a CMake
  # list wrongly.
  string(REPLACE "\t" " " text "${text}")
  string(REPLACE "](" "\t" text "${text}")
  string(REGEX MATCHALL "\t[^)# \n]+" links "${text}")
  get_filename_component(folder "${page}" DIRECTORY)
  foreach(link IN LISTS links)
    string(SUBSTRING "${link}" 1 -1 target)
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    if(NOT EXISTS "${folder}/${target}")
      file(RELATIVE_PATH shown "${DIR}" "${page}")
      list(APPEND broken "${shown}: ${target}")
    endif()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " broken)
  message(FATAL_ERROR "links to files that are not there:\n  ${broken}")
endif()
message(STATUS "all ${count} links between the pages lead to files that are there")
