// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Whether any two of many segments meet, and which, by sweeps: defined in
// sweep.cpp, for the search, which takes them where its grid would try too
// many pairs.
// Not exported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <segment-intersection/segment.hpp>

namespace segment_intersection::sweep {

// Whether segments i < j, which meet, are left out of the search.
using Excused = bool (*)(const void* context, std::uint32_t i, std::uint32_t j);

struct FoundPair {
  bool found;
  std::uint32_t i;
  std::uint32_t j;
};

// A pair i < j of segments[indices[0]] to segments[indices[count - 1]],
// each finite, that meet by exact geometry and are not excused, or none
// where there is no such pair.
FoundPair any_pair(const Segment* segments, const std::uint32_t* indices, std::size_t count,
                   Excused excused, const void* context);

using IndexPair = std::pair<std::uint32_t, std::uint32_t>;

// How far the sweep of every pair goes before it gives up: the pairs it
// holds, and the crossings it stops at.
struct Limits {
  std::size_t pairs;
  std::size_t crossings;
};

// Appends to `pairs` every pair i < j of those segments that meet by exact
// geometry and are not excused, each at least once (a pair along one line
// may come again), in no order; false as soon as there are more than the
// limits allow.
bool every_pair(const Segment* segments, const std::uint32_t* indices, std::size_t count,
                Excused excused, const void* context, Limits limits, std::vector<IndexPair>& pairs);

}  // namespace segment_intersection::sweep
