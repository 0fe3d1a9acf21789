// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Uses the geometry as another project would, as the README shows, and as
// every route to the library lets it: the one include line, and the
// version to check as it compiles.
#include <segment-intersection/segment.hpp>

// Every route compiles this with EXPECTED_VERSION, the project's version.
#ifndef SEGMENT_INTERSECTION_VERSION
#error "the library's header gives no version"
#elif defined(EXPECTED_VERSION) && SEGMENT_INTERSECTION_VERSION != EXPECTED_VERSION
#error "the version compiled against is not the one expected"
#endif

int main() {
  const segment_intersection::Segment l1{{0, 0}, {1, 1}};
  const segment_intersection::Segment l2{{2, 2}, {3, 3}};
  // The rule's verdict, and whether it is certainly exact geometry's.
  const segment_intersection::CheckedIntersection checked =
      segment_intersection::checked_segments_intersect(l1, l2);
  // Exact geometry's verdict (false: the segments lie on one line, apart).
  const bool meet = segment_intersection::exact_segments_intersect(l1, l2);
  // Small integers are certain, also on one line.
  const bool as_expected =
      checked.certain && checked.value == segment_intersection::segments_intersect(l1, l2) &&
      !meet && segment_intersection::exact_segments_intersect({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}});
  return as_expected ? 0 : 1;
}
