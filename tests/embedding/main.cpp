// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Uses the library as a project that adds it would, as the README shows.
#include "geometry/segment.hpp"

int main() {
  const geometry::Segment l1{{0, 0}, {2, 2}};
  const geometry::Segment l2{{0, 2}, {2, 0}};
  const geometry::CheckedIntersection answer = geometry::checked_segments_intersect(l1, l2);
  if (!answer.certain) {
    return 2;  // here a caller would decide it in exact arithmetic
  }
  return answer.value && geometry::segments_intersect(l1, l2) ? 0 : 1;
}
