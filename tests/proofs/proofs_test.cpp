// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Proofs, over every double, of what the header promises for all finite
// coordinates and for coordinates inside its range. Each claim is given to
// the solver negated, with the model of the rule (model.hpp); "unsat"
// means that no doubles break it.
//
// Claims about the whole check are proven in two steps, which keeps each
// query small: lemmas about the orientation test or about a single
// operation are proven in the floating-point theory, and the claim is then
// proven with that test or operation left uninterpreted, constrained only
// by those lemmas.

#include <gtest/gtest.h>
#include <z3++.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "geometry/points.hpp"
#include "model.hpp"
#include "printers.hpp"
#include "prover.hpp"
#include "segment_orders.hpp"

namespace {

using model::orientation_value;
using model::Point;
using model::same_point;
using model::Segment;
using model::segments_intersect;
using prover::finite;
using prover::holds;
using prover::symbolic;
using prover::symbolic_point;

z3::expr is_orientation_value(const z3::expr& v) {
  z3::context& c = v.ctx();
  return v == orientation_value(c, -1) || v == orientation_value(c, 0) ||
         v == orientation_value(c, +1);
}

// ---- The orientation test, for all finite coordinates ----

TEST(Proof, OrientationIsMinusOneZeroOrPlusOne) {
  z3::context c;
  const Point start = symbolic_point(c, "start");
  const Point end = symbolic_point(c, "end");
  const Point point = symbolic_point(c, "point");
  // For every double, NaN and infinities included.
  EXPECT_TRUE(holds(c.bool_val(true), is_orientation_value(model::orientation(start, end, point))));
}

// A point equal to an endpoint, as doubles compare (+0 equal to -0), has
// each coordinate the same double as the endpoint's, or the zero of
// opposite sign. The proofs below take each coordinate through both cases.
TEST(Proof, EqualDoublesAreTheSameOrZerosOfOppositeSign) {
  z3::context c;
  const z3::expr u = symbolic(c, "u");
  const z3::expr v = symbolic(c, "v");
  EXPECT_TRUE(holds(!u.mk_is_nan() && !v.mk_is_nan() && model::equal(u, v),
                    v == u || (u.mk_is_zero() && v == -u)));
}

// A zero of either sign minus a finite non-zero double is one double: so
// when an endpoint's coordinate and the point's are opposite zeros and the
// start's is not zero, the point's difference from the start is the same
// double as the endpoint's, and the case is the one of equal coordinates.
TEST(Proof, EitherZeroMinusANonZeroDoubleIsOneDouble) {
  z3::context c;
  const z3::expr v = symbolic(c, "v");
  EXPECT_TRUE(holds(finite(v) && !v.mk_is_zero(), model::sub(model::numeral(c, 0.0), v) ==
                                                      model::sub(model::numeral(c, -0.0), v)));
}

struct Triple {
  Point start;
  Point end;
  Point point;
};

// Every case of (start, end, point) in which the point equals the start
// (at_end false) or the end (at_end true): in each coordinate, either the
// point's is the endpoint's, or the two are opposite zeros, with the
// start's coordinate zero too (the other case is the first, as shown
// above), each zero of either sign.
std::vector<Triple> point_at_endpoint_cases(z3::context& c, bool at_end) {
  struct Coordinates {
    z3::expr start;
    z3::expr end;
    z3::expr point;
  };
  const auto cases_of = [&](const std::string& axis) {
    const z3::expr start = symbolic(c, "start." + axis);
    const z3::expr end = symbolic(c, "end." + axis);
    std::vector<Coordinates> cases{{start, end, at_end ? end : start}};
    for (const double start_zero : {0.0, -0.0}) {
      for (const double end_zero : {0.0, -0.0}) {
        const z3::expr zero_start = model::numeral(c, start_zero);
        const z3::expr zero_end = model::numeral(c, end_zero);
        if (at_end) {
          cases.push_back({zero_start, zero_end, model::numeral(c, -end_zero)});
        } else if (end_zero == 0.0 && !std::signbit(end_zero)) {
          // The end plays no part: one case for each sign of the start.
          cases.push_back({zero_start, end, model::numeral(c, -start_zero)});
        }
      }
    }
    return cases;
  };
  std::vector<Triple> all;
  for (const Coordinates& x : cases_of("x")) {
    for (const Coordinates& y : cases_of("y")) {
      all.push_back({{x.start, y.start}, {x.end, y.end}, {x.point, y.point}});
    }
  }
  return all;
}

// A point equal to the start lies on the segment.
TEST(Proof, EndpointsLieOnTheirSegmentAtTheStart) {
  z3::context c;
  for (const Triple& t : point_at_endpoint_cases(c, false)) {
    EXPECT_TRUE(holds(finite(t.start) && finite(t.end),
                      model::orientation(t.start, t.end, t.point) == orientation_value(c, 0)));
  }
}

// A point equal to the end lies on the segment.
TEST(Proof, EndpointsLieOnTheirSegmentAtTheEnd) {
  z3::context c;
  for (const Triple& t : point_at_endpoint_cases(c, true)) {
    EXPECT_TRUE(holds(finite(t.start) && finite(t.end),
                      model::orientation(t.start, t.end, t.point) == orientation_value(c, 0)));
  }
}

// ---- The check, for all finite coordinates ----

// An orientation test known only by the three lemmas above: its value is
// -1, 0 or +1, and 0 for a point at the start or at the end. `lemmas`
// holds them for every triple of the given points.
struct AbstractOrientation {
  z3::func_decl function;
  model::Orientation orientation;
  z3::expr lemmas;
};

AbstractOrientation abstract_orientation(z3::context& c, const std::vector<Point>& points) {
  const z3::sort d = model::double_sort(c);
  z3::sort_vector domain(c);
  for (int i = 0; i < 6; ++i) {
    domain.push_back(d);
  }
  const z3::func_decl function = c.function("orientation", domain, c.bv_sort(8));
  const model::Orientation orientation = [function](const Point& s, const Point& e,
                                                    const Point& p) {
    z3::expr_vector args(s.x.ctx());
    for (const z3::expr& v : {s.x, s.y, e.x, e.y, p.x, p.y}) {
      args.push_back(v);
    }
    return function(args);
  };
  z3::expr lemmas = c.bool_val(true);
  for (const Point& s : points) {
    for (const Point& e : points) {
      for (const Point& p : points) {
        const z3::expr value = orientation(s, e, p);
        lemmas =
            lemmas && is_orientation_value(value) &&
            z3::implies(same_point(p, s) || same_point(p, e), value == orientation_value(c, 0));
      }
    }
  }
  return {function, orientation, lemmas};
}

z3::expr all_finite(const std::vector<Point>& points) {
  z3::expr all = points.front().x.ctx().bool_val(true);
  for (const Point& p : points) {
    all = all && finite(p);
  }
  return all;
}

// This holds whatever the orientation test answers.
TEST(Proof, SwappingTheSegmentsDoesNotChangeTheAnswer) {
  z3::context c;
  const Segment l1{symbolic_point(c, "l1.p1"), symbolic_point(c, "l1.p2")};
  const Segment l2{symbolic_point(c, "l2.p1"), symbolic_point(c, "l2.p2")};
  const std::vector<Point> points{l1.p1, l1.p2, l2.p1, l2.p2};
  const AbstractOrientation o = abstract_orientation(c, {});
  EXPECT_TRUE(holds(all_finite(points), segments_intersect(l1, l2, o.orientation) ==
                                            segments_intersect(l2, l1, o.orientation)));
}

// Both directions of both segments, and both orders; with `a` equal to `b`
// this is also a segment against itself and against its reverse.
TEST(Proof, SegmentsSharingAnEndpointIntersect) {
  z3::context c;
  const Point shared = symbolic_point(c, "shared");
  const Point a = symbolic_point(c, "a");
  const Point b = symbolic_point(c, "b");
  const std::vector<Point> points{shared, a, b};
  const AbstractOrientation o = abstract_orientation(c, points);
  const Segment first{shared, a};
  const Segment second{shared, b};
  z3::expr all = c.bool_val(true);
  segment_orders::for_every_order(first, second, [&](const Segment& l1, const Segment& l2) {
    all = all && segments_intersect(l1, l2, o.orientation);
  });
  EXPECT_TRUE(holds(all_finite(points) && o.lemmas, all));
}

// This too holds whatever the orientation test answers.
TEST(Proof, AZeroLengthSegmentIsTestedAsItsPoint) {
  z3::context c;
  const Point point = symbolic_point(c, "point");
  const Segment dot{point, point};
  const Segment other{symbolic_point(c, "other.p1"), symbolic_point(c, "other.p2")};
  const AbstractOrientation o = abstract_orientation(c, {});
  const z3::expr as_a_point =
      z3::ite(same_point(other.p1, other.p2), same_point(point, other.p1),
              o.orientation(other.p1, other.p2, point) == orientation_value(c, 0));
  EXPECT_TRUE(holds(all_finite({point, other.p1, other.p2}),
                    segments_intersect(dot, other, o.orientation) == as_a_point &&
                        segments_intersect(other, dot, o.orientation) == as_a_point));
}

// ---- Inside the range ----

// Magnitudes: coordinates at most 2^510; differences zero or from 2^-511
// to 2^511; products zero or from 2^-1022 to 2^1022.
struct Bounds {
  z3::expr largest_coordinate;
  z3::expr smallest_difference;
  z3::expr largest_difference;
  z3::expr smallest_product;
  z3::expr largest_product;
};

Bounds bounds(z3::context& c) {
  return {model::numeral(c, std::ldexp(1.0, 510)), model::numeral(c, std::ldexp(1.0, -511)),
          model::numeral(c, std::ldexp(1.0, 511)), model::numeral(c, std::ldexp(1.0, -1022)),
          model::numeral(c, std::ldexp(1.0, 1022))};
}

// Both false for NaN.
z3::expr at_most(const z3::expr& v, const z3::expr& limit) {
  return {v.ctx(), Z3_mk_fpa_leq(v.ctx(), z3::abs(v), limit)};
}

z3::expr at_least(const z3::expr& v, const z3::expr& limit) {
  return {v.ctx(), Z3_mk_fpa_geq(v.ctx(), z3::abs(v), limit)};
}

z3::expr coordinate_in_range(const z3::expr& v) {
  return finite(v) && at_most(v, bounds(v.ctx()).largest_coordinate);
}

z3::expr difference_in_range(const z3::expr& v) {
  const Bounds b = bounds(v.ctx());
  return v.mk_is_zero() || (at_least(v, b.smallest_difference) && at_most(v, b.largest_difference));
}

z3::expr product_in_range(const z3::expr& v) {
  const Bounds b = bounds(v.ctx());
  return v.mk_is_zero() || (v.mk_is_normal() && at_most(v, b.largest_product));
}

z3::expr not_negative(const z3::expr& v) {
  return !z3::expr(v.ctx(), Z3_mk_fpa_is_negative(v.ctx(), v));
}

z3::expr square_in_range(const z3::expr& v) { return product_in_range(v) && not_negative(v); }

z3::expr zero_or_normal(const z3::expr& v) { return v.mk_is_zero() || v.mk_is_normal(); }

z3::expr is_zero(const z3::expr& v) { return v.mk_is_zero(); }

// The lemmas, one operation each, as properties of its result `r`.
z3::expr difference_lemma(const z3::expr& u, const z3::expr& v, const z3::expr& r) {
  return z3::implies(coordinate_in_range(u) && coordinate_in_range(v),
                     finite(r) && at_most(r, bounds(r.ctx()).largest_difference) &&
                         is_zero(r) == model::equal(u, v));
}

z3::expr product_lemma(const z3::expr& u, const z3::expr& v, const z3::expr& r) {
  return z3::implies(difference_in_range(u) && difference_in_range(v),
                     product_in_range(r) && is_zero(r) == (is_zero(u) || is_zero(v)));
}

z3::expr square_lemma(const z3::expr& u, const z3::expr& r) {
  return z3::implies(difference_in_range(u), square_in_range(r));
}

z3::expr sum_lemma(const z3::expr& x, const z3::expr& y, const z3::expr& r) {
  return z3::implies(
      square_in_range(x) && square_in_range(y),
      zero_or_normal(r) && not_negative(r) && is_zero(r) == (is_zero(x) && is_zero(y)));
}

TEST(Proof, InsideTheRangeADifferenceIsFiniteAndZeroOnlyForEqualCoordinates) {
  z3::context c;
  const z3::expr u = symbolic(c, "u");
  const z3::expr v = symbolic(c, "v");
  EXPECT_TRUE(holds(c.bool_val(true), difference_lemma(u, v, model::sub(u, v))));
}

TEST(Proof, InsideTheRangeAProductOfDifferencesIsZeroOrNormal) {
  z3::context c;
  const z3::expr u = symbolic(c, "u");
  const z3::expr v = symbolic(c, "v");
  EXPECT_TRUE(holds(c.bool_val(true), product_lemma(u, v, model::mul(u, v))));
}

TEST(Proof, InsideTheRangeASquareOfADifferenceIsNotNegative) {
  z3::context c;
  const z3::expr u = symbolic(c, "u");
  EXPECT_TRUE(holds(c.bool_val(true), square_lemma(u, model::mul(u, u))));
}

TEST(Proof, InsideTheRangeASumOfSquaresIsZeroOrNormal) {
  z3::context c;
  const z3::expr x = symbolic(c, "x");
  const z3::expr y = symbolic(c, "y");
  EXPECT_TRUE(holds(c.bool_val(true), sum_lemma(x, y, model::add(x, y))));
}

// Operations known only by the lemmas above: each application adds the
// instance of its lemma for its operands to `lemmas`.
struct AbstractOperations {
  model::Operations operations;
  std::shared_ptr<z3::expr> lemmas;
};

AbstractOperations abstract_operations(z3::context& c) {
  const z3::sort d = model::double_sort(c);
  const z3::func_decl sub = c.function("sub", d, d, d);
  const z3::func_decl mul = c.function("mul", d, d, d);
  const z3::func_decl add = c.function("add", d, d, d);
  auto lemmas = std::make_shared<z3::expr>(c.bool_val(true));
  const model::Operations operations{
      [sub, lemmas](const z3::expr& u, const z3::expr& v) {
        z3::expr r = sub(u, v);
        *lemmas = *lemmas && difference_lemma(u, v, r);
        return r;
      },
      [mul, lemmas](const z3::expr& u, const z3::expr& v) {
        z3::expr r = mul(u, v);
        *lemmas = *lemmas && product_lemma(u, v, r);
        if (z3::eq(u, v)) {
          *lemmas = *lemmas && square_lemma(u, r);
        }
        return r;
      },
      [add, lemmas](const z3::expr& x, const z3::expr& y) {
        z3::expr r = add(x, y);
        *lemmas = *lemmas && sum_lemma(x, y, r);
        return r;
      },
  };
  return {operations, lemmas};
}

// The range: every coordinate at most 2^510 in magnitude, and every
// difference the orientation test forms either zero or at least 2^-511 in
// magnitude.
z3::expr in_range(const model::Terms& t, const std::vector<Point>& points) {
  z3::context& c = t.dx1.ctx();
  z3::expr all = c.bool_val(true);
  for (const Point& p : points) {
    all = all && coordinate_in_range(p.x) && coordinate_in_range(p.y);
  }
  for (const z3::expr* d : {&t.dx1, &t.dy1, &t.dx2, &t.dy2}) {
    all = all && (is_zero(*d) || at_least(*d, bounds(c).smallest_difference));
  }
  return all;
}

// Inside the range every value the orientation test computes is zero or a
// normal number, and finite.
TEST(Proof, InsideTheRangeEveryValueIsZeroOrNormal) {
  z3::context c;
  const Point start = symbolic_point(c, "start");
  const Point end = symbolic_point(c, "end");
  const Point point = symbolic_point(c, "point");
  const AbstractOperations ops = abstract_operations(c);
  const model::Terms t = model::terms(start, end, point, ops.operations);
  z3::expr all = c.bool_val(true);
  for (const z3::expr* v :
       {&t.dx1, &t.dy1, &t.dx2, &t.dy2, &t.a, &t.b, &t.x_product, &t.y_product, &t.dx1_squared,
        &t.dy1_squared, &t.dx2_squared, &t.dy2_squared, &t.squared_length, &t.squared_distance}) {
    all = all && zero_or_normal(*v);
  }
  EXPECT_TRUE(holds(in_range(t, {start, end, point}) && *ops.lemmas, all));
}

TEST(Proof, InsideTheRangeEveryOtherPointIsBeyondAZeroLengthSegment) {
  z3::context c;
  const Point at = symbolic_point(c, "at");
  const Point point = symbolic_point(c, "point");
  const AbstractOperations ops = abstract_operations(c);
  const model::Terms t = model::terms(at, at, point, ops.operations);
  EXPECT_TRUE(holds(in_range(t, {at, point}) && *ops.lemmas && !same_point(at, point),
                    model::orientation_of(t) == orientation_value(c, +1)));
}

// ---- Outside the range ----

// The proofs can fail: below the range, the solver finds a point that lies
// on a zero-length segment elsewhere, its difference from it too small for
// the square to be anything but zero, and the code agrees.
TEST(Proof, OutsideTheRangeAZeroLengthSegmentCanHaveAnotherPointOnIt) {
  z3::context c;
  const Point at = symbolic_point(c, "at");
  const Point point = symbolic_point(c, "point");
  const prover::Answer answer =
      prover::ask(finite(at) && finite(point) && !same_point(at, point),
                  model::orientation(at, at, point) == orientation_value(c, +1));
  ASSERT_EQ(answer.result, z3::sat) << prover::work_line(answer);
  const auto value = [&](const std::string& name) { return answer.counterexample.at(name); };
  const segment_intersection::Point found_at{value("at.x"), value("at.y")};
  const segment_intersection::Point found_point{value("point.x"), value("point.y")};
  EXPECT_FALSE(segment_intersection::same_point(found_at, found_point));
  EXPECT_EQ(segment_intersection::orientation(found_at, found_at, found_point), 0)
      << "at " << testing::PrintToString(found_at) << ", point "
      << testing::PrintToString(found_point);
}

}  // namespace
