// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Where and how two closed segments meet, by exact geometry: nothing, one
// point where they cross or touch, or a stretch that both share; the point
// of a crossing rounded to the nearest double, the others given exactly.
//
// None of these functions allocates or throws, and each answers the same
// whatever the caller's rounding mode.
//
// A promise is named, and marked with how it is known, as in segment.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include <segment-intersection/geometry_export.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection {

// What two closed segments have in common.
enum class IntersectionKind : std::uint8_t {
  // No point.
  none,
  // One point, inside each segment: each one's interior crosses the
  // other's, and no endpoint of either lies on the other.
  crossing,
  // One point, an endpoint of one segment lying on the other: on its
  // interior, or on an endpoint of it (a shared endpoint). A segment of
  // zero length that lies on the other touches it.
  touch,
  // A stretch of positive length: the segments lie on one line and
  // overlap there by more than a point.
  overlap,
};

// The endpoints of a pair (l1, l2), as bits of Intersection::endpoints.
constexpr std::uint8_t kL1P1 = 1;
constexpr std::uint8_t kL1P2 = 2;
constexpr std::uint8_t kL2P1 = 4;
constexpr std::uint8_t kL2P2 = 8;

struct Intersection {
  IntersectionKind kind;
  // The endpoints of either segment that lie on the other (kL1P1 and so
  // on): none for a crossing or nothing; for a touch, the touching
  // endpoint, and each endpoint equal to it; for an overlap, those that
  // end the shared stretch, which may be three or four when endpoints are
  // shared or the segments are the same.
  std::uint8_t endpoints;
  // crossing: the point where the segments cross, each coordinate the
  //   double nearest the exact one (CrossingPointsAreCorrectlyRounded):
  //   +0 where it is exactly zero, and zero of its sign where it lies
  //   nearer zero than the smallest subnormal;
  // touch: the touching endpoint itself, as given (of l1 when both
  //   segments have an endpoint there);
  // overlap: the end of the shared stretch that comes first going from
  //   l1.p1 towards l1.p2, an endpoint as given;
  // none: (0, 0).
  Point point;
  // overlap: the other end of the shared stretch, an endpoint as given;
  // otherwise the same as `point`.
  Point end;
};

// What the closed segments `l1` and `l2` have in common. A segment of zero
// length is its one point. A segment with a NaN or an infinite coordinate
// has nothing in common with any other.
//
//   - KindIsExactGeometrys (tested): the kind is exact geometry's, for every
//     finite double, in each of the four rounding modes; none exactly where
//     exact_segments_intersect() is false.
//   - CrossingPointsAreCorrectlyRounded (tested): each coordinate of a
//     crossing point is the double nearest the exact rational coordinate,
//     the even one of two equally near, subnormal results included, in
//     each of the four rounding modes, for every finite double.
//   - IntersectionIgnoresOrderAndDirection (tested): swapping the segments
//     or reversing either gives the same kind and the same point, the same
//     stretch up to the order of its ends, and the same endpoints named
//     for their new places.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT Intersection
intersection(const Segment& l1, const Segment& l2) noexcept;

// The answers for the pairs (first[i], second[i]), i from 0 to count - 1,
// into out[i]. `first` and `second` may be the same array, or overlap;
// `out` must not overlap either. With a count of 0 any of the pointers may
// be null. Nothing is allocated.
//
//   - BatchIntersectionsAreTheOnePairAnswers (tested): out[i] is, bit for
//     bit, what intersection() answers for the pair, in each rounding mode,
//     on every platform, whichever vectors the CPU offers.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void intersection_batch(const Segment* first,
                                                             const Segment* second,
                                                             std::size_t count,
                                                             Intersection* out) noexcept;

}  // namespace segment_intersection
