// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <segment-intersection/segment.hpp>

#include "geometry/points.hpp"

namespace geometry {

namespace {

bool lies_on(const Point& point, const Segment& segment) {
  return orientation(segment.p1, segment.p2, point) == 0;
}

// The endpoints of `other` are not both strictly on one side of `segment`
// (nor both behind it, nor both beyond it, when all four are collinear).
bool straddles(const Segment& segment, const Segment& other) {
  const int s1 = orientation(segment.p1, segment.p2, other.p1);
  const int s2 = orientation(segment.p1, segment.p2, other.p2);
  return s1 * s2 <= 0;
}

}  // namespace

bool segments_intersect(const Segment& l1, const Segment& l2) {
  // The straddle rule cannot see a zero-length segment: against it every
  // other point orients +1, so a point lying inside the other segment would
  // be missed. Such a segment is its point, and is tested as a point.
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    return same_point(l1.p1, l2.p1);
  }
  if (l1_is_point) {
    return lies_on(l1.p1, l2);
  }
  if (l2_is_point) {
    return lies_on(l2.p1, l1);
  }
  return straddles(l1, l2) && straddles(l2, l1);
}

}  // namespace geometry
