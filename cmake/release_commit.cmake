# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Writes the commit a build is made from into a file of its tree, "-dirty"
# after it when the checkout has changes, or "unknown" outside a git
# checkout; run by every build, so that the release can refuse a tree
# built from another commit than the one it packages.
#
#   cmake -DSOURCE_DIR=<checkout> -DOUT=<file> -P release_commit.cmake

cmake_minimum_required(VERSION 3.25)

set(commit unknown)
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
  OUTPUT_VARIABLE head RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(status EQUAL 0)
  set(commit "${head}")
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain
    OUTPUT_VARIABLE changes ERROR_QUIET)
  if(changes)
    string(APPEND commit "-dirty")
  endif()
endif()
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL commit)
  file(WRITE "${OUT}" "${commit}")
endif()
