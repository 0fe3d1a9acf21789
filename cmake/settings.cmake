# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# The settings every target of the project builds with, as one INTERFACE
# library linked PRIVATE into each: C++17, the warnings, floating point as
# written, and the sanitizers when asked for. Whether warnings are errors is
# left to the preset (CMAKE_COMPILE_WARNING_AS_ERROR).
add_library(segment_intersection_settings INTERFACE)
add_library(segment_intersection::settings ALIAS segment_intersection_settings)
# The C++ standard of every target, its headers' users included.
set(SEGMENT_INTERSECTION_CXX_STANDARD 17)
target_compile_features(segment_intersection_settings INTERFACE
  cxx_std_${SEGMENT_INTERSECTION_CXX_STANDARD})

# ---- Warnings ----

if(MSVC)
  target_compile_options(segment_intersection_settings INTERFACE
    /W4          # the high warning level
    /permissive- # standard conformance
    /utf-8       # the sources are UTF-8; without it MSVC reads them in the
                 # machine's code page (949 in Korea) and warns (C4819)
  )
else()
  target_compile_options(segment_intersection_settings INTERFACE
    -Wall        # the common set
    -Wextra      # unused parameters, sign comparisons and more
    -Wpedantic   # anything outside ISO C++
    -Wshadow     # a name that hides another
    -Wconversion # narrowing that changes a value
  )
endif()

# ---- Nothing of the build's folders in what it makes ----

if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT MSVC)
  target_compile_options(segment_intersection_settings INTERFACE
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
endif()

# ---- Floating point as written: every product rounded on its own ----

# Without this, GCC on targets with a multiply-add instruction (aarch64, or
# x86-64 built for FMA) and Clang there too fuse a * b + c into one
# multiply-add, which changes the outcome of exact comparisons.
if(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang-cl: its /fp:precise means -ffp-contract=on, which fuses within an
  # expression; the clang option passed through says otherwise.
  target_compile_options(segment_intersection_settings INTERFACE
    /fp:precise
    /clang:-ffp-contract=off
  )
elseif(MSVC)
  # MSVC has no option that forbids contraction in every version; the file
  # that does the arithmetic says #pragma fp_contract(off).
  target_compile_options(segment_intersection_settings INTERFACE /fp:precise)
else()
  target_compile_options(segment_intersection_settings INTERFACE -ffp-contract=off)
endif()

# On 32-bit x86, GCC and Clang evaluate doubles on the x87 unit by default,
# with 64-bit significands between operations; SSE2 rounds each one to
# double, as the rule needs. (The arithmetic refuses to compile otherwise.)
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT MSVC AND CMAKE_SIZEOF_VOID_P EQUAL 4
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86|X86)$")
  set(SEGMENT_INTERSECTION_X86_32 ON)
  target_compile_options(segment_intersection_settings INTERFACE -msse2 -mfpmath=sse)
else()
  set(SEGMENT_INTERSECTION_X86_32 OFF)
endif()

# ---- Sources whose answers hold in every rounding mode ----

# compiled_for_every_rounding_mode(<source>...): none of their arithmetic
# may be evaluated, folded or moved as if rounding were always to nearest.
# GCC and Clang are told by -frounding-math (clang-cl by the same option
# passed through), which the library's such sources refuse to compile
# without, with GCC, and a test reads in the compile commands for any
# compiler; MSVC by the pragma those sources hold.
function(compiled_for_every_rounding_mode)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT MSVC)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -frounding-math)
  elseif(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS /clang:-frounding-math)
  endif()
endfunction()

# ---- Test programs compiled for the time they take to compile ----

# compiled_lightly(<target>...): at -O1 where the build optimises more
# (GCC and Clang). A test program spends its time in the library, compiled
# as it ships; its own code runs as well at -O1, which compiles in three
# quarters of the time that -O3 takes.
function(compiled_lightly)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT MSVC)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
    endforeach()
  endif()
endfunction()

# ---- AddressSanitizer and UndefinedBehaviorSanitizer ----

# A finding stops the process with a non-zero status, so that it fails the
# test that ran it. GCC's "undefined" leaves out the conversions of
# doubles out of an integer's range, NaN among them: asked for by name.
option(SEGMENT_INTERSECTION_SANITIZE
  "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SEGMENT_INTERSECTION_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "SEGMENT_INTERSECTION_SANITIZE needs GCC or Clang")
  endif()
  set(sanitizer_flags
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer
  )
  target_compile_options(segment_intersection_settings INTERFACE ${sanitizer_flags})
  target_link_options(segment_intersection_settings INTERFACE ${sanitizer_flags})
endif()
