// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// How a pair's verdict is made of orientations: the one definition from
// which the rule's verdict, the checked one and the exact one are made,
// each with its own orientation. Internal to each file that includes it.
#pragma once

#include <segment-intersection/segment.hpp>

#include "geometry/points.hpp"

namespace segment_intersection::verdict {
namespace {

// An orientation that is always what it claims to be, as the rule's is the
// rule's and the exact one exact geometry's: its certainty is a constant,
// which the compiler drops from the verdict.
struct Sure {
  int value;
  static constexpr bool certain = true;
};

// Whether the closed segments meet, and whether that is certain, from
// `orient(start, end, point)`, which answers as orientation() does with a
// `value` and a `certain`, and `points_certain(p, q)`, whether comparing two
// points decides exactly. The orientations are asked lazily: two when the
// first segment's side already fails, four otherwise.
//
// The straddle rule cannot see a segment of zero length: against it every
// other point orients +1, so a point lying inside the other segment would
// be missed. Such a segment is its point, and is tested as a point.
template <typename Orient, typename PointsCertain>
inline CheckedIntersection of(const Segment& l1, const Segment& l2, const Orient& orient,
                              const PointsCertain& points_certain) {
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    return {same_point(l1.p1, l2.p1), points_certain(l1.p1, l2.p1)};
  }
  if (l1_is_point || l2_is_point) {
    const Point& point = l1_is_point ? l1.p1 : l2.p1;
    const Segment& segment = l1_is_point ? l2 : l1;
    const auto on = orient(segment.p1, segment.p2, point);
    return {on.value == 0, on.certain};
  }
  // Each side passes when the other segment's endpoints are not both
  // strictly on one side of it (nor both behind it, nor both beyond it,
  // when all four are collinear).
  const auto s1 = orient(l1.p1, l1.p2, l2.p1);
  const auto s2 = orient(l1.p1, l1.p2, l2.p2);
  if (s1.value * s2.value > 0) {
    return {false, s1.certain && s2.certain};
  }
  const auto s3 = orient(l2.p1, l2.p2, l1.p1);
  const auto s4 = orient(l2.p1, l2.p2, l1.p2);
  return {s3.value * s4.value <= 0, s1.certain && s2.certain && s3.certain && s4.certain};
}

// The verdict of orientations that are sure, as the rule's and the exact
// ones are.
template <typename Orient>
inline bool of_sure(const Segment& l1, const Segment& l2, const Orient& orient) {
  return of(
             l1, l2,
             [&](const Point& start, const Point& end, const Point& point) {
               return Sure{orient(start, end, point)};
             },
             [](const Point&, const Point&) { return true; })
      .value;
}

}  // namespace
}  // namespace segment_intersection::verdict
