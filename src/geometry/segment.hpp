// Segments in the plane and the test of whether two of them intersect.
//
// All arithmetic is in double precision, with every product rounded on its
// own (no fused multiply-add) and every comparison exact (no tolerance). The
// answers follow that rule bit for bit, also where rounding decides them.
//
// Range: coordinates must be finite. The products and squared lengths stay
// finite and normal, so the answers mean what is said below, while every
// coordinate is at most 2^510 (about 3.4e153) in magnitude and every
// non-zero difference of two coordinates is at least 2^-511 (about
// 1.5e-154). Beyond that they overflow to infinity or underflow towards
// zero, and the answers, though still -1, 0 or +1 and true or false, are
// meaningless; a NaN coordinate puts a point "on" every segment.
//
// Exactness: while the coordinates, their differences and the products of
// those are exactly representable, as for small integers and halves, the
// answers are those of exact geometry. For nearly collinear points in
// general they are not: two rounded products that are equal make a point
// collinear although it lies a little off the line.
#pragma once

#include <iosfwd>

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
// A segment of zero length yields 0 for its own point and, within the
// range above, +1 for every other point. The result is always -1, 0 or +1.
int orientation(const Point& start, const Point& end, const Point& point);

// Whether the closed segments `l1` and `l2` have at least one point in
// common. Touching at a single point counts.
//
// For all finite coordinates:
//   - swapping `l1` and `l2` does not change the answer;
//   - two segments that share an endpoint intersect, and so does a
//     segment with itself;
//   - a segment of zero length is tested as its point: it intersects the
//     other segment exactly when `orientation` puts the point on it (0),
//     and two of zero length intersect exactly when they are the same point
//     (+0 and -0 being the same).
// Only while the arithmetic is exact (see the top of this file):
//   - reversing either segment does not change the answer; in rounded
//     territory the two directions round differently and can disagree.
bool segments_intersect(const Segment& l1, const Segment& l2);

// Writes the four-line report of a pair: the line of `l1`, the line of
// `l2`, the verdict and an empty line, each ended by a newline and a flush.
// The verdict lines are Korean text in code page 949 bytes; everything else
// is ASCII, and numbers use the stream's current formatting.
void write_report(std::ostream& out, const Segment& l1, const Segment& l2, bool intersect);

// Decides whether `l1` and `l2` intersect, writes the report of the pair to
// standard output and returns the verdict. Nothing is written before the
// verdict is known, and a failed write does not change the verdict.
bool check_intersection(const Segment& l1, const Segment& l2);

}  // namespace geometry
