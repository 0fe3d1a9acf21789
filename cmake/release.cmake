# Makes the release, run by CPack's External generator in the package step
# of the release workflow (see packaging.cmake), once every platform's tests
# have passed. From each platform's tree it installs the program, stripped,
# and archives it; from the commit, the source archive; for each platform
# whose entry in cmake/platforms.json says so, a Debian package. Everything
# is made in a folder of its own, and only when all is made does that folder
# replace the release folder.
#
# Reproducible: the time stamps are the commit's, the files are in one
# order, with one owner and fixed modes, and nothing depends on the folder,
# the time zone, the umask, the locale or the home folder of the build.

cmake_minimum_required(VERSION 3.25)

set(source_dir "${CPACK_SEGMENT_INTERSECTION_SOURCE_DIR}")
set(name "${CPACK_PACKAGE_NAME}")
set(version "${CPACK_PACKAGE_VERSION}")
set(release_dir "${CPACK_SEGMENT_INTERSECTION_RELEASE_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors
    COMMAND_ECHO NONE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "release: failed (${status}): ${ARGN}\n${errors}")
  endif()
endfunction()

function(output_of out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "release: failed (${status}): ${ARGN}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

run("${CMAKE_COMMAND}" "-DSOURCE_DIR=${source_dir}" -P "${CMAKE_CURRENT_LIST_DIR}/release_clean.cmake")
output_of(epoch git -C "${source_dir}" log -1 --format=%ct)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)

set(staging "${CPACK_TOPLEVEL_DIRECTORY}/release")
file(REMOVE_RECURSE "${staging}")
# Beside the release folder, so that it can take that folder's place at once.
set(out "${release_dir}.incomplete")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")

# Folders 0755, files 0644 or, when executable, 0755, all of the commit's
# time.
function(normalise dir)
  run(chmod -R u=rwX,go=rX "${dir}")
  run(find "${dir}" -exec touch -h -d "@${epoch}" {} +)
endfunction()

function(make_tar_gz dir root archive)
  execute_process(
    COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner "--mtime=@${epoch}"
      --format=gnu -C "${dir}" -cf - "${root}"
    COMMAND gzip -9n
    OUTPUT_FILE "${archive}" RESULTS_VARIABLE each)
  if(NOT each STREQUAL "0;0")
    message(FATAL_ERROR "release: cannot make ${archive} (${each})")
  endif()
endfunction()

function(make_zip dir root archive)
  # Info-ZIP writes local times: the time zone is UTC, set above. -X leaves
  # out owners and other extra fields, -D folder entries.
  execute_process(
    COMMAND find "${root}" -type f
    COMMAND sort
    COMMAND zip -X -D -q -9 -@ "${archive}"
    WORKING_DIRECTORY "${dir}" RESULTS_VARIABLE each)
  if(NOT each STREQUAL "0;0;0")
    message(FATAL_ERROR "release: cannot make ${archive} (${each})")
  endif()
endfunction()

# The source packages of the static libraries the compiler links into the
# program, C library and C++ library, as Debian's Built-Using field names
# them.
function(built_using compiler out_var)
  set(sources "")
  foreach(library libc.a libstdc++.a)
    output_of(path "${compiler}" -print-file-name=${library})
    get_filename_component(path "${path}" REALPATH)
    output_of(owner dpkg-query --search "${path}")
    string(REGEX REPLACE ":.*$" "" package "${owner}")
    output_of(source dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})" "${package}")
    list(APPEND sources "${source}")
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(JOIN sources ", " joined)
  set(${out_var} "${joined}" PARENT_SCOPE)
endfunction()

