# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Writes again every file or part of a file that is made from one of the
# project's sources of facts, or, with -DMODE=check, fails when one of them
# is not what would be written:
#
#   cmake -P cmake/regenerate.cmake               rewrites them
#   cmake -DMODE=check -P cmake/regenerate.cmake  checks them (a test does)
#
# From cmake/platforms.json: cmake/presets/platforms.json, the presets of the
# cross platforms; the README's table of platforms; the packages each
# workflow needs, in the README and in docs/releases.md; the quick start's
# two lines, each installing its packages and running its workflow. From the program's
# expected output, tests/golden/segment-intersection.stdout: the README's
# output block and the manual page's, the verdict lines turned from code
# page 949 into UTF-8 by iconv. From the report's own constants in
# src/geometry/report/report.cpp: the manual page's list of the verdicts.
# Parts of a file are the lines between "<!-- begin NAME -->" and
# "<!-- end NAME -->", in a manual page between '.\" begin NAME' and
# '.\" end NAME'.

cmake_minimum_required(VERSION 3.25)

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
if(NOT DEFINED MODE)
  set(MODE update)
endif()
if(NOT MODE MATCHES "^(update|check)$")
  message(FATAL_ERROR "MODE: update or check, not '${MODE}'")
endif()
set(stale "")

# ---- Writing or checking ----

function(made_file path text)
  set(file "${root}/${path}")
  set(current "")
  if(EXISTS "${file}")
    file(READ "${file}" current)
  endif()
  if(current STREQUAL text)
    return()
  endif()
  if(MODE STREQUAL "update")
    file(WRITE "${file}" "${text}")
    message(STATUS "rewrote ${path}")
  else()
    set(stale "${stale};${path}" PARENT_SCOPE)
  endif()
endfunction()

function(made_part path name text)
  set(file "${root}/${path}")
  file(READ "${file}" current)
  # Markers a reader of the file does not see: Markdown's comments, or
  # roff's in a manual page.
  if(path MATCHES "\\.1\\.in$")
    set(begin ".\\\" begin ${name}\n")
    set(end ".\\\" end ${name}\n")
  else()
    set(begin "<!-- begin ${name} -->\n")
    set(end "<!-- end ${name} -->\n")
  endif()
  string(FIND "${current}" "${begin}" first)
  string(FIND "${current}" "${end}" last)
  if(first LESS 0 OR last LESS first)
    message(FATAL_ERROR "${path} has no part ${name} between '${begin}' and '${end}'")
  endif()
  string(LENGTH "${begin}" begin_length)
  math(EXPR inside "${first} + ${begin_length}")
  string(SUBSTRING "${current}" 0 ${inside} before)
  string(SUBSTRING "${current}" ${last} -1 after)
  set(stale_before "${stale}")
  made_file("${path}" "${before}${text}${after}")
  if(NOT stale STREQUAL stale_before)
    set(stale "${stale_before};${path} (${name})" PARENT_SCOPE)
  endif()
endfunction()

# ---- The presets of the cross platforms ----

# How a cross platform's programs are run, as the README's table says it.
function(tested_under out_var name)
  platform_get(emulator ${name} emulator)
  if(emulator MATCHES "^qemu-")
    set(${out_var} "under qemu-user" PARENT_SCOPE)
  elseif(emulator STREQUAL "wine64")
    set(${out_var} "under Wine" PARENT_SCOPE)
  else()
    set(${out_var} "under Wine, 32-bit prefix" PARENT_SCOPE)
  endif()
endfunction()

function(preset_description out_var name)
  platform_get(cpu ${name} cpu)
  platform_get(triplet ${name} triplet)
  tested_under(tests ${name})
  if(triplet MATCHES "mingw")
    set(${out_var} "Windows on ${cpu}, built with MinGW-w64, tested ${tests}" PARENT_SCOPE)
  else()
    set(${out_var} "Linux on ${cpu}, tested ${tests}" PARENT_SCOPE)
  endif()
endfunction()

