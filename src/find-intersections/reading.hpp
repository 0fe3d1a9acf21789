// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The lines and polygon rings of vector data, read with GDAL, as chains of
// vertices for the search, each labelled by its place in the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "options.hpp"
#include "progress.hpp"

namespace find_intersections {

// Where a chain lies in the data: its layer (an index into the layers'
// names), its feature's id, its part (of a multi-geometry), and its ring
// (0 the exterior, then the holes; -1 for a line).
struct Label {
  std::size_t layer;
  std::int64_t feature;
  std::size_t part;
  long ring;
};

// A chain's vertices, the `count` from `first` on.
struct Span {
  std::size_t first;
  std::size_t count;
  bool closed;
};

// A polygon: its rings, the `rings` chains from `first_chain` on.
struct PolygonSpan {
  std::size_t first_chain;
  std::size_t rings;
};

struct Data {
  std::vector<std::string> layers;  // "file:layer" for more than one file
  std::vector<segment_intersection::Point> vertices;
  std::vector<Span> chains;
  std::vector<Label> labels;  // of each chain
  std::vector<PolygonSpan> polygons;
  std::size_t features = 0;
  std::size_t left_out = 0;  // features without edges to take
};

// Reads the file's layers (those the options name, or all) into `data`;
// false, with the file's name and GDAL's reason in `error`, when it cannot.
bool read_file(const std::string& file, const Options& options, bool name_the_file, Data& data,
               Progress& progress, std::string& error);

}  // namespace find_intersections
