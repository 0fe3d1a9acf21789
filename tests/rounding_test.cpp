// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Cases in rounded territory: coordinates near 2^52, whose differences are
// exact but whose products need up to 106 bits and are rounded. There the
// rule as written (each product rounded to double on its own, the results
// compared exactly) gives answers that an exact predicate, a fused
// multiply-add or a reordering of the endpoints would not.
//
// The expected answers come from a model of the rule in integer arithmetic
// on the significands, so no floating-point setting of the compiler or the
// CPU can move the model together with the code under test.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include <segment-intersection/segment.hpp>

#include "failures.hpp"
#include "geometry/points.hpp"
#include "integer_points.hpp"
#include "rounded_cases.hpp"
#include "segment_orders.hpp"
#include "textbook.hpp"

namespace {

using integer_points::describe;
using integer_points::IntPoint;
using integer_points::IntSegment;
using integer_points::to_double;
using rounded_cases::kBeyond;
using rounded_cases::kBig;
using rounded_cases::kOn;
using rounded_cases::kOrientationCases;
using rounded_cases::kOrigin;
using rounded_cases::kPairCases;
using rounded_cases::OrientationCase;
using rounded_cases::PairCase;

// ---- Unsigned 128-bit integers, enough for a product of two 53-bit
// ---- integers and the sum of two such products

struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

bool operator==(const Wide& a, const Wide& b) { return a.high == b.high && a.low == b.low; }

bool operator<(const Wide& a, const Wide& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

Wide add(const Wide& a, const Wide& b) {
  const std::uint64_t low = a.low + b.low;
  const std::uint64_t carry = low < a.low ? 1 : 0;
  return {a.high + b.high + carry, low};
}

Wide subtract(const Wide& a, const Wide& b) {
  const std::uint64_t borrow = a.low < b.low ? 1 : 0;
  return {a.high - b.high - borrow, a.low - b.low};
}

Wide multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFU;
  const std::uint64_t a_low = a & kHalf;
  const std::uint64_t a_high = a >> 32U;
  const std::uint64_t b_low = b & kHalf;
  const std::uint64_t b_high = b >> 32U;
  const Wide low_part{0, a_low * b_low};
  const Wide high_part{a_high * b_high, 0};
  const std::uint64_t middle1 = a_low * b_high;
  const std::uint64_t middle2 = a_high * b_low;
  const Wide middle_part1{middle1 >> 32U, middle1 << 32U};
  const Wide middle_part2{middle2 >> 32U, middle2 << 32U};
  return add(add(low_part, high_part), add(middle_part1, middle_part2));
}

int bit_width(const Wide& v) {
  int width = 0;
  for (std::uint64_t word = v.high != 0 ? v.high : v.low; word != 0; word >>= 1U) {
    ++width;
  }
  return v.high != 0 ? width + 64 : width;
}

Wide shift_right(const Wide& v, int bits) {
  const auto n = static_cast<unsigned>(bits);
  if (n == 0) {
    return v;
  }
  if (n >= 64) {
    return {0, v.high >> (n - 64)};
  }
  return {v.high >> n, (v.low >> n) | (v.high << (64 - n))};
}

Wide shift_left(const Wide& v, int bits) {
  const auto n = static_cast<unsigned>(bits);
  if (n == 0) {
    return v;
  }
  if (n >= 64) {
    return {v.low << (n - 64), 0};
  }
  return {(v.high << n) | (v.low >> (64 - n)), v.low << n};
}

// The nearest value with at most 53 significant bits, ties to the even
// significand: what rounding to double does to an integer of this size.
Wide round_to_double(const Wide& v) {
  constexpr int kSignificandBits = 53;
  const int excess = bit_width(v) - kSignificandBits;
  if (excess <= 0) {
    return v;
  }
  Wide kept = shift_right(v, excess);
  const Wide dropped = subtract(v, shift_left(kept, excess));
  const Wide half = shift_left({0, 1}, excess - 1);
  if (half < dropped || (dropped == half && (kept.low & 1U) != 0)) {
    kept = add(kept, {0, 1});
  }
  return shift_left(kept, excess);
}

// ---- Signed values as sign and magnitude ----

struct Exact {
  bool negative;
  Wide magnitude;
};

std::uint64_t magnitude_of(std::int64_t v) {
  return v < 0 ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
}

Exact product(std::int64_t a, std::int64_t b) {
  const Wide magnitude = multiply(magnitude_of(a), magnitude_of(b));
  return {(a < 0) != (b < 0) && !(magnitude == Wide{0, 0}), magnitude};
}

Exact rounded(const Exact& v) { return {v.negative, round_to_double(v.magnitude)}; }

// -1, 0 or +1 as a is below, equal to or above b.
int compare(const Exact& a, const Exact& b) {
  if (a.negative != b.negative) {
    return a.negative ? -1 : +1;
  }
  if (a.magnitude == b.magnitude) {
    return 0;
  }
  const bool magnitude_below = a.magnitude < b.magnitude;
  return magnitude_below != a.negative ? -1 : +1;
}

// ---- The rule, modelled with a choice of arithmetic ----

// Coordinates are integers in [0, 2^53): each is a double, and so is every
// difference of two of them.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;

bool representable(const IntPoint& p) {
  return p.x >= 0 && p.x < kExactLimit && p.y >= 0 && p.y < kExactLimit;
}

// How a sum of two squares dx^2 + dy^2 is evaluated.
enum class SquareSum {
  kRoundedSeparately,  // each square rounded, then the sum: the rule
  kXSquareFused,       // fma(dx, dx, dy * dy)
  kYSquareFused,       // fma(dy, dy, dx * dx)
  kExact,              // no rounding at all
};

struct Arithmetic {
  bool exact_cross_terms;
  SquareSum squared_length;
  SquareSum squared_distance;
};

constexpr Arithmetic kSpecified{false, SquareSum::kRoundedSeparately,
                                SquareSum::kRoundedSeparately};
constexpr Arithmetic kExactPredicate{true, SquareSum::kExact, SquareSum::kExact};

// Every way a compiler may fuse a product of either sum, or of both, into a
// multiply-add.
std::array<Arithmetic, 8> fused_arithmetics() {
  constexpr std::array<SquareSum, 3> kSums{SquareSum::kRoundedSeparately, SquareSum::kXSquareFused,
                                           SquareSum::kYSquareFused};
  std::array<Arithmetic, 8> all{};
  std::size_t next = 0;
  for (const SquareSum length : kSums) {
    for (const SquareSum distance : kSums) {
      if (length != SquareSum::kRoundedSeparately || distance != SquareSum::kRoundedSeparately) {
        all.at(next++) = {false, length, distance};
      }
    }
  }
  return all;
}

std::string describe(const Arithmetic& arithmetic) {
  const auto name = [](SquareSum sum) -> std::string {
    switch (sum) {
      case SquareSum::kRoundedSeparately:
        return "rounded separately";
      case SquareSum::kXSquareFused:
        return "x square fused";
      case SquareSum::kYSquareFused:
        return "y square fused";
      case SquareSum::kExact:
        return "exact";
    }
    return "?";
  };
  return std::string(arithmetic.exact_cross_terms ? "exact" : "rounded") +
         " cross terms, squared length " + name(arithmetic.squared_length) + ", squared distance " +
         name(arithmetic.squared_distance);
}

Wide square_sum(std::int64_t dx, std::int64_t dy, SquareSum how) {
  const Wide xx = product(dx, dx).magnitude;
  const Wide yy = product(dy, dy).magnitude;
  switch (how) {
    case SquareSum::kRoundedSeparately:
      return round_to_double(add(round_to_double(xx), round_to_double(yy)));
    case SquareSum::kXSquareFused:
      return round_to_double(add(xx, round_to_double(yy)));
    case SquareSum::kYSquareFused:
      return round_to_double(add(round_to_double(xx), yy));
    case SquareSum::kExact:
      return add(xx, yy);
  }
  return {};
}

int modelled_orientation(const IntPoint& start, const IntPoint& end, const IntPoint& point,
                         const Arithmetic& arithmetic) {
  const std::int64_t dx1 = end.x - start.x;
  const std::int64_t dy1 = end.y - start.y;
  const std::int64_t dx2 = point.x - start.x;
  const std::int64_t dy2 = point.y - start.y;

  Exact a = product(dx2, dy1);
  Exact b = product(dy2, dx1);
  if (!arithmetic.exact_cross_terms) {
    a = rounded(a);
    b = rounded(b);
  }
  const int side = compare(a, b);
  if (side != 0) {
    return side;
  }
  // Rounding keeps the sign of a product of integers.
  const bool behind =
      (dx2 < 0 && dx1 > 0) || (dx2 > 0 && dx1 < 0) || (dy2 < 0 && dy1 > 0) || (dy2 > 0 && dy1 < 0);
  if (behind) {
    return -1;
  }
  const Wide squared_length = square_sum(dx1, dy1, arithmetic.squared_length);
  const Wide squared_distance = square_sum(dx2, dy2, arithmetic.squared_distance);
  return squared_length < squared_distance ? +1 : 0;
}

// The whole check: a segment of zero length is tested as its point, and
// two segments of positive length by the straddle rule.
bool modelled_intersect(const IntSegment& l1, const IntSegment& l2, const Arithmetic& arithmetic) {
  const auto lies_on = [&](const IntPoint& point, const IntSegment& segment) {
    return modelled_orientation(segment.p1, segment.p2, point, arithmetic) == 0;
  };
  const bool l1_is_point = segment_intersection::has_zero_length(l1);
  const bool l2_is_point = segment_intersection::has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    return segment_intersection::same_point(l1.p1, l2.p1);
  }
  if (l1_is_point) {
    return lies_on(l1.p1, l2);
  }
  if (l2_is_point) {
    return lies_on(l2.p1, l1);
  }
  const auto straddles = [&](const IntSegment& segment, const IntSegment& other) {
    const int s1 = modelled_orientation(segment.p1, segment.p2, other.p1, arithmetic);
    const int s2 = modelled_orientation(segment.p1, segment.p2, other.p2, arithmetic);
    return s1 * s2 <= 0;
  };
  return straddles(l1, l2) && straddles(l2, l1);
}

