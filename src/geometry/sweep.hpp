// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Whether any two of many segments meet, by a sweep: defined in sweep.cpp,
// for the search, which takes it where its grid would try too many pairs.
// Not exported.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace segment_intersection::sweep
