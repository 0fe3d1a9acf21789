// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Exact geometry on doubles: the orientation and the intersection verdict
// worked out in rational arithmetic, with nothing rounded and nothing
// overflowing, whatever the magnitudes. A double converts to a rational
// exactly, so these are the answers the rule would give with real numbers.
#pragma once

#include <gmpxx.h>

#include <cmath>

#include <segment-intersection/segment.hpp>

#include "textbook.hpp"

namespace exact_geometry {

struct Point {
  mpq_class x;
  mpq_class y;
};

inline Point exact(const segment_intersection::Point& p) {
  return {mpq_class(p.x), mpq_class(p.y)};
}

// -1, 0 or +1 as for segment_intersection::orientation(), in exact arithmetic: +1 when
// the point is to the right of the directed segment (y axis up), -1 to the
// left; on the line, -1 behind the start, 0 on the closed segment, +1
// beyond the end. A zero-length segment has every other point beyond it.
inline int orientation(const segment_intersection::Point& start,
                       const segment_intersection::Point& end,
                       const segment_intersection::Point& point) {
  const Point s = exact(start);
  const Point e = exact(end);
  const Point p = exact(point);
  const mpq_class dx1 = e.x - s.x;
  const mpq_class dy1 = e.y - s.y;
  const mpq_class dx2 = p.x - s.x;
  const mpq_class dy2 = p.y - s.y;
  const int side = sgn(mpq_class(dx2 * dy1 - dy2 * dx1));
  if (side != 0) {
    return side;
  }
  if (sgn(mpq_class(dx2 * dx1 + dy2 * dy1)) < 0) {
    return -1;
  }
  return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? +1 : 0;
}

// The sign of the cross product (point - start) x (end - start): +1 right
// of the directed segment, -1 left, 0 on its line (or for zero length).
inline int side(const segment_intersection::Point& start, const segment_intersection::Point& end,
                const segment_intersection::Point& point) {
  const Point s = exact(start);
  const Point e = exact(end);
  const Point p = exact(point);
  return sgn(mpq_class((p.x - s.x) * (e.y - s.y) - (p.y - s.y) * (e.x - s.x)));
}

// Whether each rounded difference is the exact difference of its
// coordinates: (dx1, dy1) of the end from the start, (dx2, dy2) of the point.
inline bool differences_exact(const segment_intersection::Point& start,
                              const segment_intersection::Point& end,
                              const segment_intersection::Point& point, double dx1, double dy1,
                              double dx2, double dy2) {
  const auto exact_difference = [](double x, double y, double d) {
    return std::isfinite(d) && mpq_class(d) == mpq_class(x) - mpq_class(y);
  };
  return exact_difference(end.x, start.x, dx1) && exact_difference(end.y, start.y, dy1) &&
         exact_difference(point.x, start.x, dx2) && exact_difference(point.y, start.y, dy2);
}

// Whether the closed segments share a point, by the textbook test.
inline bool segments_intersect(const segment_intersection::Segment& l1,
                               const segment_intersection::Segment& l2) {
  return textbook::segments_intersect(l1, l2, side);
}

}  // namespace exact_geometry
