// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Where two segments meet, for the library's own callers that may not need
// the crossing point: defined in meet.cpp. Not exported.
#pragma once

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection::meet_internal {

// intersection(), the point of a crossing worked out only when
// `crossing_point` is true, and (0, 0) otherwise.
Intersection intersection_of(const Segment& l1, const Segment& l2, bool crossing_point);

}  // namespace segment_intersection::meet_internal
