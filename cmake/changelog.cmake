# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Reads CHANGELOG.md, where each version has an entry under a heading
# "## <version> - <YYYY-MM-DD>", or "## <version> - Unreleased" until it is
# released. Included by the top CMakeLists.txt, which refuses to configure a
# version that has no entry, and by the release.

# changelog_entry(<out> <version> <changelog>): the text of the version's
# entry, from the line after its heading to the next heading of its level;
# empty when there is none. The date (or "Unreleased") goes into <out>_DATE.
function(changelog_entry out_var version changelog)
  file(READ "${changelog}" text)
  string(REPLACE "." "\\." pattern "${version}")
  if(NOT text MATCHES "\n## ${pattern} - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]|Unreleased)\n")
    set(${out_var} "" PARENT_SCOPE)
    set(${out_var}_DATE "" PARENT_SCOPE)
    return()
  endif()
  set(date "${CMAKE_MATCH_1}")
  string(FIND "${text}" "\n## ${version} - ${date}\n" at)
  string(LENGTH "\n## ${version} - ${date}\n" heading_length)
  math(EXPR at "${at} + ${heading_length}")
  string(SUBSTRING "${text}" ${at} -1 entry)
  string(FIND "${entry}" "\n## " next)
  if(next GREATER_EQUAL 0)
    string(SUBSTRING "${entry}" 0 ${next} entry)
  endif()
  string(STRIP "${entry}" entry)
  set(${out_var} "${entry}" PARENT_SCOPE)
  set(${out_var}_DATE "${date}" PARENT_SCOPE)
endfunction()
