// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Segments in the plane and whether two of them intersect: the rule, which
// decides in double precision with every product rounded on its own and
// every comparison exact; the rule's answers with whether each is certainly
// exact geometry's; and exact geometry's answers.
//
// The rule rounds in the caller's rounding mode, and its promises hold in
// the default one, to nearest; the checked and the exact answers hold in
// each of the four. None of these functions allocates or throws, and each
// takes a bounded time.
//
// A promise is named, and marked with how it is known: "proven" over every
// double by an SMT solver (the tests Proof.<Name>...), "tested" on chosen
// and random cases (the tests of suite or name <Name>). docs/arithmetic.md
// tells how each is known and derives the bounds.
#pragma once

#include <cstddef>

#include <segment-intersection/geometry_export.hpp>
#include <segment-intersection/version.hpp>

namespace segment_intersection {

// A point of the plane, y axis pointing up.
struct Point {
  double x;
  double y;
};

// The closed set of points between `p1` and `p2`; the endpoints may
// coincide, giving a segment of zero length. The order of the endpoints
// gives the segment its direction and the order in which it is printed.
struct Segment {
  Point p1;
  Point p2;
};

// ---- The rule ----

// Where `point` lies against the directed segment from `start` to `end`,
// from the cross terms (point - start).x * (end - start).y and
// (point - start).y * (end - start).x, each rounded to double:
//   +1  the first is larger: to the right of the line, looking from `start`
//       towards `end` (the turn start -> end -> point is clockwise);
//   -1  the first is smaller: to the left;
// and when they are equal, on the line:
//   -1  behind `start`, on the side away from `end`;
//    0  on the closed segment;
//   +1  beyond `end`.
//
//   - OrientationIsMinusOneZeroOrPlusOne (proven): for any doubles at all.
//   - EndpointsLieOnTheirSegment (proven, tested): for finite coordinates,
//     0 for a point equal to `start` or to `end` (+0 equalling -0).
//   - ExactWhereNothingIsRounded (tested): exact geometry's answer when
//     every value formed is exact (small integers and halves, say); and the
//     verdict below too when that holds of each orientation it may ask.
//   - RoundedArithmetic (tested): otherwise the rule's answer, bit for bit,
//     which near the line can differ from exact geometry's (cases near
//     2^52), and from the answer seen from the other end.
//   - Limits (tested): so too where squares and products reach the limits
//     of the doubles: orientation({0, 0}, {0x1.8p511, 0x1.8p511},
//     {0x1.cp511, 0x1.cp511}) is 0 though the point lies beyond the end.
// The range: coordinates at most 2^510 in magnitude, and every non-zero
// difference of the end's and of the point's coordinates from the start's
// at least 2^-511. Within it:
//   - InsideTheRangeEveryValueIsZeroOrNormal (proven): every difference,
//     product and sum formed is finite, and zero or a normal number;
//   - InsideTheRangeEveryOtherPointIsBeyondAZeroLengthSegment (proven): a
//     segment of zero length gives +1 for every point but its own.
//   - OutsideTheRangeAZeroLengthSegmentCanHaveAnotherPointOnIt (proven):
//     outside, a point 2^-1074 away from a segment of zero length can be
//     put on it.
// NaN and infinite coordinates give -1, 0 or +1 and nothing more is
// promised.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT int orientation(const Point& start,
                                                                   const Point& end,
                                                                   const Point& point) noexcept;

// Whether the closed segments `l1` and `l2` have a point in common by the
// rule: each straddles the other, the orientations of its endpoints
// against the other having a product that is not positive. Touching at a
// single point counts. A segment of zero length is tested as its point:
// against a segment of positive length it intersects when orientation()
// puts it on it (0), and another of zero length when the points are equal.
//
//   - SwappingTheSegmentsDoesNotChangeTheAnswer (proven, tested);
//   - SegmentsSharingAnEndpointIntersect (proven, tested): also a segment
//     with itself and with its reverse;
//   - AZeroLengthSegmentIsTestedAsItsPoint (proven, tested): as said above.
// All three for finite coordinates. Reversing a segment can change the
// answer where the arithmetic rounds (ExactWhereNothingIsRounded).
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool segments_intersect(
    const Segment& l1, const Segment& l2) noexcept;

// ---- The rule's answers, and whether to trust them ----

