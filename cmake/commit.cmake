# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Which commit a tree is, and the version its builds carry.
#
# commit_identity(<prefix> <source_dir>) sets <prefix>_HASH (the commit),
# <prefix>_EPOCH (its time, seconds since 1970, as SOURCE_DATE_EPOCH has
# it), <prefix>_DESCRIBE (the nearest tag v<version> as git describe gives
# it: "v1.1.0" on the tagged commit itself, "v1.1.0-3-g<hash>" three
# commits after it, empty with no such tag) and <prefix>_FROM ("git" in a
# checkout; "archive" in a source archive, whose cmake/commit.txt git
# archive or the release filled in; "nothing" otherwise). git runs with the
# user's and the system's settings ignored.
#
# build_version(<out> <version> <hash> <epoch> <describe>) gives the
# version a build carries, so that two builds with different bytes never
# share one and a later build's is higher (dpkg --compare-versions):
#   - <version> itself, on the commit tagged v<version>: a release;
#   - <version>~git<YYYYMMDDhhmmss>.<hash>, a snapshot before that tag
#     exists, lower than the release it leads to;
#   - <version>+git<YYYYMMDDhhmmss>.<hash>, a snapshot after it, until the
#     next version, higher than the release.
# The time is the commit's, in UTC; the hash its first 8 digits: short
# enough for the names of the packages to stay within what lintian allows.

# git as every step that reads the commit runs it: the user's and the
# system's settings ignored, so that they cannot change what it prints.
set(COMMIT_GIT env GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git)

function(commit_identity prefix source_dir)
  set(hash "")
  set(epoch "")
  set(describe "")
  set(from nothing)
  set(git ${COMMIT_GIT} -C "${source_dir}")
  execute_process(COMMAND ${git} rev-parse --show-toplevel OUTPUT_VARIABLE top
    RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  get_filename_component(source_real "${source_dir}" REALPATH)
  if(status EQUAL 0)
    get_filename_component(top "${top}" REALPATH)
  endif()
  if(status EQUAL 0 AND top STREQUAL source_real)
    execute_process(COMMAND ${git} log -1 --format=%H%n%ct OUTPUT_VARIABLE head
      RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND head MATCHES "^([0-9a-f]+)\n([0-9]+)$")
      set(hash "${CMAKE_MATCH_1}")
      set(epoch "${CMAKE_MATCH_2}")
      set(from git)
      execute_process(COMMAND ${git} describe --tags --match "v[0-9]*" HEAD
        OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(from STREQUAL "nothing" AND EXISTS "${source_dir}/cmake/commit.txt")
    file(STRINGS "${source_dir}/cmake/commit.txt" line LIMIT_COUNT 1)
    if(line MATCHES "^([0-9a-f][0-9a-f]+) ([0-9]+) ?(v[0-9][^ ]*)?$")
      set(hash "${CMAKE_MATCH_1}")
      set(epoch "${CMAKE_MATCH_2}")
      set(describe "${CMAKE_MATCH_3}")
      set(from archive)
    endif()
  endif()
  set(${prefix}_HASH "${hash}" PARENT_SCOPE)
  set(${prefix}_EPOCH "${epoch}" PARENT_SCOPE)
  set(${prefix}_DESCRIBE "${describe}" PARENT_SCOPE)
  set(${prefix}_FROM "${from}" PARENT_SCOPE)
endfunction()

function(build_version out_var version hash epoch describe)
  if(describe STREQUAL "v${version}")
    set(${out_var} "${version}" PARENT_SCOPE)
    return()
  endif()
  if(NOT hash OR NOT epoch)
    set(${out_var} "${version}~git.unknown" PARENT_SCOPE)
    return()
  endif()
  set(separator "~")
  string(LENGTH "v${version}-" length)
  string(SUBSTRING "${describe}" 0 ${length} start)
  if(start STREQUAL "v${version}-")
    set(separator "+")
  endif()
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  string(TIMESTAMP when "%Y%m%d%H%M%S" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  string(SUBSTRING "${hash}" 0 8 short)
  set(${out_var} "${version}${separator}git${when}.${short}" PARENT_SCOPE)
endfunction()

# The list of a source archive's files, with their checksums, which the
# release writes into the archive: from it, a tree unpacked from the archive
# tells whether it still holds just what the commit does.
set(SOURCE_FILES_LIST "cmake/source-files.sha256")

# tree_state(<out> <source_dir>) gives the commit a tree holds as builds
# record it: its hash, with "-dirty" after it when the tree holds what the
# commit does not (in a checkout, git's changes, untracked files included;
# in an unpacked source archive, a file that differs from the archive's
# list or that the list lacks, the build folder aside), or "unknown" for a
# tree that knows no commit. <out>_WHY says what differs.
function(tree_state out_var source_dir)
  commit_identity(c "${source_dir}")
  set(state unknown)
  set(why "")
  if(c_FROM STREQUAL "git")
    set(state "${c_HASH}")
    execute_process(
      COMMAND ${COMMIT_GIT} -C "${source_dir}" status --porcelain
      OUTPUT_VARIABLE changes RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      set(state "${c_HASH}-dirty")
      set(why "git cannot read the checkout:\n${errors}")
    elseif(changes)
      set(state "${c_HASH}-dirty")
      set(why "${changes}")
    endif()
  elseif(c_FROM STREQUAL "archive")
    set(state "${c_HASH}")
    set(listed "${SOURCE_FILES_LIST}")
    if(NOT EXISTS "${source_dir}/${SOURCE_FILES_LIST}")
      set(state "${c_HASH}-dirty")
      set(why "no ${SOURCE_FILES_LIST}: not a source archive the release made")
    else()
      file(STRINGS "${source_dir}/${SOURCE_FILES_LIST}" lines)
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
          continue()
        endif()
        set(sum "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        list(APPEND listed "${path}")
        set(actual "")
        if(EXISTS "${source_dir}/${path}")
          file(SHA256 "${source_dir}/${path}" actual)
        endif()
        if(NOT actual STREQUAL sum)
          string(APPEND why "changed or missing: ${path}\n")
        endif()
      endforeach()
      file(GLOB_RECURSE present RELATIVE "${source_dir}" "${source_dir}/*")
      list(FILTER present EXCLUDE REGEX "^build/")
      foreach(path IN LISTS present)
        if(NOT path IN_LIST listed)
          string(APPEND why "not in the archive: ${path}\n")
        endif()
      endforeach()
      if(why)
        set(state "${c_HASH}-dirty")
      endif()
    endif()
  endif()
  set(${out_var} "${state}" PARENT_SCOPE)
  set(${out_var}_WHY "${why}" PARENT_SCOPE)
endfunction()
