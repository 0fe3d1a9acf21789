// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The rule's arithmetic, for the library's files that compute with it:
// orientation() is made of these, and the checked and exact answers form
// the same values once and reuse them, so that their `value` is the rule's
// bit for bit. Internal to each file: a file compiled for every rounding
// mode keeps its own copy, which the linker cannot swap for one compiled
// for the default mode alone.
#pragma once

#include "geometry/floating_point_conditions.hpp"

#include <segment-intersection/segment.hpp>

namespace segment_intersection::rule {
namespace {

// The values the rule forms, each a double rounded on its own.
struct Terms {
  double dx1;  // the segment's direction, end - start
  double dy1;
  double dx2;  // the point seen from the start, point - start
  double dy2;
  double a;  // the cross terms dx2 * dy1 and dy2 * dx1
  double b;
};

inline Terms terms(const Point& start, const Point& end, const Point& point) {
  const double dx1 = end.x - start.x;
  const double dy1 = end.y - start.y;
  const double dx2 = point.x - start.x;
  const double dy2 = point.y - start.y;
  // The cross terms are compared, not subtracted: no a * b - c is left for
  // a compiler to fuse into one multiply-add.
  return {dx1, dy1, dx2, dy2, dx2 * dy1, dy2 * dx1};
}

// Where a point collinear with the segment lies along it: -1 behind the
// start, 0 on the closed segment, +1 beyond the end.
inline int position_along_line(const Terms& t) {
  // A component product below zero means the point is behind the start; a
  // zero product says nothing, which is why both components are asked.
  if (t.dx2 * t.dx1 < 0 || t.dy2 * t.dy1 < 0) {
    return -1;
  }
  const double squared_length = t.dx1 * t.dx1 + t.dy1 * t.dy1;
  const double squared_distance = t.dx2 * t.dx2 + t.dy2 * t.dy2;
  if (squared_length < squared_distance) {
    return +1;
  }
  return 0;
}

// The rule's answer from its terms: orientation().
inline int answer(const Terms& t) {
  if (t.a > t.b) {
    return +1;
  }
  if (t.a < t.b) {
    return -1;
  }
  return position_along_line(t);
}

}  // namespace
}  // namespace segment_intersection::rule
