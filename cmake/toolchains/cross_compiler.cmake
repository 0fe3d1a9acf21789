# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Finds the cross compiler of the platform of cmake/platforms.json that
# SEGMENT_INTERSECTION_TRIPLET names, and stops, naming the Debian package
# that provides it, when it is missing. Included by the toolchain, and by the
# top CMakeLists.txt before project(): a configuration stopped there says
# that and nothing more, where one stopped inside project() is followed by
# CMake's own errors about the build program and the compiler, which are
# not the cause.
#
# Sets `triplet`, `platform`, `cross_system` (Linux or Windows), `cross_cpu`
# and `cross_compiler_suffix`, and caches SEGMENT_INTERSECTION_CROSS_CXX.

set(triplet "${SEGMENT_INTERSECTION_TRIPLET}")
include("${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake")
platform_of_triplet(platform "${triplet}")
if(NOT platform)
  message(FATAL_ERROR "SEGMENT_INTERSECTION_TRIPLET: '${triplet}' is not the triplet of a "
    "platform in cmake/platforms.json")
endif()

# The triplet's shape says how the compiler is named: <triplet>-g++ for
# Linux, <triplet>-g++-posix for Windows (MinGW-w64 with posix threads).
if(triplet MATCHES "^([a-z0-9_]+)-linux-gnu(eabihf|eabi|abi64)?$")
  set(cross_system Linux)
  set(cross_cpu "${CMAKE_MATCH_1}")
  set(cross_compiler_suffix "")
elseif(triplet MATCHES "^(x86_64|i686)-w64-mingw32$")
  set(cross_system Windows)
  set(cross_cpu "${CMAKE_MATCH_1}")
  set(cross_compiler_suffix "-posix")
else()
  message(FATAL_ERROR "SEGMENT_INTERSECTION_TRIPLET: '${triplet}' has a shape this toolchain "
    "does not know how to name the compiler of (see cmake/toolchains/cross_compiler.cmake)")
endif()

# The compiler's package is the platform's first.
platform_get(cross_packages ${platform} packages)
list(GET cross_packages 0 cross_compiler_package)
find_program(SEGMENT_INTERSECTION_CROSS_CXX ${triplet}-g++${cross_compiler_suffix}
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT SEGMENT_INTERSECTION_CROSS_CXX)
  message(FATAL_ERROR "${platform} needs the cross compiler ${triplet}-g++${cross_compiler_suffix} "
    "(Debian: ${cross_compiler_package})")
endif()
