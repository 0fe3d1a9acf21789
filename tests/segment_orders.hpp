// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The orders in which a pair of segments can be given to a check: either
// segment first, each in either direction. Works for any record with
// endpoints p1 and p2.
#pragma once

namespace segment_orders {

template <typename Segment>
Segment reversed(const Segment& s) {
  return {s.p2, s.p1};
}

// Calls check(l1, l2) for each of the eight orders of `a` and `b`.
template <typename Segment, typename Check>
void for_every_order(const Segment& a, const Segment& b, const Check& check) {
  for (const Segment& first : {a, reversed(a)}) {
    for (const Segment& second : {b, reversed(b)}) {
      check(first, second);
      check(second, first);
    }
  }
}

}  // namespace segment_orders
