// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Points and segments with integer coordinates, for the exact references of
// the tests, and their conversion to the doubles the code under test takes.
#pragma once

#include <cstdint>
#include <string>

#include <segment-intersection/segment.hpp>

namespace integer_points {

struct IntPoint {
  std::int64_t x;
  std::int64_t y;
};

struct IntSegment {
  IntPoint p1;
  IntPoint p2;
};

// Exact for coordinates up to 2^53 in magnitude.
inline segment_intersection::Point to_double(const IntPoint& p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

inline segment_intersection::Segment to_double(const IntSegment& s) {
  return {to_double(s.p1), to_double(s.p2)};
}

// Points of doubles as they are, so that a table of either kind can be
// read the same way.
inline segment_intersection::Point to_double(const segment_intersection::Point& p) { return p; }

inline segment_intersection::Segment to_double(const segment_intersection::Segment& s) { return s; }

inline std::string describe(const IntPoint& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

inline std::string describe(const IntSegment& s) { return describe(s.p1) + "-" + describe(s.p2); }

}  // namespace integer_points
