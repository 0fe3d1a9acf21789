// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Uses the library as a project that adds it would, as the README shows.
#include "geometry/segment.hpp"

int main() {
  const geometry::Segment l1{{0, 0}, {1, 1}};
  const geometry::Segment l2{{2, 2}, {3, 3}};
  // The rule's verdict, and whether it is certainly exact geometry's.
  const geometry::CheckedIntersection checked = geometry::checked_segments_intersect(l1, l2);
  // Exact geometry's verdict (false: the segments lie on one line, apart).
  const bool meet = geometry::exact_segments_intersect(l1, l2);
  // Equal cross terms that are not zero are never certain.
  return !checked.certain && checked.value == geometry::segments_intersect(l1, l2) && !meet ? 0 : 1;
}
