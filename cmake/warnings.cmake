# Warning flags, linked PRIVATE into each of the project's own targets.
# Whether warnings are errors is left to the preset
# (CMAKE_COMPILE_WARNING_AS_ERROR), not decided here.
add_library(segment_intersection_warnings INTERFACE)
add_library(segment_intersection::warnings ALIAS segment_intersection_warnings)

if(MSVC)
  target_compile_options(segment_intersection_warnings INTERFACE
    /W4          # the high warning level
    /permissive- # standard conformance
    /utf-8       # the sources are UTF-8; without it MSVC reads them in the
                 # machine's code page (949 in Korea) and warns (C4819)
  )
else()
  target_compile_options(segment_intersection_warnings INTERFACE
    -Wall        # the common set
    -Wextra      # unused parameters, sign comparisons and more
    -Wpedantic   # anything outside ISO C++
    -Wshadow     # a name that hides another
    -Wconversion # narrowing that changes a value
  )
endif()
