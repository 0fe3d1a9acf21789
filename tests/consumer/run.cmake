# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Builds and runs the consumer project of this folder by one route to the
# libraries, with the libraries static or shared:
#
#   cmake -DROUTE=<add_subdirectory|fetchcontent|find_package|pkg-config|install>
#         -DSHARED=<ON|OFF> -DSOURCE_DIR=<segment-intersection> -DWORK_DIR=<dir>
#         -DGENERATOR=<name> -DCXX_COMPILER=<path> -DVERSION=<n>
#         -DVERSION_STRING=<major.minor.patch> [-DBUILD_DIR=<dir>] [-DNM=<nm>]
#         [-DPKG_CONFIG=<pkg-config>] [-DGIT=<git>] [-DINSTALLED=<prefix>]
#         [-DCONFIGURE=<arg|arg...>] [-DRUNNER=<word|word...>] -P run.cmake
#
# For fetchcontent, docs/building.md's FetchContent lines are run as written,
# but for the repository's location: a repository made here of the source
# tree by GIT, tagged as the lines say, which must be v<VERSION_STRING>;
# BUILD_DIR is the build tree the test runs from, left out of that repository.
# For find_package and pkg-config, segment-intersection is first built and
# installed, and the installed tree moved to another folder before anything
# uses it; or INSTALLED names a tree installed already (a package's, or
# one that the route install left in WORK_DIR/moved, for both routes).
# CONFIGURE adds arguments to the consumer's configuration (a cross
# toolchain, say) and RUNNER is what runs the programs pkg-config's flags
# built (an emulator). With pkg-config, the consumer's programs are compiled and linked
# by the compiler alone, with the flags pkg-config gives. With SHARED, the
# libraries must export the functions their headers declare and nothing
# else, and the geometry's must not write to standard output.

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(common -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DCMAKE_BUILD_TYPE=Release
  "-DBUILD_SHARED_LIBS=${SHARED}")

# ---- The libraries, installed and moved ----

set(installed "${WORK_DIR}/moved")
string(REPLACE "|" ";" CONFIGURE "${CONFIGURE}")
string(REPLACE "|" ";" RUNNER "${RUNNER}")
if(INSTALLED)
  set(installed "${INSTALLED}")
  file(GLOB_RECURSE libraries "${installed}/*segment-intersection*")
  list(FILTER libraries INCLUDE REGEX "/lib[^/]*/libsegment-intersection[^/]*$")
  file(GLOB pkgconfig_dirs "${installed}/lib*/pkgconfig" "${installed}/lib/*/pkgconfig")
elseif(ROUTE MATCHES "^(find_package|pkg-config|install)$")
  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/library" ${common}
    -DBUILD_TESTING=OFF -DSEGMENT_INTERSECTION_STATIC=OFF)
  run("${CMAKE_COMMAND}" --build "${WORK_DIR}/library")
  run("${CMAKE_COMMAND}" --install "${WORK_DIR}/library" --prefix "${WORK_DIR}/installed")
  file(RENAME "${WORK_DIR}/installed" "${installed}")
  file(GLOB_RECURSE libraries "${installed}/*segment-intersection*")
  list(FILTER libraries INCLUDE REGEX "/lib[^/]*/libsegment-intersection[^/]*$")
  if(NOT libraries)
    message(FATAL_ERROR "the install holds no library")
  endif()
  file(GLOB pkgconfig_dirs "${installed}/lib*/pkgconfig" "${installed}/lib/*/pkgconfig")
endif()
if(ROUTE STREQUAL "install")
  message(STATUS "installed, shared ${SHARED}, and moved to ${installed}")
  return()
endif()

# ---- The FetchContent example, with a repository here ----

