# Cross-compiling with one of Debian's cross compilers, named by its triplet:
#
#   cmake --toolchain cmake/toolchains/cross.cmake -DSEGMENT_INTERSECTION_TRIPLET=<triplet>
#
# Linux:   aarch64-linux-gnu, arm-linux-gnueabihf, i686-linux-gnu,
#          powerpc64le-linux-gnu, s390x-linux-gnu, riscv64-linux-gnu
#          (package g++-<triplet>, with "_" for "-" in some names: see the README)
# Windows: x86_64-w64-mingw32, i686-w64-mingw32 (MinGW-w64, posix threads)
#
# Where qemu-user is installed, CTest runs a Linux target's programs through
# it, with the cross toolchain's libraries as their root; where Wine is, a
# Windows target's programs through run-under-wine, with a Wine prefix of the
# target's width in the build tree.

set(SEGMENT_INTERSECTION_TRIPLET "" CACHE STRING "The target, as the cross compiler's triplet")
# The configure checks run this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SEGMENT_INTERSECTION_TRIPLET)
set(triplet "${SEGMENT_INTERSECTION_TRIPLET}")

if(triplet MATCHES "^([a-z0-9_]+)-linux-gnu(eabihf)?$")
  set(CMAKE_SYSTEM_NAME Linux)
  set(cpu "${CMAKE_MATCH_1}")
  set(compiler_suffix "")
  # qemu-user names its emulators after the CPU, except for these.
  set(qemu_cpus "arm=arm;i686=i386;powerpc64le=ppc64le")
elseif(triplet MATCHES "^(x86_64|i686)-w64-mingw32$")
  set(CMAKE_SYSTEM_NAME Windows)
  set(cpu "${CMAKE_MATCH_1}")
  set(compiler_suffix "-posix")
  set(CMAKE_RC_COMPILER ${triplet}-windres)
else()
  message(FATAL_ERROR "SEGMENT_INTERSECTION_TRIPLET: '${triplet}' is not one of the targets "
    "this toolchain knows (see cmake/toolchains/cross.cmake)")
endif()
set(CMAKE_SYSTEM_PROCESSOR "${cpu}")
set(CMAKE_C_COMPILER ${triplet}-gcc${compiler_suffix})
set(CMAKE_CXX_COMPILER ${triplet}-g++${compiler_suffix})

# Libraries, headers and packages come from the target's tree only; tools
# from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(qemu_cpu "${cpu}")
  foreach(pair IN LISTS qemu_cpus)
    if(pair MATCHES "^${cpu}=(.*)$")
      set(qemu_cpu "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  find_program(SEGMENT_INTERSECTION_QEMU NAMES qemu-${qemu_cpu} qemu-${qemu_cpu}-static
    NO_CMAKE_FIND_ROOT_PATH)
  if(SEGMENT_INTERSECTION_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${SEGMENT_INTERSECTION_QEMU}" -L "/usr/${triplet}")
  endif()
else()
  # Debian's wine64 runs 64-bit programs, wine32 (of the i386 architecture)
  # 32-bit ones; each width needs a prefix of its own.
  if(cpu STREQUAL "x86_64")
    set(loader wine64)
    set(wine_arch win64)
  else()
    set(loader wine)
    set(wine_arch win32)
  endif()
  find_program(SEGMENT_INTERSECTION_WINE NAMES ${loader} PATHS /usr/lib/wine NO_DEFAULT_PATH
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
