// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Equality of points as doubles compare, for the library's own files and
// its tests: of any record with fields `x` and `y` (and `p1` and `p2` for a
// segment), so that the tests' points of integers compare by the same
// definition; whether a point or a segment is finite; and the boxes of
// segments parallel to the axes. Internal to each file that includes it,
// as every helper of the library's own headers is: no copy built with other options can stand in
// for the one a file was compiled with.
#pragma once

#include <algorithm>
#include <cmath>

#include <segment-intersection/segment.hpp>

namespace segment_intersection {
namespace {

// Both coordinates equal: +0 equals -0, and a NaN equals nothing, not even
// itself.
template <typename P>
constexpr bool same_point(const P& a, const P& b) {
  return a.x == b.x && a.y == b.y;
}

// A segment whose endpoints are the same point; not one whose endpoints
// have a NaN coordinate.
template <typename S>
constexpr bool has_zero_length(const S& segment) {
  return same_point(segment.p1, segment.p2);
}

// No coordinate a NaN or an infinity.
inline bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline bool finite(const Segment& s) { return finite(s.p1) && finite(s.p2); }

// A segment parallel to an axis, or a point, is its own bounding box, so
// two of them meet exactly where their boxes do: comparisons alone.
inline bool axis_parallel(const Segment& s) { return s.p1.x == s.p2.x || s.p1.y == s.p2.y; }

inline bool intervals_overlap(double a1, double a2, double b1, double b2) {
  return std::min(a1, a2) <= std::max(b1, b2) && std::min(b1, b2) <= std::max(a1, a2);
}

// Whether the bounding boxes of two segments overlap, their edges included.
inline bool boxes_overlap(const Segment& l1, const Segment& l2) {
  return intervals_overlap(l1.p1.x, l1.p2.x, l2.p1.x, l2.p2.x) &&
         intervals_overlap(l1.p1.y, l1.p2.y, l2.p1.y, l2.p2.y);
}

// Whether two segments have an endpoint in common, and so meet. Every
// comparison made, with no branch between them: which of the pairs a
// search tries share an endpoint is as good as random.
inline bool share_an_endpoint(const Segment& a, const Segment& b) {
  const auto same_bits = [](const Point& p, const Point& q) {
    return static_cast<unsigned>(p.x == q.x) & static_cast<unsigned>(p.y == q.y);
  };
  return (same_bits(a.p1, b.p1) | same_bits(a.p1, b.p2) | same_bits(a.p2, b.p1) |
          same_bits(a.p2, b.p2)) != 0;
}

// Whether two segments meet, where comparisons alone tell: two that share
// an endpoint meet, and two parallel to the axes (or points) meet where
// their boxes do. The exact verdict's filters give up on most such pairs
// a search tries, which lie on each other's lines, and send them down its
// slow path. Any other pair is not told.
enum class Told : unsigned char { apart, meet, not_told };

inline Told told_by_comparisons(const Segment& a, const Segment& b) {
  const bool shared = share_an_endpoint(a, b);
  if (shared ||
      (static_cast<unsigned>(axis_parallel(a)) & static_cast<unsigned>(axis_parallel(b))) != 0) {
    return shared || boxes_overlap(a, b) ? Told::meet : Told::apart;
  }
  return Told::not_told;
}

}  // namespace
}  // namespace segment_intersection
