// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"
#include "geometry/segment.hpp"

namespace geometry {

namespace {

// Where a point collinear with the segment lies along it: -1 behind the
// start, 0 on the closed segment, +1 beyond the end. (dx1, dy1) is the
// segment's direction, (dx2, dy2) the point seen from the start.
int position_along_line(double dx1, double dy1, double dx2, double dy2) {
  // A component product below zero means the point is behind the start; a
  // zero product says nothing, which is why both components are asked.
  if (dx2 * dx1 < 0 || dy2 * dy1 < 0) {
    return -1;
  }
  const double squared_length = dx1 * dx1 + dy1 * dy1;
  const double squared_distance = dx2 * dx2 + dy2 * dy2;
  if (squared_length < squared_distance) {
    return +1;
  }
  return 0;
}

}  // namespace

int orientation(const Point& start, const Point& end, const Point& point) {
  const double dx1 = end.x - start.x;
  const double dy1 = end.y - start.y;
  const double dx2 = point.x - start.x;
  const double dy2 = point.y - start.y;

  // The cross terms are compared, not subtracted: no a * b - c is left for
  // a compiler to fuse into one multiply-add.
  const double a = dx2 * dy1;
  const double b = dy2 * dx1;
  if (a > b) {
    return +1;
  }
  if (a < b) {
    return -1;
  }
  return position_along_line(dx1, dy1, dx2, dy2);
}

}  // namespace geometry
