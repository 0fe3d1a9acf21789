// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The exact answers on every platform, on the pinned cases whose exact
// answers rational arithmetic confirms (tests/exact/ and tests/proofs/):
// where rounding decides the rule, where squares and products reach the
// limits of the doubles, at the bounds of the certificate, and in the
// rounding modes where a bound for rounding to nearest would lie. Then the
// cases beyond the finite doubles.

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <iostream>
#include <limits>

#include <segment-intersection/segment.hpp>

#include "certificate_cases.hpp"
#include "far_apart_cases.hpp"
#include "integer_points.hpp"
#include "limit_cases.hpp"
#include "printers.hpp"
#include "rounded_cases.hpp"
#include "rounding_modes.hpp"
#include "segment_orders.hpp"

namespace {

using segment_intersection::exact_orientation;
using segment_intersection::exact_segments_intersect;
using segment_intersection::Point;
using segment_intersection::Segment;

template <typename P>
void expect_exact(const pinned_cases::Orientation<P>& c) {
  SCOPED_TRACE(c.name);
  using integer_points::to_double;
  const Point start = to_double(c.start);
  const Point end = to_double(c.end);
  const Point point = to_double(c.point);
  EXPECT_EQ(exact_orientation(start, end, point), c.exact);
}

template <typename S>
void expect_exact(const pinned_cases::Pair<S>& c) {
  SCOPED_TRACE(c.name);
  segment_orders::for_every_order(integer_points::to_double(c.l1), integer_points::to_double(c.l2),
                                  [&](const Segment& l1, const Segment& l2) {
                                    EXPECT_EQ(exact_segments_intersect(l1, l2), c.exact)
                                        << "l1 " << testing::PrintToString(l1) << ", l2 "
                                        << testing::PrintToString(l2);
                                  });
}

TEST(ExactForEveryFiniteDouble, WhereRoundingDecidesTheRule) {
  for (const auto& c : rounded_cases::kOrientationCases) {
    expect_exact(c);
  }
  for (const auto& c : rounded_cases::kPairCases) {
    expect_exact(c.pair);
  }
}

TEST(ExactForEveryFiniteDouble, AtTheLimitsOfTheDoubles) {
  for (const auto& c : limit_cases::kOrientationCases) {
    expect_exact(c);
  }
  for (const auto& c : limit_cases::kPairCases) {
    expect_exact(c);
  }
}

TEST(ExactForEveryFiniteDouble, AtTheBoundsOfTheCertificate) {
  for (const auto& c : certificate_cases::kOrientationCases) {
    expect_exact(c.triple);
  }
  for (const auto& c : certificate_cases::kPairCases) {
    expect_exact(c.pair);
  }
}

// Under the mode each case names, the certificate does not call the rule's
// wrong side certain, and the exact side is right. A platform without the
// mode (a soft-float one) says so and goes on.
TEST(ExactForEveryFiniteDouble, InTheRoundingModesWhereAWeakerCertificateLies) {
  for (const auto& c : certificate_cases::kRoundingModeCases) {
    SCOPED_TRACE(c.name);
    const rounding_modes::Mode mode =
        c.mode == certificate_cases::Rounding::kUpward     ? rounding_modes::upward()
        : c.mode == certificate_cases::Rounding::kDownward ? rounding_modes::downward()
                                                           : rounding_modes::toward_zero();
    if (!rounding_modes::supported(mode)) {
      std::cout << "skipped: this platform cannot round " << mode.name << "\n";
      continue;
    }
    int exact = 0;
    segment_intersection::CheckedOrientation checked{};
    {
      const rounding_modes::Rounding rounding(mode);
      exact = exact_orientation(c.start, c.end, c.point);
      checked = segment_intersection::checked_orientation(c.start, c.end, c.point);
    }
    EXPECT_EQ(exact, c.exact);
    EXPECT_TRUE(!checked.certain || checked.value == c.exact)
        << "called " << checked.value << " certainly";
  }
}

// Cross terms below the filter's range, one of them zero from a zero
// factor and the other not: the point is off the line, in every mode.
TEST(ExactForEveryFiniteDouble, WhereOneTinyCrossTermIsZero) {
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    if (!rounding_modes::supported(mode)) {
      continue;
    }
    const rounding_modes::Rounding rounding(mode);
    SCOPED_TRACE(mode.name);
    // (2^-450, 0) against the segment from (0, 0) to (2^-500, 2^-500): the
    // cross product 2^-950 - 0; and (2^-450, 2^-600), against the segment
    // from (0, 0) to (0, 2^-500) beside which it lies, 2^-950 - 0 again.
    EXPECT_EQ(segment_intersection::exact_orientation({0, 0}, {0x1p-500, 0x1p-500}, {0x1p-450, 0}),
              +1);
    EXPECT_EQ(segment_intersection::exact_orientation({0, 0}, {0, 0x1p-500}, {0x1p-450, 0x1p-600}),
              +1);
    EXPECT_EQ(segment_intersection::exact_orientation({0, 0}, {0x1p-500, 0x1p-500}, {0, 0x1p-450}),
              -1);
  }
}

// Cross products equal in sign and leading bit whose products of integers
// lie 64 bits or more apart: the comparison shifts one by a word or more.
TEST(ExactForEveryFiniteDouble, WhereTheProductsLieWordsApart) {
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    if (!rounding_modes::supported(mode)) {
      continue;
    }
    const rounding_modes::Rounding rounding(mode);
    SCOPED_TRACE(mode.name);
    for (const far_apart_cases::Case& c : far_apart_cases::kCases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(segment_intersection::exact_orientation(c.start, c.end, c.point), c.side);
      EXPECT_EQ(segment_intersection::exact_side(c.start, c.end, c.point), c.side);
    }
  }
}

// What the header says of NaN and infinities: the rule's answers, and for
// the side, how the rule's cross terms compare.
TEST(ExactForEveryFiniteDouble, BeyondTheFiniteDoublesTheRulesAnswers) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::array<Point, 7> points = {
      {{0, 0}, {1, 0}, {0, 1}, {nan, 0}, {0, nan}, {kInf, 0}, {0, -kInf}}};
  for (const Point& a : points) {
    for (const Point& b : points) {
      for (const Point& c : points) {
        EXPECT_EQ(exact_orientation(a, b, c), segment_intersection::orientation(a, b, c));
        // The cross terms as the rule rounds them, exact for these points
        // where they are finite.
        const double first = (c.x - a.x) * (b.y - a.y);
        const double second = (c.y - a.y) * (b.x - a.x);
        EXPECT_EQ(segment_intersection::exact_side(a, b, c),
                  first > second ? +1 : (first < second ? -1 : 0));
        EXPECT_EQ(exact_segments_intersect({a, b}, {c, c}),
                  segment_intersection::segments_intersect({a, b}, {c, c}));
        EXPECT_EQ(exact_segments_intersect({a, c}, {b, {1, 1}}),
                  segment_intersection::segments_intersect({a, c}, {b, {1, 1}}));
      }
    }
  }
}

}  // namespace
