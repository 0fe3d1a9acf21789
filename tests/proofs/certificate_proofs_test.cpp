// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The parts of CertainAnswersAreExact that the solver proves. Three are
// about doubles, over every double of their domain, in the floating-point
// theory: a rounded difference keeps the sign of the exact one; inside the
// range a product of differences keeps the sign of the exact product; and
// rounding C1 * s cannot make it fall below a double that the exact
// product is not below. The last combines them over the reals: with each
// cross term within a factor (1 + u)^3 of the exact one, a certificate
// that holds means the computed side is exact geometry's. That each
// operation is within a factor (1 + u) of the exact result inside the
// range is a property of correct rounding in the normal range, derived in
// docs/arithmetic.md and not proven here.

#include <gtest/gtest.h>
#include <z3++.h>

#include <cmath>

#include "model.hpp"
#include "prover.hpp"

namespace {

using prover::finite;
using prover::holds;
using prover::symbolic;

constexpr prover::Procedure kOverTheReals = prover::Procedure::kGeneral;

z3::expr exactly_negative(const z3::expr& v) {
  return model::less(v, model::numeral(v.ctx(), 0.0));
}

z3::expr exactly_positive(const z3::expr& v) {
  return model::greater(v, model::numeral(v.ctx(), 0.0));
}

// For every pair of finite doubles, even where the difference overflows.
TEST(Proof, CertainAnswersAreExactRoundedDifferenceKeepsItsSign) {
  z3::context c;
  const z3::expr x = symbolic(c, "x");
  const z3::expr y = symbolic(c, "y");
  const z3::expr d = model::sub(x, y);
  EXPECT_TRUE(holds(finite(x) && finite(y), exactly_positive(d) == model::greater(x, y) &&
                                                exactly_negative(d) == model::less(x, y) &&
                                                d.mk_is_zero() == model::equal(x, y)));
}

// A difference inside the range: zero, or from 2^-511 to 2^511 in
// magnitude. A product of two such is negative exactly when the exact
// product is, which is what the behind test asks.
TEST(Proof, CertainAnswersAreExactBehindProductKeepsItsSign) {
  z3::context c;
  const z3::expr u = symbolic(c, "u");
  const z3::expr v = symbolic(c, "v");
  const z3::expr smallest = model::numeral(c, std::ldexp(1.0, -511));
  const z3::expr largest = model::numeral(c, std::ldexp(1.0, 511));
  const auto in_range = [&](const z3::expr& w) {
    const z3::expr magnitude = z3::abs(w);
    return w.mk_is_zero() || (z3::expr(c, Z3_mk_fpa_geq(c, magnitude, smallest)) &&
                              z3::expr(c, Z3_mk_fpa_leq(c, magnitude, largest)));
  };
  const z3::expr exact_sign_negative =
      (exactly_negative(u) && exactly_positive(v)) || (exactly_positive(u) && exactly_negative(v));
  EXPECT_TRUE(
      holds(in_range(u) && in_range(v), exactly_negative(model::mul(u, v)) == exact_sign_negative));
}

// fl(C1 * s) < d implies C1 * s < d, the product taken exactly in a format
// wide enough to hold it (15 exponent bits, 113 significand bits), for
// every finite s and d that are not negative.
TEST(Proof, CertainAnswersAreExactRoundingTheBoundIsMonotone) {
  z3::context c;
  const z3::expr s = symbolic(c, "s");
  const z3::expr d = symbolic(c, "d");
  const z3::expr bound = model::numeral(c, 0x1.8000000000001p-52);
  const z3::sort wide = c.fpa_sort(15, 113);
  const z3::expr rne(c, Z3_mk_fpa_rne(c));
  const auto widened = [&](const z3::expr& v) {
    return z3::expr(c, Z3_mk_fpa_to_fp_float(c, rne, v, wide));
  };
  const z3::expr exact_product(c, Z3_mk_fpa_mul(c, rne, widened(bound), widened(s)));
  const z3::expr not_negative =
      !z3::expr(c, Z3_mk_fpa_is_negative(c, s)) && !z3::expr(c, Z3_mk_fpa_is_negative(c, d));
  EXPECT_TRUE(holds(
      finite(s) && finite(d) && not_negative,
      z3::implies(model::less(model::mul(bound, s), d), model::less(exact_product, widened(d)))));
}

// Over the reals. a and b are the computed cross terms, of one sign, A and
// B the exact ones, each computed one within a factor (1 + u)^3 of its
// exact one. Where neither is more than twice the other, a - b is exact by
// Sterbenz's lemma, a + b is rounded once, and the certificate says
// |a - b| > C1 (a + b)(1 + e); there, and wherever one is more than twice
// the other, a - b has the sign of A - B.
struct Reals {
  z3::expr u;
  z3::expr bound;
  z3::expr a;
  z3::expr b;
  z3::expr exact_a;
  z3::expr exact_b;
  z3::expr premises;
};

// The cross terms of one sign, positive (`positive`) or negative, each
// within (1 + u)^3 of the exact one, which has its sign.
Reals reals(z3::context& c, bool positive) {
  const z3::expr u = c.real_val("1/9007199254740992");  // 2^-53
  const z3::expr bound = 3 * u + 4 * u * u;
  const z3::expr a = c.real_const("a");
  const z3::expr b = c.real_const("b");
  const z3::expr p = c.real_const("p");
  const z3::expr q = c.real_const("q");
  const z3::expr low = (1 - u) * (1 - u) * (1 - u);
  const z3::expr high = (1 + u) * (1 + u) * (1 + u);
  const z3::expr exact_a = c.real_const("A");
  const z3::expr exact_b = c.real_const("B");
  z3::expr premises =
      a == exact_a * p && b == exact_b * q && low <= p && p <= high && low <= q && q <= high;
  premises = premises && (positive ? (a > 0 && b > 0) : (a < 0 && b < 0));
  return {u, bound, a, b, exact_a, exact_b, premises};
}

TEST(Proof, CertainAnswersAreExactCombiningTheBoundsWhereOneIsTwiceTheOther) {
  for (const bool positive : {true, false}) {
    z3::context c;
    const Reals r = reals(c, positive);
    const z3::expr far_apart =
        positive ? (r.a > 2 * r.b || r.b > 2 * r.a) : (r.a < 2 * r.b || r.b < 2 * r.a);
    EXPECT_TRUE(
        holds(r.premises && far_apart,
              (r.a > r.b) == (r.exact_a > r.exact_b) && (r.a < r.b) == (r.exact_a < r.exact_b),
              kOverTheReals));
  }
}

// The certificate with a bound of C1 where Sterbenz's lemma holds.
z3::expr sterbenz_case(const Reals& r, bool positive, const z3::expr& bound) {
  z3::context& c = r.a.ctx();
  const z3::expr e = c.real_const("e");
  const z3::expr magnitude_a = positive ? r.a : -r.a;
  const z3::expr magnitude_b = positive ? r.b : -r.b;
  const z3::expr close = 2 * magnitude_a >= magnitude_b && 2 * magnitude_b >= magnitude_a;
  const z3::expr sum = (magnitude_a + magnitude_b) * (1 + e);
  const z3::expr difference = r.a - r.b;
  const z3::expr certificate = z3::ite(difference >= 0, difference, -difference) > bound * sum;
  return r.premises && close && -r.u <= e && e <= r.u && certificate;
}

z3::expr same_side(const Reals& r) {
  return (r.a > r.b) == (r.exact_a > r.exact_b) && (r.a < r.b) == (r.exact_a < r.exact_b);
}

TEST(Proof, CertainAnswersAreExactCombiningTheBoundsWhereSterbenzHolds) {
  for (const bool positive : {true, false}) {
    z3::context c;
    const Reals r = reals(c, positive);
    EXPECT_TRUE(holds(sterbenz_case(r, positive, r.bound), same_side(r), kOverTheReals));
  }
}

// The premises can be met, and the bound matters: with 2u in place of C1
// the solver finds cross terms whose computed side is wrong.
TEST(Proof, CertainAnswersAreExactNeedsMoreThanTwiceU) {
  z3::context c;
  const Reals r = reals(c, true);
  EXPECT_TRUE(prover::refuted(sterbenz_case(r, true, 2 * r.u), same_side(r), kOverTheReals));
}

}  // namespace
