// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// A certain answer is exact geometry's: checked against rational arithmetic
// on random inputs of every magnitude, on points next to the line, on
// collinear points whose distances nearly equal the length, and on pairs
// that nearly touch; and nearly every answer far from the line is certain.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <segment-intersection/segment.hpp>

#include "certificate_cases.hpp"
#include "exact_geometry.hpp"
#include "failures.hpp"
#include "printers.hpp"

namespace {

using segment_intersection::checked_orientation;
using segment_intersection::checked_segments_intersect;
using segment_intersection::Point;
using segment_intersection::Segment;

class Inputs {
 public:
  explicit Inputs(std::uint64_t seed) : random_(seed) {}

  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }

  // A double of the given binary exponent or up to 20 below it, either
  // sign, with a random significand.
  double near_scale(int exponent) {
    const auto significand = static_cast<double>(random_() >> 11U) * 0x1p-53 + 0.5;
    const double sign = random_() % 2U == 0 ? 1.0 : -1.0;
    return sign * std::ldexp(significand, exponent - static_cast<int>(between(0, 20)));
  }

  Point point_near_scale(int exponent) { return {near_scale(exponent), near_scale(exponent)}; }

  // A scale at which the certificate's range holds for nearly every
  // triple: cross terms from about 2^-880 to 2^1002.
  int scale() { return static_cast<int>(between(-420, 500)); }

  // A point on the line through `start` and `end` as doubles compute it,
  // from a little behind the start to well beyond the end, moved by up to
  // `steps` steps of the doubles in each coordinate.
  Point next_to_the_line(const Point& start, const Point& end, int steps) {
    const double t = static_cast<double>(between(-(1 << 20), 5 << 20)) * 0x1p-21;
    const Point on{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y)};
    return {nudge(on.x, steps), nudge(on.y, steps)};
  }

  // Moves a double by up to `steps` steps of the doubles, either way.
  double nudge(double v, int steps) {
    for (auto k = between(-steps, steps); k != 0; k += k > 0 ? -1 : 1) {
      v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
    }
    return v;
  }

 private:
  std::mt19937_64 random_;
};

struct Tally {
  Failures lies;
  long certain = 0;
};

void check(const Point& start, const Point& end, const Point& point, Tally& tally) {
  const segment_intersection::CheckedOrientation checked = checked_orientation(start, end, point);
  tally.lies.checked();
  if (!checked.certain) {
    return;
  }
  ++tally.certain;
  const int exact = exact_geometry::orientation(start, end, point);
  if (checked.value != exact) {
    tally.lies.add("segment " + testing::PrintToString(Segment{start, end}) + ", point " +
                   testing::PrintToString(point) + ": certain " + std::to_string(checked.value) +
                   ", exact " + std::to_string(exact));
  }
}

void check(const Segment& l1, const Segment& l2, Tally& tally) {
  const segment_intersection::CheckedIntersection checked = checked_segments_intersect(l1, l2);
  tally.lies.checked();
  if (!checked.certain) {
    return;
  }
  ++tally.certain;
  const bool exact = exact_geometry::segments_intersect(l1, l2);
  if (checked.value != exact) {
    tally.lies.add("l1 " + testing::PrintToString(l1) + ", l2 " + testing::PrintToString(l2) +
                   ": certain " + (checked.value ? "true" : "false"));
  }
}

testing::AssertionResult none_lie(const Tally& tally) {
  return tally.lies.none("certain answers are not exact geometry's")
         << ", " << tally.certain << " of them certain";
}

// The pinned cases at the bounds: exact geometry's answers are the ones
// they state, and a certain one is the rule's too.
TEST(CertainAnswersAreExact, PinnedCasesAreAsStated) {
  for (const certificate_cases::OrientationCase& c : certificate_cases::kOrientationCases) {
    const auto& t = c.triple;
    SCOPED_TRACE(t.name);
    EXPECT_EQ(exact_geometry::orientation(t.start, t.end, t.point), t.exact);
    EXPECT_TRUE(!c.certain || t.rule == t.exact);
  }
  for (const certificate_cases::PairCase& c : certificate_cases::kPairCases) {
    SCOPED_TRACE(c.pair.name);
    EXPECT_EQ(exact_geometry::segments_intersect(c.pair.l1, c.pair.l2), c.pair.exact);
    EXPECT_TRUE(!c.certain || c.pair.rule == c.pair.exact);
  }
  for (const certificate_cases::RoundingModeCase& c : certificate_cases::kRoundingModeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exact_geometry::side(c.start, c.end, c.point), c.exact);
  }
}

