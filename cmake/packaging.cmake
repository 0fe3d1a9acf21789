# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Releases.
#
# `cmake --workflow --preset release` configures this machine's build in
# build/release; its build step builds it and runs the workflow of every
# cross platform's preset (configure, build, test: the target
# release_platforms); its test step tests this machine's build; and its
# package step, CPack's External generator, runs cmake/release.cmake. That
# makes, from the trees whose tests have just passed, an archive of each
# platform, the source archive and the Debian packages in a folder of its
# own, reproducibly, and only when all are made replaces the release folder
# with them.

# What each platform's release is called and made of, for the release
# script to read from its tree: the platform's entry in cmake/platforms.json,
# found by the triplet of the cross build or of this machine.
include(cmake/platforms.cmake)
if(SEGMENT_INTERSECTION_TRIPLET)
  set(release_triplet "${SEGMENT_INTERSECTION_TRIPLET}")
else()
  set(release_triplet "${CMAKE_LIBRARY_ARCHITECTURE}")
endif()
platform_of_triplet(release_platform "${release_triplet}")
set(release_system "")
set(release_format "")
set(debian_architecture "")
set(release_needs "")
if(release_platform)
  set(release_system "${release_triplet}")
  platform_archive_format(release_format ${release_platform})
  platform_get(debian_architecture ${release_platform} debian)
  platform_get(release_needs ${release_platform} needs)
endif()
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/release-platform.cmake" CONTENT [[
set(platform_name "@release_platform@")
set(platform_version "@SEGMENT_INTERSECTION_BUILD_VERSION@")
set(platform_project_version "@PROJECT_VERSION@")
set(platform_system "@release_system@")
set(platform_format "@release_format@")
set(platform_debian_architecture "@debian_architecture@")
set(platform_needs "@release_needs@")
set(platform_cxx_compiler "@CMAKE_CXX_COMPILER@")
set(platform_strip "@CMAKE_STRIP@")
]] @ONLY)

# Every build writes down the commit it is made from, for the release.
add_custom_target(release_commit ALL
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DOUT=${PROJECT_BINARY_DIR}/release-commit" -P "${PROJECT_SOURCE_DIR}/cmake/release_commit.cmake"
  BYPRODUCTS "${PROJECT_BINARY_DIR}/release-commit"
  VERBATIM
)

# The release is made only from the release preset's tree.
if(NOT SEGMENT_INTERSECTION_RELEASE)
  return()
endif()

set(SEGMENT_INTERSECTION_RELEASE_DIR "${PROJECT_SOURCE_DIR}/build/releases" CACHE PATH
  "The folder that receives the release: replaced as a whole, and only when everything in it is made")
set(SEGMENT_INTERSECTION_MAINTAINER "segment-intersection developers <segment-intersection@example.org>"
  CACHE STRING "The Maintainer of the Debian packages")
set(SEGMENT_INTERSECTION_SOURCE "https://segment-intersection.example.org/source"
  CACHE STRING "Where the sources of a release are published, the Source of the Debian copyright files")

# The cross platforms each have a preset of their name.
cross_platforms(cross_presets)

option(SEGMENT_INTERSECTION_RELEASE_PLATFORM_TESTS
  "Whether the release builds and runs each cross platform's tests before it makes the release; OFF builds only what the release holds, to make a release again and compare its bytes"
  ON)

# Refused from a tree with uncommitted changes: every archive must be made
# from the commit the source archive holds. Checked here, before anything
# is built, and again by the release script, before anything is made.
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    -P "${PROJECT_SOURCE_DIR}/cmake/release_clean.cmake"
  RESULT_VARIABLE dirty)
if(dirty)
  message(FATAL_ERROR "A release is made only from a clean checkout of a commit.")
endif()

# Each cross platform's workflow is a target of its own, in a Ninja job pool
# of as many jobs as this machine has processors, as nproc counts them (it
# heeds the CPU affinity, which CMake's own count does not), but no more
# than there are platforms; each building with, and running its tests at,
# its share of the processors, one at least. A platform's workflow leaves a
# processor idle while it configures, links, lists its tests under its
# emulator and starts each: two at a time on two processors made the
# release in 279 s where one at a time took 398 s. release_platforms stands
# for them all.
cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND nproc OUTPUT_VARIABLE usable OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET RESULT_VARIABLE nproc_status)
if(nproc_status EQUAL 0 AND usable MATCHES "^[1-9][0-9]*$")
  set(processors ${usable})
endif()
list(LENGTH cross_presets platform_count)
set(release_jobs ${processors})
if(release_jobs GREATER platform_count)
  set(release_jobs ${platform_count})
endif()
if(release_jobs LESS 1)
  set(release_jobs 1)
endif()
math(EXPR tests_per_platform "${processors} / ${release_jobs}")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS release_platforms=${release_jobs})
set(platform_targets "")
foreach(preset IN LISTS cross_presets)
  add_custom_target(release_platform_${preset}
    COMMAND "${CMAKE_COMMAND}" "-DPRESET=${preset}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "-DLOG_DIR=${PROJECT_BINARY_DIR}/platforms" "-DTESTS_AT_ONCE=${tests_per_platform}"
      "-DTESTS=${SEGMENT_INTERSECTION_RELEASE_PLATFORM_TESTS}"
      -P "${PROJECT_SOURCE_DIR}/cmake/release_platforms.cmake"
    JOB_POOL release_platforms
    VERBATIM)
  list(APPEND platform_targets release_platform_${preset})
endforeach()
add_custom_target(release_platforms DEPENDS ${platform_targets})

set(release_trees "${PROJECT_BINARY_DIR}")
foreach(preset IN LISTS cross_presets)
  list(APPEND release_trees "${PROJECT_SOURCE_DIR}/build/${preset}")
endforeach()

set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${PROJECT_SOURCE_DIR}/cmake/release.cmake")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_SEGMENT_INTERSECTION_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_SEGMENT_INTERSECTION_TREES "${release_trees}")
set(CPACK_SEGMENT_INTERSECTION_RELEASE_DIR "${SEGMENT_INTERSECTION_RELEASE_DIR}")
set(CPACK_SEGMENT_INTERSECTION_MAINTAINER "${SEGMENT_INTERSECTION_MAINTAINER}")
set(CPACK_SEGMENT_INTERSECTION_SOURCE "${SEGMENT_INTERSECTION_SOURCE}")
set(CPACK_SEGMENT_INTERSECTION_BUILD_VERSION "${SEGMENT_INTERSECTION_BUILD_VERSION}")
include(CPack)
