// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The exact verdict past its filters, for the batch forms, whose lanes
// have worked the filters out already: defined in exact.cpp where the
// library has lanes. Not exported.
#pragma once

#include <segment-intersection/segment.hpp>

namespace segment_intersection::exact_internal {

// exact_segments_intersect() of a pair whose four filters gave these
// sides, orientation i as bit i (the endpoints of l2 against l1, then those
// of l1 against l2): `filtered`, where the filter decided a strict side,
// and `positive`, where that side is +1.
bool verdict_beyond_the_filters(const Segment& l1, const Segment& l2, unsigned filtered,
                                unsigned positive);

}  // namespace segment_intersection::exact_internal
