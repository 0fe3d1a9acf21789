# Floating point as written in the source: every product rounded on its own.
# Without this, GCC on some targets and Clang fuse a * b + c into one
# multiply-add, which changes the outcome of exact comparisons.
add_library(segment_intersection_exact_fp INTERFACE)
add_library(segment_intersection::exact_fp ALIAS segment_intersection_exact_fp)

if(MSVC)
  target_compile_options(segment_intersection_exact_fp INTERFACE /fp:precise)
else()
  target_compile_options(segment_intersection_exact_fp INTERFACE
    -ffp-contract=off
  )
endif()
