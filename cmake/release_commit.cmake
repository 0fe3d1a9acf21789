# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Writes the commit a build is made from into a file of its tree, "-dirty"
# after it when the tree holds what the commit does not, or "unknown" (see
# tree_state in commit.cmake); run by every build, so that the release can
# refuse a tree built from another commit than the one it packages.
#
#   cmake -DSOURCE_DIR=<tree> -DOUT=<file> -P release_commit.cmake

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/commit.cmake")
tree_state(commit "${SOURCE_DIR}")
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL commit)
  file(WRITE "${OUT}" "${commit}")
endif()
