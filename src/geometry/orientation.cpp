// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/rule.hpp"

namespace segment_intersection {

int orientation(const Point& start, const Point& end, const Point& point) noexcept {
  return rule::answer(rule::terms(start, end, point));
}

}  // namespace segment_intersection
