// Lets GoogleTest show points and segments by their coordinates.
#pragma once

#include <ostream>

#include "geometry/segment.hpp"

namespace geometry {

inline void PrintTo(const Point& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const Segment& segment, std::ostream* out) {
  PrintTo(segment.p1, out);
  *out << "-";
  PrintTo(segment.p2, out);
}

}  // namespace geometry