// The rule's answer, and whether it is certainly exact geometry's, so that
// a caller can turn to the exact answers for the uncertain ones alone.
//
//   - CheckedValuesAreTheRules (tested): `value` is what orientation() or
//     segments_intersect() answers, for any doubles.
//   - CertainAnswersAreExact (tested): when `certain` is true, `value` is
//     exact geometry's, in every rounding mode. A side is certain when the
//     rounded cross terms are far enough apart for their error
//     (FilteredSidesAreExact, in geometry/exact_stages.hpp); a point exactly
//     on the line, when its place along it, found by comparing coordinates,
//     is the rule's; a point near or on the line whose four differences are
//     exact and short (26 significant bits or fewer, as those of small
//     integers of any scale are), when their exact side and place are the
//     rule's answer; a point equal to an endpoint, for finite coordinates.
//     A verdict is certain when each orientation it asked is, or when both
//     segments have zero length and both points are finite.
//   - CertainOnlyInsideTheRange (tested): `certain` is false where the
//     sum of the four differences' magnitudes exceeds 2^1022, and so for
//     NaN and infinite coordinates; but for a point equal to an endpoint and
//     two segments of zero length, whose finite points compare exactly. The
//     sum is the one doubles give, in the caller's rounding mode, of the
//     magnitudes of (end - start).x, (end - start).y, (point - start).x and
//     (point - start).y added in that order: rounded down to 2^1022, a sum
//     just above it is inside.
//   - CertainFarFromTheLine (tested): inside the certificate's range (that
//     sum at most 2^1022, and the two cross terms' magnitudes, added as
//     doubles, from 2^-900 to 2^1020), nearly every answer for a point not
//     close to the line is certain.
struct CheckedOrientation {
  int value;
  bool certain;
};

[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT CheckedOrientation
checked_orientation(const Point& start, const Point& end, const Point& point) noexcept;

struct CheckedIntersection {
  bool value;
  bool certain;
};

[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT CheckedIntersection
checked_segments_intersect(const Segment& l1, const Segment& l2) noexcept;

// ---- Exact answers ----

// What exact geometry says of the doubles given, each taken as the number
// it is: the questions of orientation() and segments_intersect(), and the
// side of a point alone, answered without rounding, for every finite
// double, from the subnormals to the largest.
//
//   - ExactForEveryFiniteDouble (tested): the answers are exact geometry's,
//     in each of the four rounding modes, also where differences overflow.
//   - ExactVerdictsIgnoreOrderAndDirection (tested): swapping the segments
//     or reversing either never changes exact_segments_intersect().
// For a NaN or an infinite coordinate they answer as the rule does, and
// exact_side() as the rule's cross terms compare: +1 where the first is
// larger, -1 where it is smaller, 0 otherwise (a NaN among them included).

// Where `point` lies against the directed segment from `start` to `end`:
// +1 to the right of the line, -1 to the left; on the line, -1 behind
// `start`, 0 on the closed segment, +1 beyond `end`; for a segment of zero
// length, 0 for its own point and +1 for any other.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT int exact_orientation(
    const Point& start, const Point& end, const Point& point) noexcept;

// The side alone, with no place along the line: the sign of the cross
// product (point - start).x * (end - start).y - (point - start).y *
// (end - start).x, worked out exactly. +1 to the right of the line, -1 to
// the left, as exact_orientation() says off the line; 0 for every point on
// the line, and for every point against a segment of zero length. (An
// orient2d with the turn counterclockwise positive gives the opposite sign.)
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT int exact_side(const Point& start,
                                                                  const Point& end,
                                                                  const Point& point) noexcept;

// Whether the closed segments `l1` and `l2`, as sets of points, have a point
// in common; a segment of zero length is its one point.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool exact_segments_intersect(
    const Segment& l1, const Segment& l2) noexcept;

// ---- Many pairs at once ----

// The answers for the pairs (first[i], second[i]), i from 0 to count - 1,
// into out[i]: those of segments_intersect(), checked_segments_intersect()
// and exact_segments_intersect(), with the vectors of doubles the CPU has:
// faster than a call for each where their filters decide, and about as
// fast where they cannot, as on collinear pairs (docs/arithmetic.md).
// `first` and `second` may be the same array, or overlap; `out` must not
// overlap either. With a count of 0 any of the pointers may be null.
// Nothing is allocated.
//
//   - BatchAnswersAreTheOnePairAnswers (tested): out[i] is, bit for bit,
//     what the one-pair function answers for the pair, in each rounding
//     mode (the rule's in the caller's, as the rule rounds), on every
//     platform, whichever vectors the CPU offers: SSE2's on x86 (32-bit
//     x86 included) or, on x86-64 where the CPU has it, AVX2; AdvSIMD on
//     aarch64; VSX on ppc64el; one pair at a time elsewhere.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void segments_intersect_batch(const Segment* first,
                                                                   const Segment* second,
                                                                   std::size_t count,
                                                                   bool* out) noexcept;

SEGMENT_INTERSECTION_GEOMETRY_EXPORT void checked_segments_intersect_batch(
    const Segment* first, const Segment* second, std::size_t count,
    CheckedIntersection* out) noexcept;

SEGMENT_INTERSECTION_GEOMETRY_EXPORT void exact_segments_intersect_batch(const Segment* first,
                                                                         const Segment* second,
                                                                         std::size_t count,
                                                                         bool* out) noexcept;

// exact_side() of points[i] against the directed segment from
// segments[i].p1 to segments[i].p2, into out[i], for i from 0 to count - 1,
// with the vectors of doubles the CPU has, as the batch forms above:
// bit for bit a call for each (BatchAnswersAreTheOnePairAnswers), faster
// where the filter decides. `out` must not overlap the inputs. With a count
// of 0 any of the pointers may be null. Nothing is allocated.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void exact_side_batch(const Segment* segments,
                                                           const Point* points, std::size_t count,
                                                           int* out) noexcept;

}  // namespace segment_intersection
