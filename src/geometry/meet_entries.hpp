// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The library's own ways of finding where two segments meet, one at a
// time, for its tests: defined in meet.cpp, compiled as the library
// compiles it. Not exported: a test that uses them links the static
// library.
#pragma once

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection::meet_entries {

// intersection() without its filter: every pair by the exact orientations.
Intersection intersection_by_orientations(const Segment& l1, const Segment& l2);

// The crossing point of two segments that cross at one point inside both,
// in the integers intersection() chooses or, `wide`, in those wide enough
// for any doubles.
Point crossing_point(const Segment& l1, const Segment& l2, bool wide);

}  // namespace segment_intersection::meet_entries
