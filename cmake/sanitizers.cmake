# AddressSanitizer and UndefinedBehaviorSanitizer, linked PRIVATE into each
# of the project's own targets when the option is on. A finding stops the
# process with a non-zero status, so that it fails the test that ran it.
option(SEGMENT_INTERSECTION_SANITIZE
  "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(segment_intersection_sanitizers INTERFACE)
add_library(segment_intersection::sanitizers ALIAS segment_intersection_sanitizers)

if(SEGMENT_INTERSECTION_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "SEGMENT_INTERSECTION_SANITIZE needs GCC or Clang")
  endif()
  if(SEGMENT_INTERSECTION_STATIC)
    message(FATAL_ERROR
      "The sanitizer runtimes cannot be linked statically: "
      "set SEGMENT_INTERSECTION_STATIC=OFF with SEGMENT_INTERSECTION_SANITIZE")
  endif()
  set(sanitizer_flags
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer
  )
  target_compile_options(segment_intersection_sanitizers INTERFACE ${sanitizer_flags})
  target_link_options(segment_intersection_sanitizers INTERFACE ${sanitizer_flags})
endif()
