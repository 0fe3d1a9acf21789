// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The batch forms on a path chosen by the caller, for the library's tests,
// which compare every path with the one-pair answers: defined in batch.cpp,
// compiled as the library compiles it. Not exported: a test that uses them
// links the static library.
#pragma once

#include <cstddef>

#include <segment-intersection/segment.hpp>

namespace segment_intersection::batch_entries {

// One pair at a time; two lanes, the baseline's vectors of doubles (SSE2,
// AdvSIMD, VSX); four lanes, AVX2's, on x86-64.
enum class Path { one_pair_at_a_time, two_lanes, four_lanes };

// Whether this build and this CPU have the path.
bool available(Path path);

// The batch forms on the path, which must be available.
void segments_intersect(Path path, const Segment* first, const Segment* second, std::size_t count,
                        bool* out);
void checked_segments_intersect(Path path, const Segment* first, const Segment* second,
                                std::size_t count, CheckedIntersection* out);
void exact_segments_intersect(Path path, const Segment* first, const Segment* second,
                              std::size_t count, bool* out);
void exact_side(Path path, const Segment* segments, const Point* points, std::size_t count,
                int* out);

}  // namespace segment_intersection::batch_entries
