// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <segment-intersection/segment.hpp>

#include "geometry/checked_internal.hpp"
#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_stages.hpp"
#include "geometry/lanes.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"
#include "geometry/verdict.hpp"

namespace segment_intersection {

namespace {

using stages::Side;

// Where the filter cannot tell the side (the cross terms are equal or
// nearly so, or out of its range), the rule's answer is still certainly
// exact geometry's for a point equal to an endpoint, which the rule puts on
// the segment for any finite coordinates; and where the differences are
// in the range, exact and short (as those of small integers of any scale
// are), which give the exact side at the cost of two integer products.
inline bool certain_where_the_filter_cannot_tell(const Point& start, const Point& end,
                                                 const Point& point, const rule::Terms& t,
                                                 int value) {
  if (same_point(point, end) || same_point(point, start)) {
    return value == 0 && finite(start) && finite(end);
  }
  // Most differences are not short, and that is seen first, from their
  // bits alone.
  if (!stages::all_short(t.dx2, t.dy1, t.dy2, t.dx1) || !stages::differences_in_range(t)) {
    return false;
  }
  const Side side = stages::side_from_short_differences(start, end, point, t);
  if (side == Side::undecided) {
    return false;
  }
  const int exact =
      side == Side::zero ? stages::exact_place(start, end, point) : stages::sign(side);
  return value == exact;
}

inline CheckedOrientation checked(const Point& start, const Point& end, const Point& point) {
  // The rule's own terms, formed once: the value is the rule's, and the
  // certificate reads the same doubles.
  const rule::Terms t = rule::terms(start, end, point);
  const int value = rule::answer(t);
  const Side side = stages::filtered_side(t);
  if (side == Side::undecided) {
    return {value, certain_where_the_filter_cannot_tell(start, end, point, t, value)};
  }
  if (side != Side::zero) {
    // The filter's side is that of a - b, which the rule compared.
    return {value, true};
  }
  // Exactly on the line: where along it is known by comparisons alone.
  return {value, value == stages::exact_place(start, end, point)};
}

}  // namespace

CheckedOrientation checked_orientation(const Point& start, const Point& end,
                                       const Point& point) noexcept {
  return checked(start, end, point);
}

namespace {

// The verdict orientation by orientation. Two points compare exactly when
// both are finite.
CheckedIntersection checked_by_orientations(const Segment& l1, const Segment& l2) {
  return verdict::of(l1, l2, checked,
                     [](const Point& p, const Point& q) { return finite(p) && finite(q); });
}

}  // namespace

namespace checked_internal {

CheckedIntersection verdict_beyond_the_filters(const Segment& l1, const Segment& l2) {
  return checked_by_orientations(l1, l2);
}

}  // namespace checked_internal

CheckedIntersection checked_segments_intersect(const Segment& l1, const Segment& l2) noexcept {
#if defined(SEGMENT_INTERSECTION_LANES)
  // The four orientations' filters at once, on the rule's own terms: where
  // each decides a strict side, that side is the rule's too (a rounded
  // a - b has the sign of a - b), every orientation is certain, and the
  // verdict is the table's.
  const lanes::PairSides sides = lanes::pair_sides(l1, l2);
  if (sides.filtered == 0xFU) {
    return {verdict::kStrictSidesVerdicts[sides.positive], true};
  }
#endif
  return checked_by_orientations(l1, l2);
}

}  // namespace segment_intersection
