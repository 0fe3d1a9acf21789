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
  OUTPUT_VARIABLE changes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout")
endif()
if(changes)
  message(FATAL_ERROR "uncommitted changes; commit or stash them first:\n${changes}")
endif()
