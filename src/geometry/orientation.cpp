// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/rule.hpp"

namespace geometry {

int orientation(const Point& start, const Point& end, const Point& point) {
  return rule::answer(rule::terms(start, end, point));
}

}  // namespace geometry
