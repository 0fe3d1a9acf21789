// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The records find-intersections prints, as CSV (its first line naming the
// columns) or JSON Lines, written whole: a write that fails leaves no part
// of a record behind where the output can be cut back (a file), and says
// why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <segment-intersection/intersection.hpp>

#include "options.hpp"
#include "reading.hpp"

namespace find_intersections {

struct Output {
  int fd;
  Format format;
  std::string buffer;  // whole records not yet written
  int error;           // errno of the write that failed, or 0
};

Output output_to(int fd, Format format);

// One edge of a pair, as the records name it.
struct EdgeAt {
  const Label* label;
  std::size_t edge;
};

// The first line of CSV, for pairs or for simplicity.
void write_pair_header(Output& out);
void write_simplicity_header(Output& out);

// A pair of edges that meet, and how.
void write_pair(Output& out, const Data& data, const EdgeAt& a, const EdgeAt& b,
                const segment_intersection::Intersection& how);

// A ring's simplicity (`ring` its index), or a polygon's (`ring` -1), with
// the first pair of edges that meet where it is not simple.
struct Simplicity {
  const Label* label;
  long ring;
  bool simple;
  long ring_a;
  std::size_t edge_a;
  long ring_b;
  std::size_t edge_b;
  segment_intersection::Intersection how;
};

void write_simplicity(Output& out, const Data& data, const Simplicity& s);

// Writes what is held; false, with the cause in `error`, when a write fails.
bool flush(Output& out);

// The name of a kind of meeting, as --kinds and the records name it.
const char* kind_name(const segment_intersection::Intersection& how);

}  // namespace find_intersections
