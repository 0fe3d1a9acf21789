// The model the proofs reason about, evaluated by the solver on concrete
// doubles, against the compiled code: so that the proofs are about the
// code as it is built, and cannot drift from it.

#include "model.hpp"

#include <gtest/gtest.h>
#include <z3++.h>

#include <cstdint>
#include <string>
#include <vector>

#include "failures.hpp"
#include "finite_doubles.hpp"
#include "geometry/segment.hpp"
#include "integer_points.hpp"
#include "printers.hpp"
#include "rounded_cases.hpp"

namespace {

using geometry::Point;
using geometry::Segment;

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
  const int actual = geometry::orientation(start, end, point);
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
  const bool actual = geometry::segments_intersect(l1, l2);
  disagreements.checked();
  if (modelled != actual) {
    disagreements.add("l1 " + testing::PrintToString(l1) + ", l2 " + testing::PrintToString(l2) +
                      ": model " + (modelled ? "true" : "false") + ", code " +
                      (actual ? "true" : "false"));
  }
}

TEST(Model, AgreesWithTheCodeOnEdgeValues) {
  z3::context c;
  Failures disagreements;
  const std::vector<Point> points = finite_doubles::points_from(finite_doubles::kFewerEdgeValues);
  for (const Point& start : points) {
    for (const Point& end : points) {
      for (const Point& point : points) {
        check_orientation(c, start, end, point, disagreements);
      }
    }
  }
  EXPECT_TRUE(disagreements.none("disagree"));
}

TEST(Model, AgreesWithTheCodeInRoundedTerritory) {
  using integer_points::to_double;
  z3::context c;
  Failures disagreements;
  for (const rounded_cases::OrientationCase& t : rounded_cases::kOrientationCases) {
    check_orientation(c, to_double(t.start), to_double(t.end), to_double(t.point), disagreements);
    check_orientation(c, to_double(t.end), to_double(t.start), to_double(t.point), disagreements);
  }
  for (const rounded_cases::PairCase& pair : rounded_cases::kPairCases) {
    const Segment l1 = to_double(pair.l1);
    const Segment l2 = to_double(pair.l2);
    for (const Segment& a : {l1, Segment{l1.p2, l1.p1}}) {
      for (const Segment& b : {l2, Segment{l2.p2, l2.p1}}) {
        check_intersect(c, a, b, disagreements);
        check_intersect(c, b, a, disagreements);
      }
    }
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
