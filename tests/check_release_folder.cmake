# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# The release folder's guard on folders made to be refused or accepted:
# another project's release with its own checksums, a file the checksums
# do not list, a changed file, no build record, a subfolder, a file in
# place of the folder; and a release of this project, an empty folder and
# none at all, which may be replaced. A refused folder must be left as it
# was.
#
#   cmake -DSOURCE_DIR=<segment-intersection> -DWORK_DIR=<dir> -P check_release_folder.cmake
cmake_minimum_required(VERSION 3.25)

include("${SOURCE_DIR}/cmake/release_folder.cmake")
set(name segment-intersection)
file(REMOVE_RECURSE "${WORK_DIR}")

# A folder of the given entries, '|' between them: files (name=content) and
# folders (name/). SHA256SUMS lists the files before a '!', if any.
function(make_folder folder files)
  file(MAKE_DIRECTORY "${folder}")
  set(sums "")
  set(summed ON)
  string(REPLACE "|" ";" files "${files}")
  foreach(entry IN LISTS files)
    if(entry STREQUAL "!")
      set(summed OFF)
      continue()
    endif()
    if(entry MATCHES "/$")
      file(MAKE_DIRECTORY "${folder}/${entry}")
      continue()
    endif()
    string(REGEX MATCH "^([^=]*)=(.*)$" _ "${entry}")
    set(file "${CMAKE_MATCH_1}")
    file(WRITE "${folder}/${file}" "${CMAKE_MATCH_2}")
    if(summed AND NOT file STREQUAL "SHA256SUMS")
      file(SHA256 "${folder}/${file}" sum)
      string(APPEND sums "${sum}  ${file}\n")
    endif()
  endforeach()
  if(NOT EXISTS "${folder}/SHA256SUMS" AND NOT sums STREQUAL "")
    file(WRITE "${folder}/SHA256SUMS" "${sums}")
  endif()
endfunction()

# Every entry of a folder, with each file's checksum.
function(folder_state out_var folder)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
  set(state "")
  foreach(entry IN LISTS entries)
    set(sum "folder")
    if(NOT IS_DIRECTORY "${entry}")
      file(SHA256 "${entry}" sum)
    endif()
    string(APPEND state "${sum} ${entry}\n")
  endforeach()
  set(${out_var} "${state}" PARENT_SCOPE)
endfunction()

set(ours "${name}-1.0.0-x86_64-linux-gnu.tar.gz=program|${name}_1.0.0_amd64.buildinfo=Source: ${name}\n")
# name | files | the refusal's reason, empty when the folder may be replaced
set(cases
  "a release of this project|${ours}|"
  "an empty folder||"
  "another project's release|othertool-2.0.tar.gz=other|(it lists othertool-2.0.tar.gz)"
  "a file the checksums do not list|${ours}|!|notes.txt=mine|(it holds notes.txt)"
  "no checksums|!|${name}-1.0.0-x86_64-linux-gnu.tar.gz=program|(it has no SHA256SUMS)"
  "a changed file|${ours}|!|${name}-1.0.0-x86_64-linux-gnu.tar.gz=changed|does not match its checksum"
  "no build record|${name}-1.0.0-x86_64-linux-gnu.tar.gz=program|(it has no build record of ${name})"
  "another project's build record|${name}_1.0.0_amd64.buildinfo=Source: othertool\n|(it has no build record of ${name})"
  "a subfolder|${ours}|!|mine/|(it holds mine)")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  math(EXPR index "${index} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields what)
  list(POP_BACK fields expected)
  list(JOIN fields "|" files)
  set(folder "${WORK_DIR}/${index}")
  make_folder("${folder}" "${files}")
  folder_state(before "${folder}")
  release_folder_refusal(refusal "${folder}" "${name}")
  if(expected STREQUAL "" AND NOT refusal STREQUAL "")
    string(APPEND failures "${what}: refused, '${refusal}'\n")
  elseif(NOT expected STREQUAL "")
    string(FIND "${refusal}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "${what}: expected a refusal with '${expected}', got '${refusal}'\n")
    endif()
  endif()
  folder_state(after "${folder}")
  if(NOT before STREQUAL after)
    string(APPEND failures "${what}: the folder changed\n")
  endif()
endforeach()

release_folder_refusal(refusal "${WORK_DIR}/none" "${name}")
if(NOT refusal STREQUAL "")
  string(APPEND failures "no folder: refused, '${refusal}'\n")
endif()
file(WRITE "${WORK_DIR}/a-file" "mine")
release_folder_refusal(refusal "${WORK_DIR}/a-file" "${name}")
if(NOT refusal MATCHES "is not a folder")
  string(APPEND failures "a file in place of the folder: '${refusal}'\n")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "the release folder's guard:\n${failures}")
endif()
message(STATUS "the release folder's guard: ${index} folders and 2 more as expected")
