// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The model the proofs reason about, evaluated by the solver on concrete
// doubles, against the compiled code: so that the proofs are about the
// code as it is built, and cannot drift from it.

#include "model.hpp"

#include <gtest/gtest.h>
#include <z3++.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "certificate_cases.hpp"
#include "exact_geometry.hpp"
#include "failures.hpp"
#include "finite_doubles.hpp"
#include "integer_points.hpp"
#include "limit_cases.hpp"
#include "printers.hpp"
#include "rounded_cases.hpp"
#include "segment_orders.hpp"

namespace {

using segment_intersection::Point;
using segment_intersection::Segment;

model::Point numeral(z3::context& c, const Point& p) { return model::numeral(c, p.x, p.y); }

model::Segment numeral(z3::context& c, const Segment& s) {
  return {numeral(c, s.p1), numeral(c, s.p2)};
}

int modelled_orientation(z3::context& c, const Point& start, const Point& end, const Point& point) {
  const z3::expr value =
      model::orientation(numeral(c, start), numeral(c, end), numeral(c, point)).simplify();
  std::uint64_t bits = 0;
  if (!value.is_numeral_u64(bits)) {
    ADD_FAILURE() << "the model does not evaluate to a number: " << value;
  }
  return bits == 0xFF ? -1 : static_cast<int>(bits);
}

bool modelled_intersect(z3::context& c, const Segment& l1, const Segment& l2) {
  const z3::expr value = model::segments_intersect(numeral(c, l1), numeral(c, l2)).simplify();
  if (!value.is_true() && !value.is_false()) {
    ADD_FAILURE() << "the model does not evaluate to true or false: " << value;
  }
  return value.is_true();
}

void check_orientation(z3::context& c, const Point& start, const Point& end, const Point& point,
                       Failures& disagreements) {
  const int modelled = modelled_orientation(c, start, end, point);
  const int actual = segment_intersection::orientation(start, end, point);
  disagreements.checked();
  if (modelled != actual) {
    disagreements.add("orientation " + testing::PrintToString(Segment{start, end}) + ", " +
                      testing::PrintToString(point) + ": model " + std::to_string(modelled) +
                      ", code " + std::to_string(actual));
  }
}

void check_intersect(z3::context& c, const Segment& l1, const Segment& l2,
                     Failures& disagreements) {
  const bool modelled = modelled_intersect(c, l1, l2);
  const bool actual = segment_intersection::segments_intersect(l1, l2);
  disagreements.checked();
  if (modelled != actual) {
    disagreements.add("l1 " + testing::PrintToString(l1) + ", l2 " + testing::PrintToString(l2) +
                      ": model " + (modelled ? "true" : "false") + ", code " +
                      (actual ? "true" : "false"));
  }
}

// Every triple of points of the grid, for the orientation test; for the
// check, every zero-length segment against every segment, and pairs of
// segments drawn at random from the grid. Returns how many of the
// orientations differ from exact geometry's, to show that the grid reaches
// where the limits of the doubles decide.
long check_grid(z3::context& c, const std::vector<Point>& points, std::uint64_t seed,
                Failures& disagreements) {
  long decided_by_the_limits = 0;
  for (const Point& start : points) {
    for (const Point& end : points) {
      for (const Point& point : points) {
        check_orientation(c, start, end, point, disagreements);
        check_intersect(c, {point, point}, {start, end}, disagreements);
        if (segment_intersection::orientation(start, end, point) !=
            exact_geometry::orientation(start, end, point)) {
          ++decided_by_the_limits;
        }
      }
    }
  }
  std::mt19937_64 random(seed);
  const auto any = [&] { return points.at(random() % points.size()); };
  for (int i = 0; i < 5000; ++i) {
    check_intersect(c, {any(), any()}, {any(), any()}, disagreements);
  }
  return decided_by_the_limits;
}

TEST(Model, AgreesWithTheCodeOnEdgeValues) {
  z3::context c;
  Failures disagreements;
  check_grid(c, finite_doubles::points_from(finite_doubles::kFewerEdgeValues), 7, disagreements);
  EXPECT_TRUE(disagreements.none("disagree"));
}

// The model and the code agree on the grid, and the grid reaches where the
// limits of the doubles decide.
template <std::size_t N>
void expect_agreement_at_the_limits(const std::array<double, N>& values, std::uint64_t seed) {
  z3::context c;
  Failures disagreements;
  const long decided = check_grid(c, finite_doubles::points_from(values), seed, disagreements);
  EXPECT_TRUE(disagreements.none("disagree"));
  EXPECT_GT(decided, 0) << "no orientation on the grid differs from exact geometry";
}

// Differences from 2^-538 to 2^-511, whose squares and products fall below
// the subnormals, among them, or just above.
TEST(Model, AgreesWithTheCodeWhereSquaresAndProductsUnderflow) {
  expect_agreement_at_the_limits(
      std::array<double, 6>{{0.0, -0x1p-538, 0x1.8p-538, 0x1p-537, -0x1p-520, 0x1p-511}}, 8);
}

// Differences from 2^511 to 2^513, whose squares, products and sums reach
// the largest doubles or overflow.
TEST(Model, AgreesWithTheCodeWhereSquaresAndProductsOverflow) {
  expect_agreement_at_the_limits(std::array<double, 6>{{0.0, -0x1.8p511, 0x1.cp511, 0x1p512,
                                                        -0x1.8p512, 0x1.fffffffffffffp511}},
                                 9);
}

// The pinned cases at the limits: the model gives each the rule's answer,
// and rational arithmetic exact geometry's.
TEST(Model, ConfirmsTheCasesAtTheLimits) {
  z3::context c;
  for (const limit_cases::OrientationCase& t : limit_cases::kOrientationCases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(modelled_orientation(c, t.start, t.end, t.point), t.rule);
    EXPECT_EQ(exact_geometry::orientation(t.start, t.end, t.point), t.exact);
  }
  for (const limit_cases::PairCase& pair : limit_cases::kPairCases) {
    SCOPED_TRACE(pair.name);
    EXPECT_EQ(modelled_intersect(c, pair.l1, pair.l2), pair.rule);
    EXPECT_EQ(exact_geometry::segments_intersect(pair.l1, pair.l2), pair.exact);
  }
}

// The rule's answers that the cases at the bounds of the checked answers
// state are the model's.
TEST(Model, ConfirmsTheCasesAtTheBoundsOfTheCertainAnswers) {
  z3::context c;
  for (const certificate_cases::OrientationCase& pinned : certificate_cases::kOrientationCases) {
    const auto& t = pinned.triple;
    SCOPED_TRACE(t.name);
    EXPECT_EQ(modelled_orientation(c, t.start, t.end, t.point), t.rule);
  }
  for (const certificate_cases::PairCase& pinned : certificate_cases::kPairCases) {
    const auto& pair = pinned.pair;
    SCOPED_TRACE(pair.name);
    EXPECT_EQ(modelled_intersect(c, pair.l1, pair.l2), pair.rule);
  }
}

TEST(Model, AgreesWithTheCodeInRoundedTerritory) {
  using integer_points::to_double;
  z3::context c;
  Failures disagreements;
  for (const rounded_cases::OrientationCase& t : rounded_cases::kOrientationCases) {
    check_orientation(c, to_double(t.start), to_double(t.end), to_double(t.point), disagreements);
    check_orientation(c, to_double(t.end), to_double(t.start), to_double(t.point), disagreements);
  }
  for (const rounded_cases::PairCase& pinned : rounded_cases::kPairCases) {
    segment_orders::for_every_order(
        to_double(pinned.pair.l1), to_double(pinned.pair.l2),
        [&](const Segment& l1, const Segment& l2) { check_intersect(c, l1, l2, disagreements); });
  }
  EXPECT_TRUE(disagreements.none("disagree"));
}

TEST(Model, AgreesWithTheCodeOnRandomDoublesOfEveryMagnitude) {
  z3::context c;
  Failures disagreements;
  finite_doubles::Generator values(6);
  for (int i = 0; i < 2000; ++i) {
    const Point shared = values.point();
    check_orientation(c, values.point(), values.point(), values.point(), disagreements);
    check_intersect(c, {values.point(), values.point()}, {values.point(), values.point()},
                    disagreements);
    // Pairs that meet, or nearly: a shared endpoint, or one segment's
    // endpoint as the other's point.
    check_intersect(c, {shared, values.point()}, {values.point(), shared}, disagreements);
    check_intersect(c, {shared, shared}, {values.point(), values.point()}, disagreements);
  }
  EXPECT_TRUE(disagreements.none("disagree"));
}

}  // namespace
