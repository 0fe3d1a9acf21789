# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Finds the Z3 solver's C and C++ API and defines the target z3::libz3, as
# Z3's own package configuration does where it is installed (Debian's
# libz3-dev installs none).
#
#   find_package(Z3 [version])   sets Z3_FOUND and Z3_VERSION

include(FindPackageHandleStandardArgs)

find_package(Z3 CONFIG QUIET)
if(Z3_FOUND AND TARGET z3::libz3)
  set(Z3_VERSION "${Z3_VERSION_STRING}")
  find_package_handle_standard_args(Z3 CONFIG_MODE)
  return()
endif()

find_path(Z3_INCLUDE_DIR NAMES z3++.h z3_version.h)
find_library(Z3_LIBRARY NAMES z3 libz3)
mark_as_advanced(Z3_INCLUDE_DIR Z3_LIBRARY)

if(Z3_INCLUDE_DIR AND EXISTS "${Z3_INCLUDE_DIR}/z3_version.h")
  file(STRINGS "${Z3_INCLUDE_DIR}/z3_version.h" version_line
    REGEX "^#define Z3_FULL_VERSION +\"[0-9.]+\"")
  string(REGEX REPLACE "^.*\"([0-9.]+)\".*$" "\\1" Z3_VERSION "${version_line}")
endif()

find_package_handle_standard_args(Z3
  REQUIRED_VARS Z3_LIBRARY Z3_INCLUDE_DIR
  VERSION_VAR Z3_VERSION
)

if(Z3_FOUND AND NOT TARGET z3::libz3)
  add_library(z3::libz3 UNKNOWN IMPORTED)
  set_target_properties(z3::libz3 PROPERTIES
    IMPORTED_LOCATION "${Z3_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Z3_INCLUDE_DIR}"
  )
endif()
