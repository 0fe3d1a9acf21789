# Makes the source archive: exactly the files git tracks at HEAD, under one
# top folder, as NAME.tar.gz with a SHA-256 checksum beside it.
#
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT_DIR=<dir> -DNAME=<name> -P source_archive.cmake
#
# Outside a git checkout there is no list of tracked files, and no archive.

cmake_minimum_required(VERSION 3.25)

find_program(GIT git)
if(GIT)
  execute_process(
    COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --is-inside-work-tree
    RESULT_VARIABLE not_a_checkout OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT GIT OR not_a_checkout)
  message(WARNING "${SOURCE_DIR} is not a git checkout: no source archive is made")
  return()
endif()

execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(changes)
  message(WARNING "the source archive holds the files as committed at HEAD; "
    "these uncommitted changes are not in it:\n${changes}")
endif()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(archive "${OUTPUT_DIR}/${NAME}.tar.gz")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" archive --format=tar.gz "--prefix=${NAME}/"
    -o "${archive}" HEAD
  COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 "${archive}" checksum)
file(WRITE "${archive}.sha256" "${checksum}  ${NAME}.tar.gz\n")
message(STATUS "source archive: ${archive}")