if(ROUTE STREQUAL "fetchcontent")
  file(READ "${SOURCE_DIR}/docs/building.md" page)
  if(NOT page MATCHES "<!-- begin fetchcontent -->\n```cmake\n(.*)```\n<!-- end fetchcontent -->")
    message(FATAL_ERROR "docs/building.md has no FetchContent example between "
      "'<!-- begin fetchcontent -->' and '<!-- end fetchcontent -->'")
  endif()
  set(example "${CMAKE_MATCH_1}")
  if(NOT example MATCHES "GIT_REPOSITORY ([^ \n)]+)")
    message(FATAL_ERROR "docs/building.md's FetchContent example names no GIT_REPOSITORY")
  endif()
  set(published "${CMAKE_MATCH_1}")
  if(NOT example MATCHES "GIT_TAG ([^ \n)]+)")
    message(FATAL_ERROR "docs/building.md's FetchContent example names no GIT_TAG")
  endif()
  set(tag "${CMAKE_MATCH_1}")
  if(NOT tag STREQUAL "v${VERSION_STRING}")
    message(FATAL_ERROR "docs/building.md's FetchContent example takes the tag ${tag}, "
      "not v${VERSION_STRING}, this version's")
  endif()
  # The source tree as it is, committed and tagged by a git that reads no
  # settings of the machine's or the user's.
  set(repository "${WORK_DIR}/repository")
  # Build trees are left out: those named build, and this test's own,
  # wherever it is.
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" own_tree "${BUILD_DIR}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${repository}"
    PATTERN ".git" EXCLUDE PATTERN "build" EXCLUDE REGEX "^${own_tree}$" EXCLUDE)
  set(ENV{GIT_CONFIG_NOSYSTEM} 1)
  set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
  set(ENV{GIT_AUTHOR_NAME} consumer)
  set(ENV{GIT_AUTHOR_EMAIL} consumer@localhost)
  set(ENV{GIT_COMMITTER_NAME} consumer)
  set(ENV{GIT_COMMITTER_EMAIL} consumer@localhost)
  if(NOT GIT)
    message(FATAL_ERROR "GIT: the git that makes the repository the example fetches")
  endif()
  run("${GIT}" -C "${repository}" init -q)
  run("${GIT}" -C "${repository}" add -A)
  run("${GIT}" -C "${repository}" commit -q -m "The source tree")
  run("${GIT}" -C "${repository}" tag "${tag}")
  string(REPLACE "${published}" "file://${repository}" example "${example}")
  set(fetchcontent_example "${WORK_DIR}/fetchcontent.cmake")
  file(WRITE "${fetchcontent_example}" "${example}")
  list(APPEND CONFIGURE "-DFETCHCONTENT_EXAMPLE=${fetchcontent_example}")
endif()

# ---- Each route ----

