# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Fails when the checkout has uncommitted changes, untracked files that git
# does not ignore included, or is no git checkout at all.
#
#   cmake -DSOURCE_DIR=<checkout> -P release_clean.cmake

cmake_minimum_required(VERSION 3.25)

find_program(GIT git)
if(NOT GIT)
  message(FATAL_ERROR "a release needs git, to know the commit it is made from")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain
  OUTPUT_VARIABLE changes ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  # git says why: no checkout there, or one it does not trust, owned by
  # another user.
  message(FATAL_ERROR "git cannot read the checkout ${SOURCE_DIR}:\n${errors}")
endif()
if(changes)
  message(FATAL_ERROR "the checkout holds what its commit does not; commit, stash "
    "(git stash --include-untracked) or remove it first:\n${changes}")
endif()
