// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "options.hpp"

#include <cstring>
#include <string>

#include <segment-intersection/search.hpp>

namespace find_intersections {

namespace {

namespace si = segment_intersection;

// The kinds named in a comma-separated list.
bool kinds_of(const std::string& list, unsigned& kinds, std::string& error) {
  // Starting from zero makes the list replace the default kinds and those of an earlier --kinds,
  // so the last one given wins.
  kinds = 0;
  std::size_t start = 0;
  // The bound is inclusive, so a list that is empty or ends in a comma yields one last empty name,
  // refused as unknown: in "crossing," the comma is at 8, start becomes 9, the list's size, and
  // the name cut there is "".
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    // Spaces are not trimmed, so "crossing, touch" fails on " touch".
    const std::string name =
        list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name == "crossing") {
      kinds |= si::kCrossings;
    } else if (name == "overlap") {
      kinds |= si::kOverlaps;
    } else if (name == "touch") {
      kinds |= si::kTouches;
    } else if (name == "shared-endpoint") {
      kinds |= si::kSharedEndpoints;
    } else if (name == "all") {
      kinds |= si::kEveryKind;
    } else {
      error =
          "unknown kind '" + name + "' (the kinds: crossing, overlap, touch, shared-endpoint, all)";
      return false;
    }
    if (comma == std::string::npos) {
      break;
    }
    start = comma + 1;
  }
  return true;
}

// The value of an option given as "--name=value", or as "--name value"
// or "-n value" in the next argument.
bool value_of(int argc, const char* const* argv, int& i, const std::string& arg,
              const std::string& name, std::string& value, std::string& error) {
  // A value inside the argument wins and leaves i alone. Only the first equals sign splits, so
  // "--layer=a=b" gives "a=b", and "--layer=" gives an empty value without an error here.
  const std::size_t equals = arg.find('=');
  if (equals != std::string::npos) {
    value = arg.substr(equals + 1);
    return true;
  }
  if (i + 1 >= argc) {
    error = "option " + name + " needs a value";
    return false;
  }
  // i is the index of parse's own loop; moving it on keeps the value from being read as an
  // argument again. The value is taken whatever it looks like, so "--layer --quiet" names a layer
  // "--quiet".
  value = argv[++i];
  return true;
}

// Whether arg is the option, alone or with "=value".
bool is(const std::string& arg, const char* long_name, const char* short_name = nullptr) {
  const std::size_t n = std::strlen(long_name);
  // The long name must end the argument or be followed by an equals sign, so "--kindsfoo" is not
  // taken for --kinds. The short name matches only alone: "-kcrossing" and "-k=crossing" both end
  // as unknown options.
  return arg == long_name ||
         (arg.compare(0, n, long_name) == 0 && arg.size() > n && arg[n] == '=') ||
         (short_name != nullptr && arg == short_name);
}

}  // namespace

bool parse(int argc, const char* const* argv, Options& options, std::string& error) {
  // Every field is set anew, so nothing left from an earlier use survives. The values follow the
  // order of the members in Options, and a change there must be matched here.
  options = Options{
      {},    {},   si::kCrossings | si::kOverlaps, Features::any, false, false, Format::csv, false,
      false, false};
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument count as files too; files and options may be mixed until
    // "--".
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
      continue;
    }
    std::string value;
    if (arg == "--") {
      only_files = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--quiet" || arg == "-q") {
      options.quiet = true;
    } else if (arg == "--within") {
      // This shares one field with --between, so the later of the two wins.
      options.features = Features::within_one;
    } else if (arg == "--between") {
      options.features = Features::between_two;
    } else if (arg == "--simplicity") {
      options.simplicity = true;
    } else if (arg == "--strict-repeats") {
      options.strict_repeats = true;
    } else if (is(arg, "--kinds", "-k")) {
      // The short circuit keeps kinds_of from reading a value that was not found; whichever fails
      // has already set the error.
      if (!value_of(argc, argv, i, arg, "--kinds", value, error) ||
          !kinds_of(value, options.kinds, error)) {
        return false;
      }
    } else if (is(arg, "--format", "-f")) {
      if (!value_of(argc, argv, i, arg, "--format", value, error)) {
        return false;
      }
      if (value == "csv") {
        options.format = Format::csv;
      } else if (value == "jsonl") {
        options.format = Format::json_lines;
      } else {
        error = "unknown format '" + value + "' (the formats: csv, jsonl)";
        return false;
      }
    } else if (is(arg, "--layer", "-l")) {
      if (!value_of(argc, argv, i, arg, "--layer", value, error)) {
        return false;
      }
      options.layers.push_back(value);
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // This comes after the loop, so --help and --version need no file, but a mistake elsewhere in
  // the arguments still makes parse fail.
  if (options.files.empty() && !options.help && !options.version) {
    error = "no file to read (give one, or - for standard input)";
    return false;
  }
  return true;
}

std::string help_text() {
  // The text is a raw string, printed just as laid out here. It repeats option names and defaults
  // that parse holds, so the two must be changed together.
  return R"(Usage: find-intersections [OPTION]... FILE...
Reads the lines and polygons of vector data with GDAL (Shapefile, GeoPackage,
GeoJSON, FlatGeobuf, CSV with WKT and the rest GDAL reads; - for standard
input) and prints every pair of their edges that meet, by exact geometry, each
edge labelled by its layer, feature id, part, ring and index; or, with
--simplicity, whether each polygon and each of its rings is simple. Rings are
read as they are stored, closed by a last vertex that repeats the first.

  -k, --kinds=LIST      the kinds of meeting to print, a comma-separated list
                        of crossing, overlap, touch (an endpoint of one edge
                        inside the other), shared-endpoint, or all
                        (default: crossing,overlap)
      --within          only pairs of edges of one feature
      --between         only pairs of edges of two features
      --simplicity      each ring's and polygon's simplicity instead, with the
                        first pair of edges that meet and where
      --strict-repeats  a vertex repeated next to itself ends an edge of zero
                        length (default: taken as one vertex, as GEOS does)
  -f, --format=FORMAT   csv (default; its first line names the columns) or
                        jsonl, one JSON object a line
  -l, --layer=NAME      read only this layer; may be given more than once
  -q, --quiet           no progress line on standard error (there is one only
                        when standard error is a terminal)
  -h, --help            print this help and exit
      --version         print the version and exit

Exit status: 0 when nothing was found, 1 when a pair of edges (or a ring or
polygon that is not simple) was, 2 on an error. Features whose geometry is
empty, not finite or of a type without edges are left out, each said on
standard error.
)";
}

}  // namespace find_intersections
