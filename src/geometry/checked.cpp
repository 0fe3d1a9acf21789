// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <segment-intersection/segment.hpp>

#include "geometry/exact_stages.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"

namespace geometry {

namespace {

inline CheckedOrientation checked(const Point& start, const Point& end, const Point& point) {
  // The rule's own terms, formed once: the value is the rule's, and the
  // certificate reads the same doubles.
  const rule::Terms t = rule::terms(start, end, point);
  const int value = rule::answer(t);
  const int side = stages::filtered_side(t);
  if (side == stages::kUndecided) {
    // Equal or nearly equal cross terms say nothing, but for a point equal
    // to the end, which the rule puts on the segment whatever the products
    // round to, as long as no difference overflowed.
    return {value, same_point(point, end) && stages::differences_in_range(t)};
  }
  if (side != 0) {
    // The filter's side is that of a - b, which the rule compared.
    return {value, true};
  }
  // Exactly on the line: where along it is known by comparisons alone.
  return {value, value == stages::exact_place(start, end, point)};
}

}  // namespace

CheckedOrientation checked_orientation(const Point& start, const Point& end, const Point& point) {
  return checked(start, end, point);
}

CheckedIntersection checked_segments_intersect(const Segment& l1, const Segment& l2) {
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    // Equality of finite doubles is exact.
    return {same_point(l1.p1, l2.p1), stages::finite(l1.p1) && stages::finite(l2.p1)};
  }
  if (l1_is_point || l2_is_point) {
    const Point& point = l1_is_point ? l1.p1 : l2.p1;
    const Segment& segment = l1_is_point ? l2 : l1;
    const CheckedOrientation o = checked(segment.p1, segment.p2, point);
    return {o.value == 0, o.certain};
  }
  const CheckedOrientation s1 = checked(l1.p1, l1.p2, l2.p1);
  const CheckedOrientation s2 = checked(l1.p1, l1.p2, l2.p2);
  if (s1.value * s2.value > 0) {
    return {false, s1.certain && s2.certain};
  }
  const CheckedOrientation s3 = checked(l2.p1, l2.p2, l1.p1);
  const CheckedOrientation s4 = checked(l2.p1, l2.p2, l1.p2);
  return {s3.value * s4.value <= 0, s1.certain && s2.certain && s3.certain && s4.certain};
}

}  // namespace geometry