if(ROUTE STREQUAL "pkg-config")
  set(ENV{PKG_CONFIG_PATH} "${pkgconfig_dirs}")
  set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_dirs}")
  foreach(program IN ITEMS geometry report)
    set(module segment-intersection)
    if(program STREQUAL "report")
      set(module segment-intersection-report)
    endif()
    run("${PKG_CONFIG}" --cflags --libs ${module})
    string(STRIP "${output}" flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    run("${CXX_COMPILER}" -std=c++17 "-DEXPECTED_VERSION=${VERSION}"
      "${CMAKE_CURRENT_LIST_DIR}/${program}_main.cpp" ${flags} -o "${WORK_DIR}/${program}")
    set(ENV{LD_LIBRARY_PATH} "${pkgconfig_dirs}/..")
    run(${RUNNER} "${WORK_DIR}/${program}")
  endforeach()
else()
  set(build "${WORK_DIR}/consumer")
  run("${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${build}" ${common}
    "-DROUTE=${ROUTE}" "-DSEGMENT_INTERSECTION_SOURCE_DIR=${SOURCE_DIR}"
    "-DCMAKE_PREFIX_PATH=${installed}" "-DEXPECTED_VERSION=${VERSION}" ${CONFIGURE})
  run("${CMAKE_COMMAND}" --build "${build}")
  run("${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -N)
  if(NOT output MATCHES "Total Tests: 2\n")
    message(FATAL_ERROR "the tests are not only the project's own two:\n${output}")
  endif()
  run("${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)
  run("${CMAKE_COMMAND}" --build "${build}" --target probe_public)
  foreach(probe IN ITEMS program private private_quoted)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target probe_${probe}
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      message(FATAL_ERROR "through the libraries' targets, a program reaches a header it "
        "should not (probe_${probe})")
    endif()
  endforeach()
  if(NOT ROUTE STREQUAL "find_package")
    run("${CMAKE_COMMAND}" --install "${build}" --prefix "${WORK_DIR}/prefix")
    file(GLOB_RECURSE consumer_installed RELATIVE "${WORK_DIR}/prefix" "${WORK_DIR}/prefix/*")
    set(expected "bin/geometry_consumer")
    if(SHARED)
      # A project that adds the libraries installs them with its program.
      list(FILTER consumer_installed EXCLUDE REGEX "libsegment-intersection")
    endif()
    if(NOT consumer_installed STREQUAL expected)
      message(FATAL_ERROR "installed more than the project's own program: ${consumer_installed}")
    endif()
  endif()
endif()

# ---- What a shared library exports ----

# The names a public header declares with its export macro, qualified with
# the header's namespace: the functions its library must export, and the
# only ones (inline functions and templates are not exported).
function(exported_names out_var header)
  file(READ "${header}" text)
  if(NOT text MATCHES "\nnamespace ([a-z_:]+) {")
    message(FATAL_ERROR "${header} declares no namespace")
  endif()
  set(namespace "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "SEGMENT_INTERSECTION_[A-Z]+_EXPORT[^;(]*[ \n&*]([a-z_0-9]+)\\(" declared
    "${text}")
  set(names "")
  foreach(declaration IN LISTS declared)
    string(REGEX MATCH "([a-z_0-9]+)\\($" name "${declaration}")
    list(APPEND names "${namespace}::${CMAKE_MATCH_1}")
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${header} declares nothing with an export macro")
  endif()
  list(REMOVE_DUPLICATES names)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

if(SHARED AND NM AND ROUTE MATCHES "^(find_package|pkg-config)$")
  # The report's header is the report library's; every other public header
  # with an export macro, the geometry's.
  file(GLOB_RECURSE installed_headers "${installed}/include/segment-intersection/*.hpp")
  set(api_geometry "")
  set(api_report "")
  list(FILTER installed_headers EXCLUDE REGEX "(_export|/version)\\.hpp$")
  foreach(header IN LISTS installed_headers)
    exported_names(names "${header}")
    if(header MATCHES "/report\\.hpp$")
      list(APPEND api_report ${names})
    else()
      list(APPEND api_geometry ${names})
    endif()
  endforeach()
  if(NOT api_geometry OR NOT api_report)
    message(FATAL_ERROR "the install's headers declare nothing to export: ${installed_headers}")
  endif()
  foreach(library IN LISTS libraries)
    if(IS_SYMLINK "${library}" OR NOT library MATCHES "\\.so")
      continue()
    endif()
    if(library MATCHES "libsegment-intersection-report\\.so")
      set(api "${api_report}")
    else()
      set(api "${api_geometry}")
    endif()
    run("${NM}" -D --defined-only -C "${library}")
    string(REPLACE "\n" ";" symbols "${output}")
    set(exported "")
    foreach(symbol IN LISTS symbols)
      string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${symbol}")
      if(name STREQUAL "" OR name MATCHES "^_(init|fini)$")
        continue()
      endif()
      string(REGEX REPLACE "\\(.*$" "" function "${name}")
      if(NOT function IN_LIST api)
        message(FATAL_ERROR "${library} exports ${name}, which its header does not declare "
          "with the export macro (it declares: ${api})")
      endif()
      list(APPEND exported "${function}")
    endforeach()
    foreach(function IN LISTS api)
      if(NOT function IN_LIST exported)
        message(FATAL_ERROR "${library} does not export ${function}, which its header declares")
      endif()
    endforeach()
    if(library MATCHES "libsegment-intersection\\.so")
      run("${NM}" -D -C "${library}")
      if(output MATCHES "std::cout|write_report|check_intersection")
        message(FATAL_ERROR "the geometry's library reaches standard output:\n${output}")
      endif()
    endif()
  endforeach()
endif()
message(STATUS "${ROUTE}, shared ${SHARED}: the consumer's programs built and gave right answers")
