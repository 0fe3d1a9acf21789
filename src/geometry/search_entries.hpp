// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the search's grid looks like, and each of its methods on its own,
// for the library's tests: defined in search.cpp. Not exported: a test
// that uses it links the static library.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection::search_entries {

// The grid the search would build for the finite segments: its cells
// across and down, and the entries it holds, one for each cell a segment's
// box reaches; all zero where the search tries every pair instead.
struct GridShape {
  int across;
  int down;
  std::size_t entries;
};

GridShape grid_shape(const Segment* segments, std::size_t count);

// The searches that stop at the first pair, by the method given: the
// grid, the sweep that keeps the order along the line, or the sweep of
// spans, which keeps none, whichever the search would choose.
enum class Method : unsigned char { grid, sweep, spans };

FoundPair find_intersecting_pair(const Segment* segments, std::size_t count, Method method);

bool is_simple_ring(const Point* vertices, std::size_t count, RepeatedVertices repeated,
                    Method method);

// Every pair, in the order for_each_intersecting_pair() reports them, and
// those of the edges of a polyline or ring as
// for_each_intersecting_edge_pair() does, by the method given.
std::vector<std::pair<std::size_t, std::size_t>> every_pair(const Segment* segments,
                                                            std::size_t count, Method method);

std::vector<std::pair<std::size_t, std::size_t>> every_edge_pair(const Point* vertices,
                                                                 std::size_t count, bool closed,
                                                                 Method method);

// Whether the search sweeps these segments.
bool chooses_the_sweep(const Segment* segments, std::size_t count);

// Whether the search that stops at the first pair, or the search for every
// pair, sweeps these segments without placing their boxes: only where it
// would choose the sweep.
bool sweeps_at_once(const Segment* segments, std::size_t count, bool every_pair);

}  // namespace segment_intersection::search_entries
