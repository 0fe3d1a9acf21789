// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Segments in the plane and the test of whether two of them intersect.
//
// All arithmetic is in double precision, with every product rounded on its
// own (no fused multiply-add) and every comparison exact (no tolerance). The
// answers follow that rule bit for bit, also where rounding decides them.
// The rule rounds in the caller's rounding mode; its promises are proven
// and tested in the default mode, to nearest with ties to even. The checked
// and the exact answers at the end hold in each of the four modes.
//
// Each promise below has a name, and says how it is known: "proven" over
// every double, by an SMT solver's IEEE 754 floating-point theory against a
// model of the rule that is itself checked against this code, by the proofs
// whose names begin with the promise's (Proof.<name>...); "tested" on
// chosen and random cases, by the tests whose suite or name is the
// promise's. A test fails when a promise has no proof or test of its name.
//
// For all finite coordinates:
//   - OrientationIsMinusOneZeroOrPlusOne (proven): orientation() is -1, 0
//     or +1, for any doubles at all;
//   - EndpointsLieOnTheirSegment (proven, tested): a point equal to the
//     start or to the end of a segment lies on it (orientation() is 0);
//   - the promises of segments_intersect() listed with it.
//
// The range, of a call of orientation(): every coordinate of its three
// points at most 2^510 (about 3.4e153) in magnitude, and every non-zero
// difference it forms, of the end's and of the point's coordinates from the
// start's, at least 2^-511 (about 1.5e-154) in magnitude. It is enough, not
// the most that works.
//   - InsideTheRangeEveryValueIsZeroOrNormal (proven): every difference,
//     product and sum that orientation() forms is finite and either zero or
//     a normal number;
//   - InsideTheRangeEveryOtherPointIsBeyondAZeroLengthSegment (proven):
//     orientation() is +1 for a segment of zero length and any other point;
//   - OutsideTheRangeAZeroLengthSegmentCanHaveAnotherPointOnIt (proven):
//     outside the range a product or a squared length can overflow to
//     infinity or fall below the normal numbers, and an answer can then
//     differ from what the geometry says: orientation() puts a point 2^-1074
//     away from a segment of zero length on that segment, for one. Such
//     answers are meaningless, but for what holds for all finite
//     coordinates.
//
// NaN and infinite coordinates: the answers are meaningless; they are
// -1, 0 or +1 and true or false, and nothing else is promised. A segment
// whose endpoints have a NaN coordinate does not count as having zero
// length, since NaN is unequal to itself.
//
// Where the arithmetic is exact, and where it is not:
//   - ExactWhereNothingIsRounded (tested): orientation() gives exact
//     geometry's answer when every value it forms is exact: the four
//     differences and the two cross terms, and, when those are equal, the
//     component products, the squares and their two sums, each exactly
//     representable, so that nothing is rounded, overflows or underflows.
//     Small integers and halves are such coordinates. When that holds for
//     every call of orientation() that segments_intersect() makes, with
//     either segment in either direction, the verdict is exact geometry's,
//     and reversing a segment does not change it.
//   - RoundedArithmetic (tested): otherwise the answers are still the
//     rule's, bit for bit, and may differ from exact geometry's. Two cross
//     terms that differ can round to one double, which makes a point
//     collinear although it lies a little off the line, and seen from the
//     other end of the segment the rounding differs (cases near 2^52).
//   - Limits (tested): so too where squares and products reach the limits
//     of the doubles. Every difference and product can be exact while the
//     squared sums overflow: orientation({0, 0}, {0x1.8p511, 0x1.8p511},
//     {0x1.cp511, 0x1.cp511}) is 0 (on), though the point lies beyond the
//     end, and -1 (behind) with the segment reversed. Products and squares
//     among the subnormals or below them are rounded too.
#pragma once

#include <segment-intersection/geometry_export.hpp>
#include <segment-intersection/version.hpp>

namespace geometry {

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

// Where `point` lies against the directed segment from `start` to `end`.
//
// Off the line through the segment:
//   +1  the point lies to the right of the line, looking from `start`
//       towards `end` (the turn start -> end -> point is clockwise);
//   -1  the point lies to the left (the turn is counter-clockwise).
// On that line (the two cross terms, each rounded, are equal):
//   -1  the point lies behind `start`, on the side away from `end`;
//    0  the point lies on the closed segment, its endpoints included;
//   +1  the point lies beyond `end`.
//
// A point equal to `start` or to `end` (+0 and -0 being equal) yields 0
// (EndpointsLieOnTheirSegment, above), so a segment of zero length yields 0
// for its own point, and inside the range +1 for every other point.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT int orientation(const Point& start, const Point& end,
                                                     const Point& point);

// Whether the closed segments `l1` and `l2` have at least one point in
// common. Touching at a single point counts.
//
// For all finite coordinates:
//   - SwappingTheSegmentsDoesNotChangeTheAnswer (proven, tested);
//   - SegmentsSharingAnEndpointIntersect (proven, tested): two segments
//     that share an endpoint intersect, and so does a segment with itself
//     and with its reverse;
//   - AZeroLengthSegmentIsTestedAsItsPoint (proven, tested): against a
//     segment of positive length it intersects exactly when `orientation`
//     puts the point on that segment (0), and against another segment of
//     zero length exactly when the two points are equal (+0 and -0 being
//     equal).
// Reversing either segment does not change the answer only while the
// arithmetic is exact (ExactWhereNothingIsRounded, above): in rounded
// territory the two directions round differently and can disagree.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool segments_intersect(const Segment& l1, const Segment& l2);