function(presets_text out_var)
  cross_platforms(cross)
  set(configure "")
  set(build "")
  set(test "")
  set(workflow "")
  foreach(name IN LISTS cross)
    platform_get(triplet ${name} triplet)
    preset_description(description ${name})
    list(APPEND configure "    {
      \"name\": \"${name}\",
      \"inherits\": \"cross\",
      \"displayName\": \"${description}\",
      \"cacheVariables\": {
        \"SEGMENT_INTERSECTION_TRIPLET\": \"${triplet}\"
      }
    }")
    list(APPEND build "    {\"name\": \"${name}\", \"configurePreset\": \"${name}\"}")
    list(APPEND test
      "    {\"name\": \"${name}\", \"inherits\": \"tests\", \"configurePreset\": \"${name}\"}")
    list(APPEND workflow "    {
      \"name\": \"${name}\",
      \"steps\": [
        {\"type\": \"configure\", \"name\": \"${name}\"},
        {\"type\": \"build\", \"name\": \"${name}\"},
        {\"type\": \"test\", \"name\": \"${name}\"}
      ]
    }")
  endforeach()
  list(JOIN configure ",\n" configure)
  list(JOIN build ",\n" build)
  list(JOIN test ",\n" test)
  list(JOIN workflow ",\n" workflow)
  set(${out_var} "{
  \"version\": 6,
  \"include\": [\"base.json\"],
  \"configurePresets\": [
${configure}
  ],
  \"buildPresets\": [
${build}
  ],
  \"testPresets\": [
${test}
  ],
  \"workflowPresets\": [
${workflow}
  ]
}
" PARENT_SCOPE)
endfunction()

# ---- The README's table of platforms ----

function(platform_table_text out_var)
  platform_names(names)
  set(rows "| Compiler | CPU | Operating system | Tests run | Preset |\n|---|---|---|---|---|\n")
  foreach(name IN LISTS names)
    platform_get(compiler ${name} compiler)
    platform_get(cpu ${name} cpu)
    platform_get(system ${name} system)
    platform_get(tests ${name} tests)
    platform_get(emulator ${name} emulator)
    platform_get(presets ${name} presets)
    if(emulator)
      set(presets "${name}")
      tested_under(tests ${name})
    endif()
    if(presets)
      list(TRANSFORM presets PREPEND "`")
      list(TRANSFORM presets APPEND "`")
      list(JOIN presets ", " presets)
    else()
      set(presets "none")
    endif()
    string(APPEND rows "| ${compiler} | ${cpu} | ${system} | ${tests} | ${presets} |\n")
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

# ---- The packages each workflow needs ----

