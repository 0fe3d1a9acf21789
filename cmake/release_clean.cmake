# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails when the tree holds what its commit does not: in a git checkout,
# uncommitted changes or untracked files that git does not ignore; in a
# tree unpacked from a source archive, a file changed, missing or added; or
# when it is neither.
#
#   cmake -DSOURCE_DIR=<tree> -P release_clean.cmake

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/commit.cmake")
tree_state(state "${SOURCE_DIR}")
if(state STREQUAL "unknown")
  message(FATAL_ERROR "a release is made from a git checkout of a commit, or from a tree "
    "unpacked from a source archive of one, and ${SOURCE_DIR} is neither")
endif()
if(state MATCHES "-dirty$")
  message(FATAL_ERROR "the tree holds what its commit does not; commit, stash "
    "(git stash --include-untracked) or remove it first:\n${state_WHY}")
endif()
