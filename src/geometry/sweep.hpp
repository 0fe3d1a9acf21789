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

// The sweep of spans, which keeps no order along the line: cheap where
// few segments' spans in x overlap, and taken first there. How it ended:
// every pair handed on; stopped, where it was asked to stop; or given up,
// where it would try more than `most_tries` pairs of segments whose spans
// in x overlap, which it estimates before it tries any.
enum class Spanned : unsigned char { all, stopped, too_costly };

// A pair as any_pair() gives it, into `found`, none where there is none;
// stopped where it found one.
Spanned any_pair_by_spans(const Segment* segments, const std::uint32_t* indices, std::size_t count,
                          Excused excused, const void* context, std::size_t most_tries,
                          FoundPair& found);

// Appends to `pairs` every pair as every_pair() does, each once, in no
// order; stopped as soon as they are more than `most_pairs`.
Spanned every_pair_by_spans(const Segment* segments, const std::uint32_t* indices,
                            std::size_t count, Excused excused, const void* context,
                            std::size_t most_pairs, std::size_t most_tries,
                            std::vector<IndexPair>& pairs);

}  // namespace segment_intersection::sweep
