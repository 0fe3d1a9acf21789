# Compiles the UTF-8 locales named into a folder, for a program run with
# LOCPATH set to it; with LOCPATH set, glibc looks nowhere else.
#
#   cmake "-DLOCALES=<name;...>" -DINTO=<dir> -P compile_locales.cmake

cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${INTO}")
foreach(name IN LISTS LOCALES)
  if(NOT EXISTS "${INTO}/${name}.UTF-8")
    execute_process(COMMAND localedef -i ${name} -f UTF-8 "${INTO}/${name}.UTF-8"
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT EXISTS "${INTO}/${name}.UTF-8")
      message(FATAL_ERROR "cannot compile the locale ${name}.UTF-8 (${status}); "
        "localedef needs the locale sources (Debian: locales):\n${output}")
    endif()
  endif()
endforeach()
