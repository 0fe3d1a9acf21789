# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Reads cmake/platforms.json, the one list of the platforms the project is
# built and tested on. Included by the toolchain, the release and the
# regeneration script; run as a script, it prints what shell scripts need:
#
#   cmake -DPRINT=packages -P cmake/platforms.cmake
#       every Debian package that some workflow or platform needs, one a line
#   cmake -DPRINT=releases -P cmake/platforms.cmake
#       each platform with a release archive: "triplet format emulator deb",
#       with "-" for no emulator, and deb the Debian architecture of its
#       package or "-" for none

set(platforms_file "${CMAKE_CURRENT_LIST_DIR}/platforms.json")
file(READ "${platforms_file}" platforms_json)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${platforms_file}")
endif()

# The names of the entries of a section ("platforms" or "workflows").
function(entry_names out_var section)
  string(JSON count LENGTH "${platforms_json}" ${section})
  math(EXPR last "${count} - 1")
  set(names "")
  foreach(i RANGE ${last})
    string(JSON name GET "${platforms_json}" ${section} ${i} name)
    list(APPEND names "${name}")
  endforeach()
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# The field of the named entry of a section, empty when it has none; a list
# for a list field, ON or OFF for a boolean.
function(entry_get out_var section name field)
  entry_names(names ${section})
  list(FIND names "${name}" i)
  if(i LESS 0)
    message(FATAL_ERROR "cmake/platforms.json has no entry '${name}' among its ${section}")
  endif()
  string(JSON type ERROR_VARIABLE missing TYPE "${platforms_json}" ${section} ${i} ${field})
  set(value "")
  if(type STREQUAL "ARRAY")
    string(JSON length LENGTH "${platforms_json}" ${section} ${i} ${field})
    math(EXPR last "${length} - 1")
    if(length GREATER 0)
      foreach(j RANGE ${last})
        string(JSON item GET "${platforms_json}" ${section} ${i} ${field} ${j})
        list(APPEND value "${item}")
      endforeach()
    endif()
  elseif(NOT missing)
    string(JSON value GET "${platforms_json}" ${section} ${i} ${field})
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# platform_names(<out>): the names of the platforms, in their order.
function(platform_names out_var)
  entry_names(names platforms)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# platform_get(<out> <name> <field>): a field of the named platform.
function(platform_get out_var name field)
  entry_get(value platforms "${name}" ${field})
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# workflow_names(<out>): what each workflow is, in the order given.
function(workflow_names out_var)
  entry_names(names workflows)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# workflow_packages(<out> <name>): the Debian packages the workflow needs.
function(workflow_packages out_var name)
  entry_get(packages workflows "${name}" packages)
  set(${out_var} "${packages}" PARENT_SCOPE)
endfunction()

# platform_packages(<out>): every Debian package some platform needs, once.
function(platform_packages out_var)
  platform_names(names)
  set(all "")
  foreach(name IN LISTS names)
    platform_get(packages ${name} packages)
    list(APPEND all ${packages})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out_var} "${all}" PARENT_SCOPE)
endfunction()

# platform_of_triplet(<out> <triplet>): the name of the entry for the
# triplet, empty when there is none.
function(platform_of_triplet out_var triplet)
  platform_names(names)
  foreach(name IN LISTS names)
    platform_get(entry_triplet ${name} triplet)
    if(entry_triplet AND entry_triplet STREQUAL triplet)
      set(${out_var} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# platforms_with(<out> <field>): the names of the platforms that have the
# field, in their order.
function(platforms_with out_var field)
  platform_names(names)
  set(found "")
  foreach(name IN LISTS names)
    platform_get(value ${name} ${field})
    if(value)
      list(APPEND found "${name}")
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# cross_platforms(<out>): the platforms that are cross-compiled and run
# under an emulator, each with a preset of its name.
function(cross_platforms out_var)
  platforms_with(cross emulator)
  set(${out_var} "${cross}" PARENT_SCOPE)
endfunction()

# release_platforms(<out>): the platforms with a release archive, those
# with a triplet.
function(release_platforms out_var)
  platforms_with(released triplet)
  set(${out_var} "${released}" PARENT_SCOPE)
endfunction()

# The archive format of a platform: Windows users expect zip.
function(platform_archive_format out_var name)
  platform_get(triplet ${name} triplet)
  if(triplet MATCHES "mingw")
    set(${out_var} zip PARENT_SCOPE)
  else()
    set(${out_var} tar.gz PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED PRINT)
  set(lines "")
  if(PRINT STREQUAL "packages")
    workflow_names(workflows)
    foreach(workflow IN LISTS workflows)
      workflow_packages(packages "${workflow}")
      list(APPEND lines ${packages})
    endforeach()
    platform_packages(packages)
    list(APPEND lines ${packages})
    list(REMOVE_DUPLICATES lines)
  elseif(PRINT STREQUAL "releases")
    release_platforms(released)
    foreach(name IN LISTS released)
      platform_get(triplet ${name} triplet)
      platform_archive_format(format ${name})
      platform_get(emulator ${name} emulator)
      platform_get(deb ${name} debian)
      if(NOT emulator)
        set(emulator -)
      endif()
      if(NOT deb)
        set(deb -)
      endif()
      list(APPEND lines "${triplet} ${format} ${emulator} ${deb}")
    endforeach()
  else()
    message(FATAL_ERROR "PRINT: packages or releases, not '${PRINT}'")
  endif()
  list(JOIN lines "\n" text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
endif()
