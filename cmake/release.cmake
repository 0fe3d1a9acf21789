# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Makes the release, run by CPack's External generator in the package step
# of the release workflow (see packaging.cmake), once every platform's tests
# have passed. From each platform's tree it installs the program, stripped,
# with its documentation, the licence and the notices of what is linked into
# it, and archives it, named by the platform's triplet; for each Linux
# platform it also makes a Debian package. From the commit it makes the
# source archive; then the build record and the checksums.
#
# It cannot half succeed: everything is made in a folder of its own, and
# only when all is made does that folder take the release folder's place.
# It refuses a tree built from another commit than the checkout's, and a
# release folder that holds anything but an earlier release.
#
# Reproducible: the time stamps are the commit's, the files are in one
# order, with one owner and fixed modes, and nothing depends on the folder,
# the time zone, the umask, the locale, the home folder or git's settings.

cmake_minimum_required(VERSION 3.25)

set(source_dir "${CPACK_SEGMENT_INTERSECTION_SOURCE_DIR}")
set(name "${CPACK_PACKAGE_NAME}")
set(version "${CPACK_SEGMENT_INTERSECTION_BUILD_VERSION}")
set(project_version "${CPACK_PACKAGE_VERSION}")
set(release_dir "${CPACK_SEGMENT_INTERSECTION_RELEASE_DIR}")
# Everything is made in the build tree, and moves to the release folder only
# when all of it is made: an interrupt or a failure leaves no part of a
# release anywhere else, and the next run clears what it left here.
set(staging "${CPACK_TOPLEVEL_DIRECTORY}/release")
set(out "${staging}/out")

# Every failure leaves nothing behind but the release folder as it was.
function(fail)
  file(REMOVE_RECURSE "${staging}")
  # Each argument as given: a semicolon in one would split ${ARGV}.
  set(text "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND text "${ARGV${i}}")
  endforeach()
  message(FATAL_ERROR "release: ${text}\nrelease: no release was made; "
    "${release_dir} is as it was.")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors
    COMMAND_ECHO NONE)
  if(NOT status EQUAL 0)
    fail("failed (${status}): ${ARGN}\n${errors}")
  endif()
endfunction()

