// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The checked verdict past its filters, for the batch forms, whose lanes
// have found that the filters do not decide the pair: defined in
// checked.cpp. Not exported.
#pragma once

#include <segment-intersection/segment.hpp>

namespace segment_intersection::checked_internal {

// checked_segments_intersect() of a pair whose four filters did not each
// decide a strict side: orientation by orientation.
CheckedIntersection verdict_beyond_the_filters(const Segment& l1, const Segment& l2);

}  // namespace segment_intersection::checked_internal