// ---- The code under test, on the same integers ----

int orientation(const IntPoint& start, const IntPoint& end, const IntPoint& point) {
  return segment_intersection::orientation(to_double(start), to_double(end), to_double(point));
}

bool segments_intersect(const IntSegment& l1, const IntSegment& l2) {
  return segment_intersection::segments_intersect(to_double(l1), to_double(l2));
}

// ---- The model itself ----

TEST(RoundedModel, RoundsIntegersToNearestEvenSignificand) {
  const Wide two_to_53{0, std::uint64_t{1} << 53U};
  const auto plus = [&](std::uint64_t n) { return add(two_to_53, {0, n}); };
  EXPECT_EQ(round_to_double(plus(1)), two_to_53);  // tie, to even
  EXPECT_EQ(round_to_double(plus(3)), plus(4));    // tie, to even
  EXPECT_EQ(round_to_double(plus(5)), plus(4));    // tie, to even
  EXPECT_EQ(round_to_double(plus(7)), plus(8));    // tie, to even
  EXPECT_EQ(round_to_double(plus(2)), plus(2));    // representable
  EXPECT_EQ(round_to_double({0, (std::uint64_t{1} << 53U) - 1}),
            Wide({0, (std::uint64_t{1} << 53U) - 1}));
  // 2^106 - 1 is a product of two 53-bit integers; it rounds up to 2^106.
  const Wide below_2_106 = multiply((std::uint64_t{1} << 53U) - 1, (std::uint64_t{1} << 53U) + 1);
  EXPECT_EQ(below_2_106, subtract({std::uint64_t{1} << 42U, 0}, {0, 1}));
  EXPECT_EQ(round_to_double(below_2_106), Wide({std::uint64_t{1} << 42U, 0}));
}

