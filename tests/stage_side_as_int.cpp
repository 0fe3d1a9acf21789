// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Compiled by the build's tests, not linked: a stage's answer is no int, so
// that an undecided one cannot be taken for a side. With READ_AS_INT this
// must not compile; without it, the same answer read through sign() must.
#include "geometry/exact_stages.hpp"

int main() {
  const segment_intersection::rule::Terms t =
      segment_intersection::rule::terms({0, 0}, {1, 1}, {1, 0});
#if defined(READ_AS_INT)
  const int side = segment_intersection::stages::filtered_side(t);
#else
  const int side =
      segment_intersection::stages::sign(segment_intersection::stages::filtered_side(t));
#endif
  return side;
}