// Three points of one scale each, at every scale of the range.
TEST(CertainAnswersAreExact, OnRandomInputsOfEveryMagnitude) {
  Inputs inputs(21);
  Tally tally;
  for (int i = 0; i < 100000; ++i) {
    const int scale = inputs.scale();
    check(inputs.point_near_scale(scale), inputs.point_near_scale(scale),
          inputs.point_near_scale(scale), tally);
  }
  EXPECT_TRUE(none_lie(tally));
}

// A point on the segment's line as doubles compute it, moved by a few steps
// of the doubles: the cross terms differ by about their own rounding, on
// either side of the bound.
TEST(CertainAnswersAreExact, NextToTheLine) {
  Inputs inputs(22);
  Tally tally;
  long uncertain = 0;
  for (int i = 0; i < 400000; ++i) {
    const int scale = inputs.scale();
    const Point start = inputs.point_near_scale(scale);
    const Point end = inputs.point_near_scale(scale);
    const Point point = inputs.next_to_the_line(start, end, 3);
    const long before = tally.certain;
    check(start, end, point, tally);
    uncertain += tally.certain == before ? 1 : 0;
  }
  EXPECT_TRUE(none_lie(tally));
  // Both kinds of answer are reached.
  EXPECT_GT(tally.certain, 0);
  EXPECT_GT(uncertain, 0);
}

// Points exactly on a line (an axis, or a diagonal, where both differences
// round alike), at and next to the end and the start, and mirrored behind
// it: their squared distances and the squared length are equal, or nearly.
TEST(CertainAnswersAreExact, CollinearWithNearlyEqualLengths) {
  Inputs inputs(23);
  Tally tally;
  for (int i = 0; i < 100000; ++i) {
    const int scale = inputs.scale();
    const double s = inputs.near_scale(scale);
    const double e = inputs.near_scale(scale);
    const double c = inputs.near_scale(scale);
    const double near_end = inputs.nudge(e, 4);
    const double mirrored = inputs.nudge(s - (e - s), 4);
    for (const double p : {near_end, mirrored, inputs.nudge(s, 2)}) {
      check({s, c}, {e, c}, {p, c}, tally);     // horizontal
      check({c, s}, {c, e}, {c, p}, tally);     // vertical
      check({s, s}, {e, e}, {p, p}, tally);     // diagonal
      check({s, -s}, {e, -e}, {p, -p}, tally);  // the other diagonal
      check({s, s}, {s, s}, {p, p}, tally);     // zero length
    }
  }
  EXPECT_TRUE(none_lie(tally));
}

// Pairs that nearly touch: an endpoint of the second next to the first's
// line, on either path of the check, and zero-length segments next to it.
TEST(CertainAnswersAreExact, VerdictsOfPairsThatNearlyTouch) {
  Inputs inputs(24);
  Tally tally;
  for (int i = 0; i < 100000; ++i) {
    const int scale = inputs.scale();
    const Point start = inputs.point_near_scale(scale);
    const Point end = inputs.point_near_scale(scale);
    const Point touching = inputs.next_to_the_line(start, end, 2);
    const Point other = inputs.point_near_scale(scale);
    check({start, end}, {touching, other}, tally);
    check({touching, other}, {end, start}, tally);
    check({start, end}, {touching, touching}, tally);
    check({touching, touching}, {touching, touching}, tally);
  }
  EXPECT_TRUE(none_lie(tally));
}

// Off the line by more than a millionth of the segment's length, at every
// scale: nearly every answer is certain.
TEST(CertainFarFromTheLine, NearlyEveryAnswerIsCertain) {
  Inputs inputs(25);
  Tally tally;
  long far = 0;
  for (int i = 0; i < 100000; ++i) {
    const int scale = inputs.scale();
    const Point start = inputs.point_near_scale(scale);
    const Point end = inputs.point_near_scale(scale);
    const Point point = inputs.point_near_scale(scale);
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    const double distance = std::fabs((point.x - start.x) * (end.y - start.y) -
                                      (point.y - start.y) * (end.x - start.x)) /
                            length;
    if (!(distance > 1e-6 * length)) {
      continue;
    }
    ++far;
    check(start, end, point, tally);
  }
  EXPECT_TRUE(none_lie(tally));
  const double fraction = static_cast<double>(tally.certain) / static_cast<double>(far);
  RecordProperty("certain_fraction", std::to_string(fraction));
  EXPECT_GE(fraction, 0.9999) << tally.certain << " of " << far << " certain";
  std::cout << "certain far from the line: " << tally.certain << " of " << far << "\n";
}

}  // namespace