function(release_packages_text out_var)
  workflow_names(workflows)
  list(GET workflows -1 release)
  workflow_packages(packages "${release}")
  platform_packages(each_platform)
  list(APPEND packages ${each_platform})
  list(REMOVE_DUPLICATES packages)
  # Lines of at most 80 characters, continued with a backslash.
  set(lines "apt-get install")
  set(line "apt-get install")
  foreach(package IN LISTS packages)
    string(LENGTH "${line} ${package} \\" length)
    if(length GREATER 80)
      string(APPEND lines " \\\n ")
      set(line " ")
    endif()
    string(APPEND lines " ${package}")
    string(APPEND line " ${package}")
  endforeach()
  set(${out_var} "```sh
dpkg --add-architecture i386 && apt-get update
${lines}
```
" PARENT_SCOPE)
endfunction()

# The quick start's line of a workflow, as a Debian 12 user types it: the
# packages the program needs and the workflow's own, installed, then its
# command. sudo is the word a root without it leaves out.
function(quick_start_text out_var workflow)
  workflow_names(workflows)
  list(GET workflows 0 program)
  workflow_packages(packages "${program}")
  workflow_packages(own "${workflow}")
  list(APPEND packages ${own})
  list(REMOVE_DUPLICATES packages)
  list(JOIN packages " " packages)
  entry_get(command workflows "${workflow}" quick_start)
  set(${out_var} "```sh
sudo apt-get update && sudo apt-get install -y ${packages} && ${command}
```
" PARENT_SCOPE)
endfunction()

function(prerequisites_text out_var)
  workflow_names(workflows)
  cross_platforms(cross)
  set(rows "| To run | Debian packages |\n|---|---|\n")
  foreach(workflow IN LISTS workflows)
    workflow_packages(packages "${workflow}")
    entry_get(each_cross_platform workflows "${workflow}" each_cross_platform)
    if(NOT each_cross_platform)
      list(JOIN packages " " packages)
      string(APPEND rows "| ${workflow} | `${packages}` |\n")
      continue()
    endif()
    foreach(name IN LISTS cross)
      platform_get(platform_packages ${name} packages)
      set(all ${packages} ${platform_packages})
      list(JOIN all " " all)
      string(APPEND rows "| preset ${name} | `${all}` |\n")
    endforeach()
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

# ---- The program's output ----

# The golden file in UTF-8, as iconv turns its code page 949 into it.
function(output_in_utf8 out_var)
  find_program(ICONV iconv)
  if(NOT ICONV)
    message(FATAL_ERROR "iconv is needed to turn the verdict lines from code page 949 into UTF-8")
  endif()
  execute_process(
    COMMAND "${ICONV}" -f CP949 -t UTF-8 "${root}/tests/golden/segment-intersection.stdout"
    OUTPUT_VARIABLE utf8 RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "iconv cannot read the expected output as code page 949")
  endif()
  set(${out_var} "${utf8}" PARENT_SCOPE)
endfunction()

function(output_text out_var)
  output_in_utf8(utf8)
  set(${out_var} "```\n${utf8}```\n" PARENT_SCOPE)
endfunction()

# A temporary file's name, for text read back as bytes or handed to iconv.
function(temporary_file out_var)
  set(temporary "$ENV{TMPDIR}")
  if(NOT temporary)
    set(temporary "$ENV{TEMP}")
  endif()
  if(NOT temporary)
    set(temporary /tmp)
  endif()
  string(RANDOM LENGTH 12 suffix)
  set(${out_var} "${temporary}/segment-intersection-${suffix}.txt" PARENT_SCOPE)
endfunction()

# UTF-8 text as a manual page holds it: as it is, but for each minus as
# \-. (mandoc and groff read UTF-8 pages as they are.)
function(roff_text out_var utf8)
  string(REPLACE "-" "\\-" text "${utf8}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(roff_output_text out_var)
  output_in_utf8(utf8)
  roff_text(text "${utf8}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# ---- The verdicts, as the report writes them ----

# The verdict that src/geometry/report/report.cpp keeps in the constant `name`, as
# code page 949 bytes written with \x escapes, in UTF-8.
function(verdict_in_utf8 out_var name)
  file(READ "${root}/src/geometry/report/report.cpp" report)
  if(NOT report MATCHES "constexpr const char\\* ${name} =([^;]*);")
    message(FATAL_ERROR "src/geometry/report/report.cpp defines no verdict ${name}")
  endif()
  string(REGEX MATCHALL "\"[^\"]*\"" pieces "${CMAKE_MATCH_1}")
  string(JOIN "" literal ${pieces})
  string(REPLACE "\"" "" literal "${literal}")
  # Each \xHH is the byte HH; everything else stands for itself (ASCII).
  set(bytes "")
  while(literal MATCHES "^([^\\\\]*)\\\\x([0-9A-Fa-f][0-9A-Fa-f])(.*)$")
    math(EXPR value "0x${CMAKE_MATCH_2}")
    string(ASCII ${value} byte)
    string(APPEND bytes "${CMAKE_MATCH_1}${byte}")
    set(literal "${CMAKE_MATCH_3}")
  endwhile()
  string(APPEND bytes "${literal}")
  temporary_file(file)
  file(WRITE "${file}" "${bytes}")
  find_program(ICONV iconv)
  execute_process(COMMAND "${ICONV}" -f CP949 -t UTF-8 "${file}"
    OUTPUT_VARIABLE utf8 RESULT_VARIABLE status)
  file(REMOVE "${file}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "iconv cannot read the verdict ${name} as code page 949")
  endif()
  set(${out_var} "${utf8}" PARENT_SCOPE)
endfunction()

# The manual page's entry for a verdict: the sentence as the tag of an
# indented paragraph, which the page follows with its meaning.
function(roff_verdict_text out_var name)
  verdict_in_utf8(utf8 ${name})
  roff_text(text "${utf8}")
  set(${out_var} ".TP\n${text}\n" PARENT_SCOPE)
endfunction()

presets_text(presets)
made_file(cmake/presets/platforms.json "${presets}")
platform_table_text(table)
made_part(README.md platforms "${table}")
prerequisites_text(prerequisites)
made_part(README.md prerequisites "${prerequisites}")
workflow_names(workflows)
set(line 0)
foreach(workflow IN LISTS workflows)
  entry_get(command workflows "${workflow}" quick_start)
  if(command)
    math(EXPR line "${line} + 1")
    quick_start_text(quick_start "${workflow}")
    made_part(README.md "quick start ${line}" "${quick_start}")
  endif()
endforeach()
release_packages_text(release_packages)
made_part(docs/releases.md packages "${release_packages}")
output_text(output)
made_part(README.md output "${output}")
roff_output_text(roff_output)
made_part(docs/segment-intersection.1.in output "${roff_output}")
foreach(verdict kIntersectVerdict kNoIntersectVerdict)
  roff_verdict_text(roff_verdict ${verdict})
  made_part(docs/segment-intersection.1.in "verdict ${verdict}" "${roff_verdict}")
endforeach()

if(stale)
  list(REMOVE_ITEM stale "")
  list(JOIN stale "\n  " stale)
  message(FATAL_ERROR "not as their sources make them:\n  ${stale}\n"
    "Run cmake -P cmake/regenerate.cmake and look at the difference.")
endif()
