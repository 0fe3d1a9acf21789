// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the search's grid looks like, for the library's tests, which check
// that its working memory stays within what search.hpp states: defined in
// search.cpp. Not exported: a test that uses it links the static library.
#pragma once

#include <cstddef>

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

}  // namespace segment_intersection::search_entries
