# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Installing the libraries (component development), for projects that use
# them from an installed tree: the libraries, their public headers in include/segment-intersection/,
# a CMake package (find_package(segment-intersection), targets
# segment_intersection::geometry and segment_intersection::report) with its
# version file, and a pkg-config module for each (segment-intersection and
# segment-intersection-report). Every path in them is relative to where
# they are installed, so that the tree still works when it is moved. Only
# when this is the project being built: added to another one, it installs
# nothing.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

include(CMakePackageConfigHelpers)
set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME}")

# Two components: what a program needs at run time (the shared libraries,
# with BUILD_SHARED_LIBS=ON), and what building against them needs.
install(TARGETS segment_intersection_geometry segment_intersection_report
  EXPORT segment-intersection-targets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT program
    NAMELINK_COMPONENT development
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program
  FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT development
)
install(EXPORT segment-intersection-targets
  NAMESPACE segment_intersection::
  DESTINATION "${package_dir}"
  FILE segment-intersection-targets.cmake
  COMPONENT development
)
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/segment-intersection-config.cmake.in"
  "${PROJECT_BINARY_DIR}/segment-intersection-config.cmake"
  INSTALL_DESTINATION "${package_dir}")
# A newer minor version serves a program written for an older one, not a
# newer major version.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/segment-intersection-config-version.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/segment-intersection-config.cmake"
  "${PROJECT_BINARY_DIR}/segment-intersection-config-version.cmake"
  DESTINATION "${package_dir}" COMPONENT development)

# pkg-config: the prefix found from the module's own folder (${pcfiledir}),
# as many folders up as the library folder is deep.
set(pkgconfig_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${pkgconfig_dir}")
  set(pkgconfig_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  string(REGEX REPLACE "[^/]+" ".." up "${pkgconfig_dir}")
  set(pkgconfig_prefix "\${pcfiledir}/${up}")
endif()
get_target_property(geometry_type segment_intersection_geometry TYPE)
get_target_property(report_type segment_intersection_report TYPE)
set(pkgconfig_static_cflags "")
if(geometry_type STREQUAL "STATIC_LIBRARY")
  set(pkgconfig_static_cflags " -DSEGMENT_INTERSECTION_GEOMETRY_STATIC_DEFINE")
endif()
set(pkgconfig_report_static_cflags "")
if(report_type STREQUAL "STATIC_LIBRARY")
  set(pkgconfig_report_static_cflags " -DSEGMENT_INTERSECTION_REPORT_STATIC_DEFINE")
endif()
foreach(module segment-intersection segment-intersection-report)
  configure_file("${PROJECT_SOURCE_DIR}/cmake/${module}.pc.in"
    "${PROJECT_BINARY_DIR}/${module}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/${module}.pc" DESTINATION "${pkgconfig_dir}"
    COMPONENT development)
endforeach()