// ---- When to trust an answer ----
//
// The rule is not robust: near the line, two different cross terms can
// round to one double, and its answer can then differ from exact
// geometry's. These two give the rule's answer together with whether it is
// certainly exact geometry's, so that a caller can turn to the exact
// answers below for the uncertain ones only. orientation() and
// segments_intersect() cost nothing more for them; docs/arithmetic.md says
// what each costs, measured.
//
// u is 2^-53. The certificate has a range of its own, of the values a call
// of checked_orientation() forms: the magnitudes of its four differences
// (of the end and of the point from the start), added as doubles, at most
// 2^1022, so that none overflowed; for a side, also the magnitudes of the
// two cross terms a and b, added, from 2^-900 to 2^1020. There, under any
// rounding mode, a rounded difference has the sign of the exact one, and
// every difference and product is its exact value times a factor within
// 2u of 1, or off by at most 2^-1074 among the subnormals.
//   - CheckedValuesAreTheRules (tested): `value` is always what
//     orientation() or segments_intersect() answers, for any doubles.
//   - FilteredSidesAreExact (proven): in that range, in every rounding
//     mode, when |a - b| > C1 (|a| + |b|) as doubles compute it,
//     C1 = 6u + 128u^2 (the double 0x1.8000000000010p-51), a - b has the
//     sign of the exact cross product; that holds whenever a and b differ
//     in sign or exactly one is zero. When each of a and b has a zero
//     difference for a factor, the point lies exactly on the line.
//   - CertainAnswersAreExact (tested): when `certain` is true, `value` is
//     exact geometry's answer, in every rounding mode: the side, or behind,
//     on or beyond, and the verdict. The side is certain by
//     FilteredSidesAreExact; a point exactly on the line is certainly
//     placed when the rule's place agrees with the place found by comparing
//     coordinates; a point equal to the end is certainly on the segment. A
//     verdict is certain when every orientation it used is, or when both
//     segments have zero length and both points are finite.
//   - CertainOnlyInsideTheRange (tested): `certain` is false for a call of
//     checked_orientation() whose differences leave the certificate's
//     range, and so for NaN and infinite coordinates; but for two segments
//     of zero length, whose finite points compare exactly.
//   - CertainFarFromTheLine (tested): for points not close to the line,
//     nearly every answer is certain.
struct CheckedOrientation {
  int value;
  bool certain;
};

SEGMENT_INTERSECTION_GEOMETRY_EXPORT CheckedOrientation checked_orientation(const Point& start,
                                                                            const Point& end,
                                                                            const Point& point);

struct CheckedIntersection {
  bool value;
  bool certain;
};

SEGMENT_INTERSECTION_GEOMETRY_EXPORT CheckedIntersection
checked_segments_intersect(const Segment& l1, const Segment& l2);

// ---- Exact answers ----
//
// What exact geometry says of the given doubles, each taken as the exact
// number it is: the same questions as orientation() and
// segments_intersect() ask, answered without rounding. They allocate
// nothing, throw nothing and take a bounded time. Most calls are decided
// from the rule's own rounded terms when the certificate above shows their
// error cannot change the sign; the rest from exact differences, or from
// the coordinates themselves in integer arithmetic.
//
// For every finite double, from the subnormals to the largest, also where
// the differences overflow, and in each of the four rounding modes:
//   - ExactForEveryFiniteDouble (tested): the answers are exact
//     geometry's. The first stage is FilteredSidesAreExact; the second
//     takes the differences for exact by ExactDifferencesAreRecognised;
//     the third and the last multiply out, in integers, differences taken
//     exactly or the coordinates themselves.
//   - ExactDifferencesAreRecognised (proven): a difference d of two finite
//     doubles x - y, rounded in any of the four modes, is exact when
//     d + y == x and x - d == y, each rounded in that mode (and an exact
//     one passes, as exact results round to themselves).
//   - ExactVerdictsIgnoreOrderAndDirection (tested): swapping the segments
//     or reversing either never changes exact_segments_intersect().
// For a NaN or an infinite coordinate they answer as the rule does:
// orientation() and segments_intersect().

// Where `point` lies against the directed segment from `start` to `end`,
// as orientation() says it but exactly: +1 to the right of the line, -1 to
// the left; on the line, -1 behind `start`, 0 on the closed segment, +1
// beyond `end`; for a segment of zero length, 0 for its own point and +1
// for any other.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT int exact_orientation(const Point& start, const Point& end,
                                                           const Point& point);

// Whether the closed segments `l1` and `l2`, as sets of points, have a point
// in common; a segment of zero length is its one point.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool exact_segments_intersect(const Segment& l1,
                                                                   const Segment& l2);

}  // namespace geometry
