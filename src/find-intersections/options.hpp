// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the command line asks of find-intersections.
#pragma once

#include <string>
#include <vector>

namespace find_intersections {

enum class Format { csv, json_lines };

// Which pairs of edges to print, by the features they belong to.
enum class Features { any, within_one, between_two };

struct Options {
  std::vector<std::string> files;   // "-" for standard input
  std::vector<std::string> layers;  // the layers to read; all when empty
  unsigned kinds;                   // the search's kinds (search.hpp)
  Features features;
  bool simplicity;      // each ring's and polygon's simplicity instead of pairs
  bool strict_repeats;  // a repeated vertex as the end of an edge of zero length
  Format format;
  bool quiet;
  bool help;
  bool version;
};

// The options given, or, on a mistake, false with what it is in `error`.
bool parse(int argc, const char* const* argv, Options& options, std::string& error);

// The text --help prints.
std::string help_text();

}  // namespace find_intersections
