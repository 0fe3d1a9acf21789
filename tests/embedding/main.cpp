// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Uses the library as a project that adds it would.
#include "geometry/segment.hpp"

int main() {
  const geometry::Segment a{{0, 0}, {2, 2}};
  const geometry::Segment b{{0, 2}, {2, 0}};
  return geometry::segments_intersect(a, b) ? 0 : 1;
}
