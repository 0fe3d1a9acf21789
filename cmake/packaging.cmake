# Release archives.
#
# CPack makes the binary archive of this build: what `cmake --install` puts
# in place (the program, its manual page where the platform has manual
# pages, and the README), under one top folder named after the project,
# version, operating system and CPU, with a SHA-256 checksum beside it.
#
# The target release_archives makes the others into the same folder: it
# runs the release workflows of the cross builds (release-windows,
# release-aarch64) and makes the source archive from the tracked files.

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(package_system win64)
  else()
    set(package_system win32)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
  set(package_system "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${package_system}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(SEGMENT_INTERSECTION_RELEASE_DIR "${PROJECT_SOURCE_DIR}/build/releases" CACHE PATH
  "The folder that receives the release archives")
# The archives go there; CPack's work stays in the build tree.
set(CPACK_OUTPUT_FILE_PREFIX "${SEGMENT_INTERSECTION_RELEASE_DIR}")
include(CPack)

add_custom_target(release_archives
  COMMAND "${CMAKE_COMMAND}" --workflow --preset release-windows --fresh
  COMMAND "${CMAKE_COMMAND}" --workflow --preset release-aarch64 --fresh
  COMMAND "${CMAKE_COMMAND}"
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DOUTPUT_DIR=${SEGMENT_INTERSECTION_RELEASE_DIR}"
    "-DNAME=${PROJECT_NAME}-${PROJECT_VERSION}-Source"
    -P "${PROJECT_SOURCE_DIR}/cmake/source_archive.cmake"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  USES_TERMINAL
  VERBATIM
)
