// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The checked answers on every platform: their values are the rule's, and
// `certain` is false where the range says so. Whether a certain answer is
// exact geometry's is checked against rational arithmetic in
// tests/exact/.

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "certificate_cases.hpp"
#include "failures.hpp"
#include "finite_doubles.hpp"
#include "integer_points.hpp"
#include "limit_cases.hpp"
#include "printers.hpp"
#include "rounded_cases.hpp"
#include "rounding_modes.hpp"

namespace {

using segment_intersection::checked_orientation;
using segment_intersection::checked_segments_intersect;
using segment_intersection::Point;
using segment_intersection::Segment;

std::string describe(const Point& start, const Point& end, const Point& point) {
  return "segment " + testing::PrintToString(Segment{start, end}) + ", point " +
         testing::PrintToString(point);
}

void check_value(const Point& start, const Point& end, const Point& point, Failures& failures) {
  failures.checked();
  if (checked_orientation(start, end, point).value !=
      segment_intersection::orientation(start, end, point)) {
    failures.add(describe(start, end, point));
  }
}

void check_verdict(const Segment& l1, const Segment& l2, Failures& failures) {
  failures.checked();
  if (checked_segments_intersect(l1, l2).value !=
      segment_intersection::segments_intersect(l1, l2)) {
    failures.add("l1 " + testing::PrintToString(l1) + ", l2 " + testing::PrintToString(l2));
  }
}

// On edge values, random doubles of every magnitude, NaN and infinities,
// and the pinned rounded and limit cases.
TEST(CheckedValuesAreTheRules, ForAnyDoubles) {
  Failures failures;
  std::vector<Point> points = finite_doubles::points_from(finite_doubles::kFewerEdgeValues);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Point& p : {Point{nan, 0}, Point{0, kInf}, Point{-kInf, 1}}) {
    points.push_back(p);
  }
  for (const Point& start : points) {
    for (const Point& end : points) {
      for (const Point& point : points) {
        check_value(start, end, point, failures);
        check_verdict({start, end}, {point, point}, failures);
        check_verdict({start, point}, {end, point}, failures);
      }
    }
  }
  finite_doubles::Generator values(11);
  for (int i = 0; i < 20000; ++i) {
    check_value(values.point(), values.point(), values.point(), failures);
    check_verdict({values.point(), values.point()}, {values.point(), values.point()}, failures);
  }
  for (const rounded_cases::OrientationCase& c : rounded_cases::kOrientationCases) {
    using integer_points::to_double;
    check_value(to_double(c.start), to_double(c.end), to_double(c.point), failures);
  }
  for (const rounded_cases::PairCase& c : rounded_cases::kPairCases) {
    check_verdict(integer_points::to_double(c.pair.l1), integer_points::to_double(c.pair.l2),
                  failures);
  }
  for (const limit_cases::OrientationCase& c : limit_cases::kOrientationCases) {
    check_value(c.start, c.end, c.point, failures);
  }
  for (const limit_cases::PairCase& c : limit_cases::kPairCases) {
    check_verdict(c.l1, c.l2, failures);
  }
  EXPECT_TRUE(failures.none("differ from the rule"));
}

struct UncertainCase {
  const char* name;
  Point start;
  Point end;
  Point point;
};

