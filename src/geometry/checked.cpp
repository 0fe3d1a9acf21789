// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"
// Included second: the arithmetic's conditions first.
#include <cmath>
#include <initializer_list>

#include "geometry/points.hpp"
#include "geometry/segment.hpp"

namespace geometry {

namespace {

// Inside the range, each product of two differences is within a factor
// (1 + u)^3 of the exact cross term, u = 2^-53: one rounding for each
// difference and one for the product. Two computed cross terms a and b of
// one sign then have the exact cross product's sign as their difference
// does when |a - b| > 3u (|a| + |b|); evaluated in doubles, the constant
// 3u + 4u^2 keeps that true after the sum and the product are rounded.
constexpr double kSideBound = 0x1.8000000000001p-52;
// The squared length and the squared distance are each within (1 + u)^4
// of exact: their comparison is exact geometry's when they differ by more
// than 4u + 8u^2 of their sum.
constexpr double kLengthBound = 0x1.0000000000001p-51;

constexpr double kLargestCoordinate = 0x1p510;
constexpr double kSmallestDifference = 0x1p-511;

bool coordinate_in_range(double v) { return std::fabs(v) <= kLargestCoordinate; }

bool difference_in_range(double d) { return d == 0 || std::fabs(d) >= kSmallestDifference; }

bool coordinates_in_range(const Point& start, const Point& end, const Point& point) {
  for (const double v : {start.x, start.y, end.x, end.y, point.x, point.y}) {
    if (!coordinate_in_range(v)) {
      return false;
    }
  }
  return true;
}

bool differences_in_range(double dx1, double dy1, double dx2, double dy2) {
  for (const double d : {dx1, dy1, dx2, dy2}) {
    if (!difference_in_range(d)) {
      return false;
    }
  }
  return true;
}

// Whether the comparison of the two cross terms, which decided the side,
// is exact geometry's. Inside the range a product keeps the sign of the
// exact one, and is zero only when a factor is.
bool side_certain(double a, double b) {
  if ((a > 0 && b < 0) || (a < 0 && b > 0) || (a == 0) != (b == 0)) {
    return true;
  }
  return std::fabs(a - b) > kSideBound * (std::fabs(a) + std::fabs(b));
}

// Whether the place of a collinear point along the line, which the rule
// decided, is exact geometry's, for a point exactly on the line: inside the
// range the behind test is exact, and the comparison of the squared
// lengths when they differ by enough.
bool place_certain(double dx1, double dy1, double dx2, double dy2) {
  if (dx2 * dx1 < 0 || dy2 * dy1 < 0) {
    return true;
  }
  const double squared_length = dx1 * dx1 + dy1 * dy1;
  const double squared_distance = dx2 * dx2 + dy2 * dy2;
  return std::fabs(squared_distance - squared_length) >
         kLengthBound * (squared_distance + squared_length);
}

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

CheckedOrientation checked_orientation(const Point& start, const Point& end, const Point& point) {
  const int value = orientation(start, end, point);
  if (!coordinates_in_range(start, end, point)) {
    return {value, false};
  }
  const double dx1 = end.x - start.x;
  const double dy1 = end.y - start.y;
  const double dx2 = point.x - start.x;
  const double dy2 = point.y - start.y;
  if (!differences_in_range(dx1, dy1, dx2, dy2)) {
    return {value, false};
  }
  const double a = dx2 * dy1;
  const double b = dy2 * dx1;
  if (a != b) {
    return {value, side_certain(a, b)};
  }
  // A point equal to an endpoint is on the segment, whatever the products
  // round to. Otherwise equal cross terms show the point exactly on the
  // line only when both are zero: then a difference is exactly zero.
  if (same_point(point, start) || same_point(point, end)) {
    return {value, true};
  }
  if (a != 0) {
    return {value, false};
  }
  return {value, place_certain(dx1, dy1, dx2, dy2)};
}

CheckedIntersection checked_segments_intersect(const Segment& l1, const Segment& l2) {
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    // Equality of finite doubles is exact.
    return {same_point(l1.p1, l2.p1), finite(l1.p1) && finite(l2.p1)};
  }
  if (l1_is_point || l2_is_point) {
    const Point& point = l1_is_point ? l1.p1 : l2.p1;
    const Segment& segment = l1_is_point ? l2 : l1;
    const CheckedOrientation o = checked_orientation(segment.p1, segment.p2, point);
    return {o.value == 0, o.certain};
  }
  const CheckedOrientation s1 = checked_orientation(l1.p1, l1.p2, l2.p1);
  const CheckedOrientation s2 = checked_orientation(l1.p1, l1.p2, l2.p2);
  if (s1.value * s2.value > 0) {
    return {false, s1.certain && s2.certain};
  }
  const CheckedOrientation s3 = checked_orientation(l2.p1, l2.p2, l1.p1);
  const CheckedOrientation s4 = checked_orientation(l2.p1, l2.p2, l1.p2);
  return {s3.value * s4.value <= 0, s1.certain && s2.certain && s3.certain && s4.certain};
}

}  // namespace geometry
