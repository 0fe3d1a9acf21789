// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Lets GoogleTest show points and segments by their coordinates, with every
// digit that tells one double from the next.
#pragma once

#include <limits>
#include <ostream>

#include <segment-intersection/segment.hpp>

namespace segment_intersection {

inline void PrintTo(const Point& point, std::ostream* out) {
  const auto saved = out->precision(std::numeric_limits<double>::max_digits10);
  *out << "(" << point.x << ", " << point.y << ")";
  out->precision(saved);
}

inline void PrintTo(const Segment& segment, std::ostream* out) {
  PrintTo(segment.p1, out);
  *out << "-";
  PrintTo(segment.p2, out);
}

}  // namespace segment_intersection