function(make_deb installed architecture compiler)
  set(package "${name}")
  set(root "${staging}/deb-${architecture}")
  file(REMOVE_RECURSE "${root}")
  set(doc "${root}/usr/share/doc/${package}")
  file(MAKE_DIRECTORY "${root}/DEBIAN" "${root}/usr/bin" "${root}/usr/share/man/man1" "${doc}"
    "${root}/usr/share/lintian/overrides")
  file(COPY "${installed}/bin/${name}" DESTINATION "${root}/usr/bin")
  execute_process(COMMAND gzip -9nc "${installed}/share/man/man1/${name}.1"
    OUTPUT_FILE "${root}/usr/share/man/man1/${name}.1.gz")
  file(COPY "${source_dir}/cmake/debian/copyright" DESTINATION "${doc}")
  file(COPY "${source_dir}/cmake/debian/lintian-overrides" DESTINATION "${root}/usr/share/lintian/overrides")
  file(RENAME "${root}/usr/share/lintian/overrides/lintian-overrides" "${root}/usr/share/lintian/overrides/${package}")

  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(maintainer "${CPACK_SEGMENT_INTERSECTION_MAINTAINER}")
  file(WRITE "${staging}/changelog" "${package} (${version}) unstable; urgency=medium\n\n"
    "  * Release ${version}.\n\n -- ${maintainer}  ${date}\n")
  execute_process(COMMAND gzip -9nc "${staging}/changelog" OUTPUT_FILE "${doc}/changelog.gz")

  normalise("${root}")
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/usr/*")
  list(SORT files)
  set(md5sums "")
  set(kibibytes 0)
  foreach(file IN LISTS files)
    file(MD5 "${root}/${file}" md5)
    string(APPEND md5sums "${md5}  ${file}\n")
    file(SIZE "${root}/${file}" bytes)
    math(EXPR kibibytes "${kibibytes} + (${bytes} + 1023) / 1024")
  endforeach()
  file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
  built_using("${compiler}" built_using)
  file(WRITE "${root}/DEBIAN/control"
    "Package: ${package}\n"
    "Version: ${version}\n"
    "Architecture: ${architecture}\n"
    "Maintainer: ${maintainer}\n"
    "Installed-Size: ${kibibytes}\n"
    "Built-Using: ${built_using}\n"
    "Section: math\n"
    "Priority: optional\n"
    "Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n"
    " segment-intersection carries fixed pairs of line segments, decides\n"
    " for each pair whether the two segments intersect, and writes a report of\n"
    " each pair, with a verdict in Korean (code page 949), to standard output.\n"
    " The decision is an orientation test on doubles with exact comparisons.\n")
  normalise("${root}/DEBIAN")
  run(dpkg-deb --root-owner-group -Zxz --build "${root}"
    "${out}/${package}_${version}_${architecture}.deb")
endfunction()

foreach(tree IN LISTS CPACK_SEGMENT_INTERSECTION_TREES)
  include("${tree}/release-platform.cmake")
  if(NOT platform_system)
    message(FATAL_ERROR "release: ${tree} is built for no platform of cmake/platforms.json")
  endif()
  set(root "${name}-${version}-${platform_system}")
  set(dir "${staging}/${platform_system}")
  run("${CMAKE_COMMAND}" --install "${tree}" --prefix "${dir}/${root}" --strip)
  normalise("${dir}")
  if(platform_format STREQUAL "zip")
    make_zip("${dir}" "${root}" "${out}/${root}.zip")
  else()
    make_tar_gz("${dir}" "${root}" "${out}/${root}.tar.gz")
  endif()
  if(platform_deb)
    make_deb("${dir}/${root}" "${platform_debian_architecture}" "${platform_cxx_compiler}")
  endif()
endforeach()

set(root "${name}-${version}-Source")
execute_process(
  COMMAND git -C "${source_dir}" archive --format=tar "--prefix=${root}/" HEAD
  COMMAND gzip -9n
  OUTPUT_FILE "${out}/${root}.tar.gz" RESULTS_VARIABLE each)
if(NOT each STREQUAL "0;0")
  message(FATAL_ERROR "release: cannot make the source archive (${each})")
endif()

file(GLOB made RELATIVE "${out}" "${out}/*")
list(SORT made)
set(sums "")
foreach(file IN LISTS made)
  file(SHA256 "${out}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${out}/SHA256SUMS" "${sums}")

file(REMOVE_RECURSE "${release_dir}")
file(RENAME "${out}" "${release_dir}")
message(STATUS "release: ${release_dir}")
