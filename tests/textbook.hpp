// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The textbook segment test, for the exact references of the tests: it does
// not follow the rule's structure, and is written once for every kind of
// exact arithmetic the references use (integers, rationals).
#pragma once

#include <algorithm>

namespace textbook {

// Whether the closed intervals [a1, a2] and [b1, b2], each given in either
// order, share a value.
template <typename T>
bool intervals_overlap(const T& a1, const T& a2, const T& b1, const T& b2) {
  return std::max(std::min(a1, a2), std::min(b1, b2)) <=
         std::min(std::max(a1, a2), std::max(b1, b2));
}

// Whether the bounding boxes of two segments share a point.
template <typename S>
bool boxes_overlap(const S& l1, const S& l2) {
  return intervals_overlap(l1.p1.x, l1.p2.x, l2.p1.x, l2.p2.x) &&
         intervals_overlap(l1.p1.y, l1.p2.y, l2.p1.y, l2.p2.y);
}

// Whether two closed segments share a point: each segment's endpoints are
// not strictly on one side of the other's line; and when all four points
// lie on one line (two zero-length segments included), the two segments'
// bounding boxes meet. `side(a, b, c)` is the exact sign of the cross
// product of (c - a) and (b - a), in either orientation convention.
template <typename S, typename Side>
bool segments_intersect(const S& l1, const S& l2, const Side& side) {
  const int o1 = side(l1.p1, l1.p2, l2.p1);
  const int o2 = side(l1.p1, l1.p2, l2.p2);
  const int o3 = side(l2.p1, l2.p2, l1.p1);
  const int o4 = side(l2.p1, l2.p2, l1.p2);
  if (o1 == 0 && o2 == 0 && o3 == 0 && o4 == 0) {
    return boxes_overlap(l1, l2);
  }
  return o1 * o2 <= 0 && o3 * o4 <= 0;
}

}  // namespace textbook