TEST(RoundedModel, AgreesWithConversionToDoubleWhereBothApply) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t v = random() >> (random() % 12U);
    const Wide model = round_to_double({0, v});
    EXPECT_EQ(model.high, 0U);
    EXPECT_EQ(static_cast<double>(model.low), static_cast<double>(v)) << v;
  }
}

// ---- The code against the model ----

// Points near the line through a segment, at every scale up to 2^53, where
// the cross terms are rounded and the collinear branch is often taken.
TEST(RoundedArithmetic, OrientationFollowsTheModelNearTheLine) {
  std::mt19937_64 random(1);
  Failures mismatches;
  int decided_by_rounding = 0;
  constexpr int kTriples = 20000;
  for (int i = 0; i < kTriples; ++i) {
    const std::uint64_t bits = 1 + random() % 26U;
    const auto small = [&] { return static_cast<std::int64_t>(random() >> (64U - bits)); };
    const std::int64_t u = small();
    const std::int64_t v = small();
    const std::int64_t k_end = small();
    const std::int64_t k_point = small() + static_cast<std::int64_t>(random() % 3U) - 1;
    const auto noise = [&] { return static_cast<std::int64_t>(random() % 5U) - 2; };
    const IntPoint start{small(), small()};
    const IntPoint end{start.x + u * k_end, start.y + v * k_end};
    const IntPoint point{start.x + u * k_point + noise(), start.y + v * k_point + noise()};
    if (!representable(end) || !representable(point)) {
      continue;
    }
    const int expected = modelled_orientation(start, end, point, kSpecified);
    const int actual = orientation(start, end, point);
    mismatches.checked();
    if (actual != expected) {
      mismatches.add("segment " + describe(IntSegment{start, end}) + ", point " + describe(point) +
                     ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
    }
    if (expected != modelled_orientation(start, end, point, kExactPredicate)) {
      ++decided_by_rounding;
    }
  }
  EXPECT_TRUE(mismatches.none("disagree with the model"));
  // The sample reaches the cases where rounding changes the answer.
  EXPECT_GT(decided_by_rounding, 0);
}

TEST(RoundedArithmetic, EachComparisonOnEitherSide) {
  for (const OrientationCase& c : kOrientationCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(modelled_orientation(c.start, c.end, c.point, kSpecified), c.rule);
    ASSERT_EQ(modelled_orientation(c.start, c.end, c.point, kExactPredicate), c.exact);
    EXPECT_EQ(orientation(c.start, c.end, c.point), c.rule);
    EXPECT_EQ(orientation(c.end, c.start, c.point),
              modelled_orientation(c.end, c.start, c.point, kSpecified));
  }
}

// The squared-length case of the table, against every way a compiler may
// fuse one product of either sum, or of both, into a multiply-add.
TEST(RoundedArithmetic, SquaresAreRoundedBeforeTheyAreSummed) {
  const IntPoint end{kBig + 1, kBig + 3};
  const IntPoint point{kBig + 2, kBig + 4};
  for (const Arithmetic& fused : fused_arithmetics()) {
    ASSERT_EQ(modelled_orientation(kOrigin, end, point, fused), kBeyond) << describe(fused);
  }
  EXPECT_EQ(orientation(kOrigin, end, point), kOn);
}

TEST(RoundedArithmetic, VerdictsOnEveryPathInEveryOrder) {
  for (const PairCase& pinned : kPairCases) {
    const auto& c = pinned.pair;
    SCOPED_TRACE(c.name);
    ASSERT_EQ(modelled_intersect(c.l1, c.l2, kSpecified), c.rule);
    ASSERT_EQ(modelled_intersect(c.l1, c.l2, kExactPredicate), c.exact);
    ASSERT_EQ(textbook::boxes_overlap(c.l1, c.l2), pinned.boxes_overlap);
    EXPECT_EQ(segments_intersect(c.l1, c.l2), c.rule);
    segment_orders::for_every_order(c.l1, c.l2, [](const IntSegment& l1, const IntSegment& l2) {
      EXPECT_EQ(segments_intersect(l1, l2), modelled_intersect(l1, l2, kSpecified))
          << "l1 " << describe(l1) << ", l2 " << describe(l2);
    });
  }
}

// Rounding makes the verdict depend on the direction of a segment, not
// only on the point sets: so no implementation may put the endpoints in an
// order of its own.
TEST(RoundedArithmetic, ReversingASegmentCanChangeTheVerdict) {
  const auto& c = kPairCases.front().pair;
  ASSERT_TRUE(modelled_intersect(c.l1, c.l2, kSpecified));
  ASSERT_FALSE(modelled_intersect(segment_orders::reversed(c.l1), c.l2, kSpecified));
  EXPECT_TRUE(segments_intersect(c.l1, c.l2));
  EXPECT_FALSE(segments_intersect(segment_orders::reversed(c.l1), c.l2));
}

}  // namespace