// Each case would be certain inside the certificate's range: the point is
// far off the line. Outside it, or with a NaN or an infinity, nothing is,
// where the differences are not short (below) and the point is no endpoint.
TEST(CertainOnlyInsideTheRange, OutsideItNothingIsCertain) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::array<UncertainCase, 9> cases{{
      {"differences adding up beyond 2^1022", {-0x1p1021, 0}, {0x1p1021, 0}, {0, 1}},
      {"a difference that overflows", {-DBL_MAX, 0}, {DBL_MAX, 0}, {0, 1}},
      {"cross terms below 2^-900, one without a zero factor",
       {0, 0},
       {0x1.0000001p-500, 0x1.0000001p-500},
       {0, 0x1.0000001p-450}},
      {"cross terms above 2^1020", {0, 0}, {0x1.0000001p600, 0}, {0, 0x1.0000001p500}},
      {"a NaN", {0, 0}, {1, 0}, {0, nan}},
      {"an infinity", {0, 0}, {kInf, 0}, {0, 1}},
      {"the end, at infinity", {0, 0}, {kInf, 0}, {kInf, 0}},
      {"the start, at infinity", {kInf, 0}, {0, 0}, {kInf, 0}},
      {"the end, beside a NaN", {nan, 0}, {1, 0}, {1, 0}},
  }};
  for (const UncertainCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(checked_orientation(c.start, c.end, c.point).certain);
    EXPECT_FALSE(checked_segments_intersect({c.start, c.end}, {c.point, c.point}).certain);
  }
  // Inside it, for comparison, they are: the differences add up to nearly
  // 2^1021, the cross terms to 2^-900 and to 2^1020, and a difference of
  // the three points that the call does not form is 2^-601.
  EXPECT_TRUE(checked_orientation({-0x1p1019, 0}, {0x1p1019, 0}, {0, 0.5}).certain);
  EXPECT_TRUE(checked_orientation({0, 0}, {0x1p-450, 0x1p-450}, {0, 0x1p-450}).certain);
  EXPECT_TRUE(checked_orientation({0, 0}, {0x1p520, 0}, {0, 0x1p500}).certain);
  EXPECT_TRUE(checked_orientation({1, 0}, {0x1p-600, 1}, {0x1p-601, 2}).certain);
  // The range is the rounded sum's: these differences add up to 2^1022 +
  // 2^-2 + 2^-5 + 2^-10, which rounds to 2^1022 to nearest, but above it
  // upward, where the answer is not certain.
  const Point start{0, 0};
  const Point end{0x1p1022, 0x1p-10};
  const Point point{0x1p-5, 0x1p-2};
  EXPECT_TRUE(checked_orientation(start, end, point).certain);
  const rounding_modes::Mode upward = rounding_modes::upward();
  if (rounding_modes::supported(upward)) {
    const rounding_modes::Rounding rounding(upward);
    // A soft-float platform may take the mode and round to nearest still.
    volatile double one = 1;
    volatile double tiny = 0x1p-60;
    if (one + tiny > one) {
      const bool certain = checked_orientation(start, end, point).certain;
      EXPECT_FALSE(certain);
    }
  }
}

