# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Cross-compiling with one of Debian's cross compilers, for a platform of
# cmake/platforms.json named by its triplet:
#
#   cmake --toolchain cmake/toolchains/cross.cmake -DSEGMENT_INTERSECTION_TRIPLET=<triplet>
#
# cross_compiler.cmake finds the compiler the triplet names. The
# platform's entry says what runs its programs: qemu-user's emulator, with
# the cross toolchain's libraries as their root, or Wine's loader, through
# run-under-wine, with a Wine prefix of the target's width in the build tree.

set(SEGMENT_INTERSECTION_TRIPLET "" CACHE STRING "The target, as the cross compiler's triplet")
# The configure checks run this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SEGMENT_INTERSECTION_TRIPLET)

include("${CMAKE_CURRENT_LIST_DIR}/cross_compiler.cmake")
set(CMAKE_SYSTEM_NAME ${cross_system})
set(CMAKE_SYSTEM_PROCESSOR "${cross_cpu}")
set(CMAKE_C_COMPILER ${triplet}-gcc${cross_compiler_suffix})
set(CMAKE_CXX_COMPILER "${SEGMENT_INTERSECTION_CROSS_CXX}")
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CMAKE_RC_COMPILER ${triplet}-windres)
endif()

platform_get(emulator ${platform} emulator)
platform_get(packages ${platform} packages)
# The package that provides the emulator.
set(emulator_package "")
foreach(package IN LISTS packages)
  if(package MATCHES "^(qemu-user|wine)")
    set(emulator_package "${package}")
  endif()
endforeach()
set(SEGMENT_INTERSECTION_EMULATOR_PACKAGE "${emulator_package}")

# Libraries, headers and packages come from the target's tree only; tools
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_program(SEGMENT_INTERSECTION_QEMU NAMES ${emulator} ${emulator}-static
    NO_CMAKE_FIND_ROOT_PATH)
  if(SEGMENT_INTERSECTION_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${SEGMENT_INTERSECTION_QEMU}" -L "/usr/${triplet}")
  endif()
else()
  # Debian's wine64 runs 64-bit programs, wine32 (of the i386 architecture)
  # 32-bit ones; each width needs a prefix of its own.
  if(cross_cpu STREQUAL "x86_64")
    set(wine_arch win64)
  else()
    set(wine_arch win32)
  endif()
  find_program(SEGMENT_INTERSECTION_WINE NAMES ${emulator} PATHS /usr/lib/wine NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  if(SEGMENT_INTERSECTION_WINE)
    # A program not linked statically (the tests) needs the MinGW runtime
    # DLLs. They are copied into a folder of their own: the folders they
    # come from hold other DLLs (Debian's 32-bit one a zlib1.dll) that
    # would shadow Wine's own.
    set(dll_dir "${CMAKE_BINARY_DIR}/mingw-runtime")
    foreach(dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
      execute_process(
        COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(IS_ABSOLUTE "${dll_path}" AND EXISTS "${dll_path}")
        file(COPY "${dll_path}" DESTINATION "${dll_dir}" FOLLOW_SYMLINK_CHAIN)
      endif()
    endforeach()
    set(CMAKE_CROSSCOMPILING_EMULATOR
      "${CMAKE_CURRENT_LIST_DIR}/run-under-wine"
      --prefix "${CMAKE_BINARY_DIR}/wineprefix" --arch ${wine_arch} --dll-dir "${dll_dir}"
      "${SEGMENT_INTERSECTION_WINE}")
  endif()
endif()