function(output_of out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status
    ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    fail("failed (${status}): ${ARGN}\n${errors}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# ---- What may be released, and where ----

include("${source_dir}/cmake/commit.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${source_dir}"
  -P "${source_dir}/cmake/release_clean.cmake" RESULT_VARIABLE dirty ERROR_VARIABLE why)
if(dirty)
  fail("${why}")
endif()
commit_identity(release "${source_dir}")
set(commit "${release_HASH}")
set(epoch "${release_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)

foreach(tree IN LISTS CPACK_SEGMENT_INTERSECTION_TREES)
  set(built_from "not built")
  if(EXISTS "${tree}/release-commit")
    file(READ "${tree}/release-commit" built_from)
  endif()
  if(NOT built_from STREQUAL commit)
    fail("${tree} was last built from ${built_from}, and the tree is at ${commit}; "
      "run the whole release again: cmake --workflow --preset release --fresh")
  endif()
endforeach()

include("${source_dir}/cmake/release_folder.cmake")
release_folder_refusal(refusal "${release_dir}" "${name}")
if(refusal)
  fail("${refusal}")
endif()

file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}" "${out}")

# ---- Making archives ----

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
    fail("cannot make ${archive} (${each})")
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
    fail("cannot make ${archive} (${each})")
  endif()
endfunction()

# ---- What the programs are made of ----

# The static libraries a platform's compiler links into the program.
function(linked_libraries out_var triplet)
  if(triplet MATCHES "mingw")
    set(${out_var} libstdc++.a libgcc.a libgcc_eh.a libmingw32.a libmsvcrt.a libwinpthread.a
      PARENT_SCOPE)
  else()
    set(${out_var} libc.a libstdc++.a libgcc.a libgcc_eh.a PARENT_SCOPE)
  endif()
endfunction()

# The Debian package that holds a file of this machine. dpkg may know a
# file of /usr/bin by its older name in /bin, which is the same folder.
function(owner_of out_var path)
  get_filename_component(path "${path}" REALPATH)
  execute_process(COMMAND dpkg-query --search "${path}" OUTPUT_VARIABLE owner
    RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 AND path MATCHES "^/usr(/.*)$")
    set(path "${CMAKE_MATCH_1}")
  endif()
  output_of(owner dpkg-query --search "${path}")
  string(REGEX REPLACE ":.*$" "" owner "${owner}")
  string(REGEX REPLACE "\n.*$" "" owner "${owner}")
  set(${out_var} "${owner}" PARENT_SCOPE)
endfunction()

# The packages that hold the libraries the compiler links into the program.
function(library_packages out_var compiler triplet)
  linked_libraries(libraries "${triplet}")
  set(packages "")
  foreach(library IN LISTS libraries)
    output_of(path "${compiler}" -print-file-name=${library})
    if(NOT IS_ABSOLUTE "${path}")
      fail("${compiler} does not find ${library}")
    endif()
    owner_of(package "${path}")
    list(APPEND packages "${package}")
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${out_var} "${packages}" PARENT_SCOPE)
endfunction()

# Every package used to build a platform's program: those of the compiler
# and the programs it runs, and of strip, with those of the libraries it
# links in (from library_packages).
function(build_packages out_var compiler strip libraries)
  set(files "${compiler}" "${strip}")
  foreach(program cc1plus as ld collect2)
    output_of(path "${compiler}" -print-prog-name=${program})
    if(NOT IS_ABSOLUTE "${path}")
      find_program(found "${path}" NO_CACHE)
      set(path "${found}")
      unset(found)
    endif()
    list(APPEND files "${path}")
  endforeach()
  set(packages "")
  foreach(file IN LISTS files)
    owner_of(package "${file}")
    list(APPEND packages "${package}")
  endforeach()
  list(APPEND packages ${libraries})
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set(${out_var} "${packages}" PARENT_SCOPE)
endfunction()

# The source packages of the C and C++ libraries linked into the program, as
# Debian's Built-Using field names them, each once with the version linked.
# A cross library's package is a repackaging: its own Built-Using names the
# source it was built from, among others (the compiler that built the C
# library, say), so only the one it holds is taken: glibc for the C
# library's package, gcc-<n> for the others.
function(built_using out_var packages)
  set(sources "")
  foreach(package IN LISTS packages)
    output_of(repackaged dpkg-query --show "--showformat=\${Built-Using}" "${package}")
    if(repackaged)
      set(held "^gcc-[0-9]+ ")
      if(package MATCHES "^libc6")
        set(held "^glibc ")
      endif()
      set(found "")
      string(REPLACE ", " ";" entries "${repackaged}")
      foreach(entry IN LISTS entries)
        if(entry MATCHES "${held}")
          set(found "${entry}")
        endif()
      endforeach()
      if(NOT found)
        fail("${package}'s Built-Using names no source it holds: ${repackaged}")
      endif()
      list(APPEND sources "${found}")
    else()
      output_of(source dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})"
        "${package}")
      list(APPEND sources "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(names "")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE " .*$" "" source_name "${source}")
    if(source_name IN_LIST names)
      fail("the libraries linked in come from two versions of ${source_name}: ${sources}")
    endif()
    list(APPEND names "${source_name}")
  endforeach()
  list(JOIN sources ", " joined)
  set(${out_var} "${joined}" PARENT_SCOPE)
endfunction()

# The notices of what is linked into the program: the copyright file of
# each package that holds one of its libraries (from library_packages), and
# the full text of every licence they name, which Debian keeps in
# /usr/share/common-licenses: copied into common-licenses/ beside them, and
# each notice made to point there, so that the notices are whole on every
# system.
function(add_notices doc packages)
  file(MAKE_DIRECTORY "${doc}/third-party")
  foreach(package IN LISTS packages)
    string(REGEX REPLACE ":.*$" "" plain "${package}")
    set(copyright "/usr/share/doc/${plain}/copyright")
    if(NOT EXISTS "${copyright}")
      fail("${package} has no ${copyright} to take its notices from")
    endif()
    file(READ "${copyright}" notice)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" named "${notice}")
    list(REMOVE_DUPLICATES named)
    foreach(licence IN LISTS named)
      get_filename_component(licence_name "${licence}" NAME)
      get_filename_component(text "${licence}" REALPATH)
      if(NOT EXISTS "${text}")
        fail("${package}'s notice names ${licence}, which is not here to copy")
      endif()
      file(MAKE_DIRECTORY "${doc}/third-party/common-licenses")
      file(COPY_FILE "${text}" "${doc}/third-party/common-licenses/${licence_name}")
    endforeach()
    string(REPLACE "/usr/share/common-licenses/" "common-licenses/" notice "${notice}")
    file(WRITE "${doc}/third-party/${plain}.copyright" "${notice}")
  endforeach()
endfunction()

# ---- The Debian packages ----

# The changelog entry of the version, from CHANGELOG.md: its bullets.
include("${source_dir}/cmake/changelog.cmake")
function(debian_changelog_entry out_var)
  changelog_entry(entry "${project_version}" "${source_dir}/CHANGELOG.md")
  if(NOT entry)
    fail("CHANGELOG.md has no entry for ${project_version}")
  endif()
  string(REGEX REPLACE "(^|\n)### [^\n]*\n" "\\1" entry "${entry}")
  string(STRIP "${entry}" entry)
  # Bullets as Debian's "  * ", continued lines indented to match.
  string(REGEX REPLACE "(^|\n)- " "\\1  * " entry "${entry}")
  string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" entry "${entry}")
  string(REGEX REPLACE "\n\n+" "\n" entry "${entry}")
  set(${out_var} "${entry}" PARENT_SCOPE)
endfunction()

# Makes the package of the staged root: its changelog, its sums, its
# control file with the fields given (one "Field: value" a line) and the
# description, and the .deb itself.
function(build_deb root package architecture fields description)
  set(doc "${root}/usr/share/doc/${package}")
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(maintainer "${CPACK_SEGMENT_INTERSECTION_MAINTAINER}")
  debian_changelog_entry(entry)
  file(WRITE "${staging}/changelog-${package}" "${package} (${version}) unstable; urgency=medium\n\n"
    "${entry}\n\n -- ${maintainer}  ${date}\n")
  compress("${staging}/changelog-${package}" "${doc}/changelog.gz")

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
  file(WRITE "${root}/DEBIAN/control"
    "Package: ${package}\n"
    "Version: ${version}\n"
    "Architecture: ${architecture}\n"
    "Maintainer: ${maintainer}\n"
    "Installed-Size: ${kibibytes}\n"
    "${fields}"
    "Priority: optional\n"
    "Description: ${description}")
  normalise("${root}/DEBIAN")
  run(dpkg-deb --root-owner-group -Zxz --build "${root}"
    "${out}/${package}_${version}_${architecture}.deb")
endfunction()

# The gzip of a file, as Debian packages hold manual pages and changelogs;
# a failure stops the release.
function(compress from to)
  execute_process(COMMAND gzip -9nc "${from}" OUTPUT_FILE "${to}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("gzip could not compress ${from} (${status})")
  endif()
endfunction()

# The machine-readable copyright file of a package, its comment given.
function(write_copyright file comment)
  set(source "${CPACK_SEGMENT_INTERSECTION_SOURCE}")
  string(STRIP "${comment}" comment)
  string(REPLACE "\n" "\n " comment "${comment}")
  configure_file("${source_dir}/cmake/debian/copyright.in" "${file}" @ONLY)
endfunction()

# The package of the program, from its installed tree.
function(make_deb installed architecture libraries)
  set(package "${name}")
  set(root "${staging}/deb-${architecture}")
  file(REMOVE_RECURSE "${root}")
  set(doc "${root}/usr/share/doc/${package}")
  file(MAKE_DIRECTORY "${root}/DEBIAN" "${root}/usr/bin" "${root}/usr/share/man/man1" "${doc}"
    "${root}/usr/share/lintian/overrides")
  file(COPY "${installed}/bin/${name}" DESTINATION "${root}/usr/bin")
  compress("${installed}/share/man/man1/${name}.1" "${root}/usr/share/man/man1/${name}.1.gz")
  write_copyright("${doc}/copyright" "
The program in /usr/bin is linked statically and so also holds
parts of the GNU C Library (LGPL-2.1+) and of GCC's C++ and runtime
libraries (GPL-3+ with the GCC Runtime Library Exception 3.1). Their
complete notices and licences are the copyright files in
/usr/share/doc/segment-intersection/third-party/, and THIRD-PARTY.md there
says what each is; the package's Built-Using field names their sources.")
  # The documentation as the archives hold it, the notices with it, so
  # that the README's links lead to its pages here too.
  file(COPY "${installed}/share/doc/${name}/" DESTINATION "${doc}")
  configure_file("${source_dir}/cmake/debian/lintian-overrides"
    "${root}/usr/share/lintian/overrides/${package}" COPYONLY)
  built_using(built_using "${libraries}")
  build_deb("${root}" "${package}" "${architecture}"
    "Built-Using: ${built_using}\nSection: math\n"
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 segment-intersection carries fixed pairs of line segments, decides
 for each pair whether the two segments intersect, and writes a report of
 each pair, with a verdict in Korean (code page 949), to standard output.
 The decision is an orientation test on doubles with exact comparisons.
${needs_paragraph}")
endfunction()

# The package a developer builds against: the static libraries, their
# headers, the CMake package and the pkg-config modules, installed from the
# platform's tree with the prefix /usr, with the copyright and notices of
# the program's package.
function(make_dev_deb tree architecture libraries)
  set(package "lib${name}-dev")
  set(root "${staging}/dev-${architecture}")
  file(REMOVE_RECURSE "${root}")
  run("${CMAKE_COMMAND}" --install "${tree}" --component development --prefix "${root}/usr")
  set(doc "${root}/usr/share/doc/${package}")
  file(MAKE_DIRECTORY "${root}/DEBIAN" "${doc}")
  write_copyright("${doc}/copyright" "
The static libraries in /usr/lib hold this project's code alone. A program
linked with them and statically with the C and C++ runtimes, as the
segment-intersection package's program is, also holds parts of the GNU C
Library (LGPL-2.1+) and of GCC's C++ and runtime libraries (GPL-3+ with the
GCC Runtime Library Exception 3.1): their complete notices and licences are
the copyright files in /usr/share/doc/libsegment-intersection-dev/third-party/,
and THIRD-PARTY.md there says what each is.")
  configure_file("${source_dir}/THIRD-PARTY.md" "${doc}/THIRD-PARTY.md" COPYONLY)
  add_notices("${doc}" "${libraries}")
  build_deb("${root}" "${package}" "${architecture}" "Section: libdevel\n"
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (development files)
 The static libraries of segment-intersection, their headers in
 /usr/include/segment-intersection, a CMake package for
 find_package(segment-intersection) and pkg-config modules: an orientation
 test on doubles with exact comparisons, the two-sided straddle rule, a
 certificate of when their rounded answers are exact geometry's, and exact
 answers for every finite double in every rounding mode.
${needs_paragraph}")
endfunction()

# The package of the Python module, for the one interpreter and the one
# platform it is built for: installed from the tree with the prefix /usr,
# where the module goes into Debian's python3 path; it depends on what
# dpkg-shlibdeps finds it linked with, on that interpreter and on numpy.
function(make_python_deb tree architecture libraries)
  set(package "python3-${name}")
  set(root "${staging}/python-${architecture}")
  file(REMOVE_RECURSE "${root}")
  run("${CMAKE_COMMAND}" --install "${tree}" --component python --prefix "${root}/usr" --strip)
  file(GLOB module "${root}/usr/lib/python3/dist-packages/*.so")
  if(NOT module)
    fail("${tree} installs no Python module")
  endif()
  # dpkg-shlibdeps reads the package's name from a control file of a source
  # package, which it needs only to exist.
  set(source "${staging}/python-source")
  file(REMOVE_RECURSE "${source}")
  file(WRITE "${source}/debian/control" "Source: ${name}\n\nPackage: ${package}\nArchitecture: any\n")
  execute_process(COMMAND dpkg-shlibdeps -O "-e${module}" WORKING_DIRECTORY "${source}"
    OUTPUT_VARIABLE shlibs RESULT_VARIABLE status ERROR_VARIABLE why
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=(.+)$")
    fail("dpkg-shlibdeps (Debian: dpkg-dev) cannot say what the module needs: ${why}")
  endif()
  set(shared_libraries "${CMAKE_MATCH_1}")
  math(EXPR next_minor "${python_version_minor} + 1")
  set(doc "${root}/usr/share/doc/${package}")
  file(MAKE_DIRECTORY "${root}/DEBIAN" "${doc}")
  write_copyright("${doc}/copyright" "
The Python module in /usr/lib/python3/dist-packages also holds code of
pybind11's headers (BSD-3-Clause), of Python's (PSF-2.0) and of GCC's C++
and runtime libraries and the GNU C Library that a shared object is linked
with (GPL-3+ with the GCC Runtime Library Exception 3.1, LGPL-2.1+). Their
complete notices and licences are the copyright files in
/usr/share/doc/python3-segment-intersection/third-party/, and THIRD-PARTY.md
there says what each is.")
  configure_file("${source_dir}/THIRD-PARTY.md" "${doc}/THIRD-PARTY.md" COPYONLY)
  add_notices("${doc}" "${libraries}")
  build_deb("${root}" "${package}" "${architecture}"
    "Depends: ${shared_libraries}, python3 (>= ${python_version}~), python3 (<< ${python_version_major}.${next_minor}), python3-numpy\nSection: python\n"
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (Python module)
 The Python module segment_intersection: over numpy arrays of segments, the
 two-sided straddle rule's verdicts, checked and exact ones, where and how
 pairs meet (kind, point, overlap, correctly rounded), every intersecting
 pair among many segments, and the simplicity of rings and polygons, taken
 as arrays or as shapely geometries.
")
endfunction()

# ---- Each platform's archive and package ----

set(record_platforms "")
set(python_package "")
set(platform_build_packages "")
set(deb_architectures "")
foreach(tree IN LISTS CPACK_SEGMENT_INTERSECTION_TREES)
  include("${tree}/release-platform.cmake")
  if(NOT platform_system)
    fail("${tree} is built for no platform of cmake/platforms.json")
  endif()
  message(NOTICE "release: ${platform_name}: archiving")
  set(root "${name}-${version}-${platform_system}")
  set(dir "${staging}/${platform_system}")
  run("${CMAKE_COMMAND}" --install "${tree}" --component program --prefix "${dir}/${root}" --strip)
  file(GLOB_RECURSE readme "${dir}/${root}/*/README.md")
  get_filename_component(doc "${readme}" DIRECTORY)
  library_packages(libraries "${platform_cxx_compiler}" "${platform_system}")
  add_notices("${doc}" "${libraries}")
  normalise("${dir}")
  if(platform_format STREQUAL "zip")
    make_zip("${dir}" "${root}" "${out}/${root}.zip")
  else()
    make_tar_gz("${dir}" "${root}" "${out}/${root}.tar.gz")
  endif()
  # What the platform's programs need of the machine, said in its packages.
  set(needs_paragraph "")
  if(platform_needs)
    set(needs_paragraph " .\n This build needs ${platform_needs}.\n")
  endif()
  if(platform_debian_architecture)
    make_deb("${dir}/${root}" "${platform_debian_architecture}" "${libraries}")
    make_dev_deb("${tree}" "${platform_debian_architecture}" "${libraries}")
  endif()
  # The Python module, where the platform's tree has built it: only this
  # machine's own (it is not built for the cross platforms).
  unset(python_version)
  include("${tree}/release-python.cmake" OPTIONAL)
  if(DEFINED python_version AND platform_debian_architecture)
    string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" matched "${python_version}")
    if(NOT matched)
      fail("${tree} gives no Python version: '${python_version}'")
    endif()
    set(python_version_major "${CMAKE_MATCH_1}")
    set(python_version_minor "${CMAKE_MATCH_2}")
    set(module_libraries ${libraries})
    foreach(header IN LISTS python_headers)
      owner_of(package "${header}")
      list(APPEND module_libraries "${package}")
    endforeach()
    list(REMOVE_DUPLICATES module_libraries)
    make_python_deb("${tree}" "${platform_debian_architecture}" "${module_libraries}")
    list(APPEND platform_build_packages ${module_libraries})
    set(python_package "python3-${name}")
  endif()
  build_packages(packages "${platform_cxx_compiler}" "${platform_strip}" "${libraries}")
  list(APPEND platform_build_packages ${packages})
  get_filename_component(compiler_name "${platform_cxx_compiler}" NAME)
  string(APPEND record_platforms "X-Platform-${platform_name}: ${platform_system}, ${compiler_name}\n")
  if(platform_debian_architecture)
    list(APPEND deb_architectures "${platform_debian_architecture}")
  endif()
endforeach()

# ---- The source archive ----

# Made here rather than by git archive, in the same way from a checkout and
# from a tree unpacked from an earlier source archive, so that a release made
# from its own source archive, without git, is the same bytes: the files of
# the commit (git's list, or the archive's own), cmake/commit.txt filled in,
# and the list of the files with their checksums, by which the unpacked tree
# knows it holds what the commit does.
message(NOTICE "release: the source archive")
set(root "${name}-${version}")
set(source_stage "${staging}/source")
if(release_FROM STREQUAL "git")
  output_of(tracked ${COMMIT_GIT} -C "${source_dir}" -c core.quotepath=off ls-files)
  string(REPLACE "\n" ";" source_files "${tracked}")
else()
  file(STRINGS "${source_dir}/${SOURCE_FILES_LIST}" lines)
  set(source_files "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+  (.+)$")
      list(APPEND source_files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
list(REMOVE_ITEM source_files "${SOURCE_FILES_LIST}")
list(SORT source_files)
foreach(file IN LISTS source_files)
  # Executable or not, as the tree has it; normalise() fixes the rest of the
  # mode.
  get_filename_component(parent "${source_stage}/${root}/${file}" DIRECTORY)
  file(COPY "${source_dir}/${file}" DESTINATION "${parent}")
endforeach()
file(WRITE "${source_stage}/${root}/cmake/commit.txt" "${commit} ${epoch} ${release_DESCRIBE}\n")
set(listing "")
foreach(file IN LISTS source_files)
  file(SHA256 "${source_stage}/${root}/${file}" sum)
  string(APPEND listing "${sum}  ${file}\n")
endforeach()
file(WRITE "${source_stage}/${root}/${SOURCE_FILES_LIST}" "${listing}")
normalise("${source_stage}")
make_tar_gz("${source_stage}" "${root}" "${out}/${root}.tar.gz")

# ---- The build record: a Debian .buildinfo ----

# Every package that took part: those of the tools that made the release
# and of each platform's compiler, its programs and the libraries it links
# in, and every package they depend on, as installed here.
output_of(installed_list dpkg-query --show
  "--showformat=\${binary:Package}\t\${Version}\t\${Depends}, \${Pre-Depends}\t\${Provides}\n")
string(REPLACE "\n" ";" installed_lines "${installed_list}")
set(known "")
foreach(line IN LISTS installed_lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 4)
    continue()
  endif()
  list(GET fields 0 package)
  list(GET fields 1 package_version)
  list(GET fields 2 depends)
  list(GET fields 3 provides)
  string(REGEX REPLACE ":.*$" "" plain "${package}")
  list(APPEND known "${plain}")
  set("version_of_${plain}" "${package} (= ${package_version})")
  set("depends_of_${plain}" "${depends}")
  string(REPLACE "," ";" provided "${provides}")
  foreach(virtual IN LISTS provided)
    string(STRIP "${virtual}" virtual)
    string(REGEX REPLACE "[ (].*$" "" virtual "${virtual}")
    if(virtual AND NOT DEFINED "provider_of_${virtual}")
      set("provider_of_${virtual}" "${plain}")
    endif()
  endforeach()
endforeach()
set(tools "")
foreach(tool cmake ninja tar gzip zip dpkg-deb)
  find_program(tool_path_${tool} ${tool})
  if(NOT tool_path_${tool})
    fail("cannot find ${tool}, which makes the release")
  endif()
  owner_of(package "${tool_path_${tool}}")
  list(APPEND tools "${package}")
endforeach()
set(pending ${tools} ${platform_build_packages})
set(took_part "")
while(pending)
  list(POP_FRONT pending package)
  string(REGEX REPLACE ":.*$" "" package "${package}")
  if(NOT DEFINED "version_of_${package}" AND DEFINED "provider_of_${package}")
    set(package "${provider_of_${package}}")
  endif()
  if(NOT DEFINED "version_of_${package}" OR package IN_LIST took_part)
    continue()
  endif()
  list(APPEND took_part "${package}")
  string(REPLACE "," ";" groups "${depends_of_${package}}")
  foreach(group IN LISTS groups)
    # Of alternatives, the first one installed.
    string(REPLACE "|" ";" alternatives "${group}")
    foreach(alternative IN LISTS alternatives)
      string(STRIP "${alternative}" alternative)
      string(REGEX REPLACE "[ (].*$" "" alternative "${alternative}")
      string(REGEX REPLACE ":.*$" "" alternative "${alternative}")
      if(alternative AND (DEFINED "version_of_${alternative}" OR
                          DEFINED "provider_of_${alternative}"))
        list(APPEND pending "${alternative}")
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
list(SORT took_part)
set(build_depends "")
foreach(package IN LISTS took_part)
  list(APPEND build_depends " ${version_of_${package}}")
endforeach()
list(JOIN build_depends ",\n" build_depends)
output_of(build_architecture dpkg --print-architecture)
file(GLOB made RELATIVE "${out}" "${out}/*")
list(SORT made)
set(checksums "")
foreach(file IN LISTS made)
  file(SHA256 "${out}/${file}" sum)
  file(SIZE "${out}/${file}" bytes)
  string(APPEND checksums " ${sum} ${bytes} ${file}\n")
endforeach()
list(REMOVE_DUPLICATES deb_architectures)
list(JOIN deb_architectures " " architectures)
set(python_binary "")
if(python_package)
  set(python_binary " ${python_package}")
endif()
string(TIMESTAMP build_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${out}/${name}_${version}.buildinfo"
  "Format: 1.0\n"
  "Source: ${name}\n"
  "Binary: ${name} lib${name}-dev${python_binary}\n"
  "Architecture: source ${architectures}\n"
  "Version: ${version}\n"
  "Checksums-Sha256:\n${checksums}"
  "Build-Origin: Debian\n"
  "Build-Architecture: ${build_architecture}\n"
  "Build-Date: ${build_date}\n"
  "Installed-Build-Depends:\n${build_depends}\n"
  "Environment:\n"
  " LC_ALL=\"C\"\n"
  " SOURCE_DATE_EPOCH=\"${epoch}\"\n"
  " TZ=\"UTC\"\n"
  "X-Commit: ${commit}\n"
  "${record_platforms}")

file(GLOB made RELATIVE "${out}" "${out}/*")
list(SORT made)
set(sums "")
foreach(file IN LISTS made)
  file(SHA256 "${out}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${out}/SHA256SUMS" "${sums}")

# The release takes the release folder's place: one rename within a file
# system; across file systems a copy, after which the staging is removed.
file(REMOVE_RECURSE "${release_dir}")
get_filename_component(parent "${release_dir}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(RENAME "${out}" "${release_dir}" RESULT moved)
if(NOT moved STREQUAL "0")
  file(COPY "${out}/" DESTINATION "${release_dir}")
endif()
file(REMOVE_RECURSE "${staging}")
list(LENGTH made count)
message(NOTICE "release: made ${count} files and their checksums in ${release_dir}, "
  "version ${version}, from ${commit}")
