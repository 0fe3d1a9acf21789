// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Doubles and points compared bit for bit, so that -0 is not +0 and a NaN
// is itself: what "the same answer" means for the functions that give
// exact or correctly rounded doubles.
#pragma once

#include <cstdint>
#include <cstring>

#include <segment-intersection/segment.hpp>

namespace bits {

inline std::uint64_t of(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline bool same(double a, double b) { return of(a) == of(b); }

inline bool same(const segment_intersection::Point& a, const segment_intersection::Point& b) {
  return same(a.x, b.x) && same(a.y, b.y);
}

}  // namespace bits
