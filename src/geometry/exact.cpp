// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <segment-intersection/segment.hpp>

#include "geometry/exact_stages.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"

namespace geometry {

namespace {

// The stages after the filter, out of line: most calls never need them.
int side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                           const rule::Terms& t);

// The exact sign of the cross product of three points: each stage in turn,
// the first that decides; stages::kNotFinite for a NaN or an infinity.
inline int exact_side(const Point& start, const Point& end, const Point& point) {
  const rule::Terms t = rule::terms(start, end, point);
  const int side = stages::filtered_side(t);
  if (side != stages::kUndecided) {
    return side;
  }
  const int short_differences = stages::side_from_short_differences(start, end, point, t);
  if (short_differences != stages::kUndecided) {
    return short_differences;
  }
  return side_beyond_the_filter(start, end, point, t);
}

int side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                           const rule::Terms& t) {
  return stages::side_beyond_the_filter(start, end, point, t);
}

}  // namespace

int exact_orientation(const Point& start, const Point& end, const Point& point) {
  const int side = exact_side(start, end, point);
  if (side == stages::kNotFinite) {
    return orientation(start, end, point);
  }
  if (side != 0) {
    return side;
  }
  return stages::exact_place(start, end, point);
}

bool exact_segments_intersect(const Segment& l1, const Segment& l2) {
  const int s1 = exact_side(l1.p1, l1.p2, l2.p1);
  const int s2 = exact_side(l1.p1, l1.p2, l2.p2);
  if (s1 == stages::kNotFinite || s2 == stages::kNotFinite) {
    return segments_intersect(l1, l2);
  }
  // Both endpoints strictly on one side of l1's line.
  if (s1 * s2 > 0) {
    return false;
  }
  if (s1 == 0 && s2 == 0) {
    // All four points on one line, l1 having a length: the segments meet
    // when their extents do. Against a segment of zero length every point
    // has a cross product of zero, so l1's point must lie on l2's line too.
    if (!has_zero_length(l1)) {
      return stages::boxes_overlap(l1, l2);
    }
    const int on_line = exact_side(l2.p1, l2.p2, l1.p1);
    return on_line == 0 && stages::boxes_overlap(l1, l2);
  }
  const int s3 = exact_side(l2.p1, l2.p2, l1.p1);
  const int s4 = exact_side(l2.p1, l2.p2, l1.p2);
  return s3 * s4 <= 0;
}

}  // namespace geometry
