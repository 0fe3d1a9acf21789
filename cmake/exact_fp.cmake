# Floating point as written in the source: every product rounded on its own.
# Without this, GCC on targets with a multiply-add instruction (aarch64, or
# x86-64 built for FMA) and Clang there too fuse a * b + c into one
# multiply-add, which changes the outcome of exact comparisons.
add_library(segment_intersection_exact_fp INTERFACE)
add_library(segment_intersection::exact_fp ALIAS segment_intersection_exact_fp)

if(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang-cl: its /fp:precise means -ffp-contract=on, which fuses within an
  # expression; the clang option passed through says otherwise.
  target_compile_options(segment_intersection_exact_fp INTERFACE
    /fp:precise
    /clang:-ffp-contract=off
  )
elseif(MSVC)
  # MSVC has no option that forbids contraction in every version; the file
  # that does the arithmetic says #pragma fp_contract(off).
  target_compile_options(segment_intersection_exact_fp INTERFACE /fp:precise)
else()
  target_compile_options(segment_intersection_exact_fp INTERFACE
    -ffp-contract=off
  )
endif()