// Where the filter cannot tell, a point equal to an endpoint is still
// certainly on the segment, for finite coordinates, and exact short
// differences inside the differences' range give the exact answer: on the
// line through small integers, and with cross terms outside the filter's
// range.
TEST(CertainAnswersAreExact, BeyondTheFilter) {
  struct Case {
    const char* name;
    Point start;
    Point end;
    Point point;
    int exact;
  };
  const std::array<Case, 9> cases{{
      {"on the line through small integers", {0, 0}, {2, 2}, {1, 1}, 0},
      {"beyond the end of a line through small integers", {0, 0}, {2, 2}, {3, 3}, +1},
      {"behind the start of a line through small integers", {1, 3}, {4, 9}, {0, 1}, -1},
      {"on a line through multiples of 2^-300",
       {0, 0},
       {0x1p-299, 0x1p-300},
       {0x1p-298, 0x1p-299},
       1},
      {"the end, its difference overflowing", {-DBL_MAX, 0}, {DBL_MAX, 0}, {DBL_MAX, 0}, 0},
      {"the start, a difference overflowing", {-DBL_MAX, 0}, {DBL_MAX, 0}, {-DBL_MAX, 0}, 0},
      {"short cross terms below 2^-900", {0, 0}, {0x1p-500, 0x1p-500}, {0, 0x1p-450}, -1},
      {"short cross terms above 2^1020", {0, 0}, {0x1p600, 0}, {0, 0x1p500}, -1},
      {"short cross terms that overflow", {0, 0}, {0x1p600, 0}, {0, 0x1p600}, -1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const segment_intersection::CheckedOrientation checked =
        checked_orientation(c.start, c.end, c.point);
    EXPECT_TRUE(checked.certain);
    EXPECT_EQ(checked.value, c.exact);
  }
  const segment_intersection::CheckedIntersection apart =
      checked_segments_intersect({{0, 0}, {1, 1}}, {{2, 2}, {3, 3}});
  EXPECT_TRUE(apart.certain);
  EXPECT_FALSE(apart.value);
  // On one line too, but with differences that are not short: the filter
  // cannot tell, and nothing else can cheaply.
  EXPECT_FALSE(checked_segments_intersect({{0, 0}, {0.1, 0.1}}, {{0.3, 0.3}, {0.4, 0.4}}).certain);
}

// At the very limits of the cross terms' range, rounded to nearest: the
// sum of their magnitudes exactly 2^1020 or 2^-900, from differences too
// long to be short, is inside, and certain.
TEST(CertainAnswersAreExact, AtTheLimitsOfTheTermsRange) {
  // b = dy2 * dx1 = (1 + 2^-52)(1 - 2^-53) 2^1020, which rounds to 2^1020.
  const segment_intersection::CheckedOrientation largest =
      checked_orientation({0, 0}, {0x1.0000000000001p520, 0}, {0, 0x1.fffffffffffffp499});
  EXPECT_TRUE(largest.certain);
  EXPECT_EQ(largest.value, -1);
  const segment_intersection::CheckedOrientation least =
      checked_orientation({0, 0}, {0x1.0000000000001p-450, 0}, {0, 0x1.fffffffffffffp-451});
  EXPECT_TRUE(least.certain);
  EXPECT_EQ(least.value, -1);
}

// Short differences that are not exact say nothing: here the rule, its
// differences from (-1, -1) rounded to powers of two, puts the point on the
// segment, and exact geometry to its left.
TEST(CertainAnswersAreExact, NotFromShortDifferencesThatAreNotExact) {
  const segment_intersection::CheckedOrientation checked =
      checked_orientation({-1, -1}, {0x1p60, 0x1p59}, {0x1p59, 0x1p58});
  EXPECT_EQ(checked.value, 0);
  EXPECT_FALSE(checked.certain);
  EXPECT_EQ(segment_intersection::exact_orientation({-1, -1}, {0x1p60, 0x1p59}, {0x1p59, 0x1p58}),
            -1);
}

TEST(CertainOnlyInsideTheRange, TwoPointsCompareExactlyAnywhere) {
  const Segment far{{0x1p1000, -0x1p1000}, {0x1p1000, -0x1p1000}};
  const Segment near{{0x1p1000, -0x1.0000000000001p1000}, {0x1p1000, -0x1.0000000000001p1000}};
  EXPECT_TRUE(checked_segments_intersect(far, far).certain);
  EXPECT_TRUE(checked_segments_intersect(far, far).value);
  EXPECT_TRUE(checked_segments_intersect(far, near).certain);
  EXPECT_FALSE(checked_segments_intersect(far, near).value);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Segment broken{{nan, 0}, {nan, 0}};
  EXPECT_FALSE(checked_segments_intersect(broken, far).certain);
  // Points at infinity are no points of the plane.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Segment at_infinity{{kInf, 0}, {kInf, 0}};
  EXPECT_FALSE(checked_segments_intersect(at_infinity, at_infinity).certain);
  // Both points must be finite, not one.
  EXPECT_FALSE(checked_segments_intersect(at_infinity, far).certain);
  EXPECT_FALSE(checked_segments_intersect(far, at_infinity).certain);
}

// The pinned cases at the bounds, as the rule answers them and with the
// certainty they must have.
TEST(CertainAnswersAreExact, AtTheBounds) {
  for (const certificate_cases::OrientationCase& c : certificate_cases::kOrientationCases) {
    const auto& t = c.triple;
    SCOPED_TRACE(t.name);
    const segment_intersection::CheckedOrientation checked =
        checked_orientation(t.start, t.end, t.point);
    EXPECT_EQ(checked.value, t.rule);
    EXPECT_EQ(checked.certain, c.certain);
  }
  for (const certificate_cases::PairCase& c : certificate_cases::kPairCases) {
    SCOPED_TRACE(c.pair.name);
    const segment_intersection::CheckedIntersection checked =
        checked_segments_intersect(c.pair.l1, c.pair.l2);
    EXPECT_EQ(checked.value, c.pair.rule);
    EXPECT_EQ(checked.certain, c.certain);
  }
}

}  // namespace
