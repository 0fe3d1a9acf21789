// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the solver proves of the filter that the checked and the exact
// answers share, and of the test of an exact difference, in each of the
// four rounding modes. About doubles, over every double of their domain,
// in the floating-point theory: a rounded difference has the sign of the
// exact one, and is zero only for equal coordinates; and a difference that
// passes the test of exactness is exact. Over the reals: with every
// difference, product and sum within a factor (1 + 2u) of its exact value
// or, for a product or the bound among the subnormals, off by at most
// 2^-1074, the filter's test shows the exact side. That each operation in
// the filter's range is so, in every mode, is a property of correct
// rounding, derived in docs/arithmetic.md and not proven here.

#include <gtest/gtest.h>
#include <z3++.h>

#include <cfloat>
#include <cmath>

#include "geometry/exact_stages.hpp"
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
TEST(Proof, FilteredSidesAreExactRoundedDifferenceKeepsItsSignInEveryMode) {
  for (const model::RoundingMode& m : model::kRoundingModes) {
    SCOPED_TRACE(m.name);
    z3::context c;
    const z3::expr x = symbolic(c, "x");
    const z3::expr y = symbolic(c, "y");
    const z3::expr d = model::sub_in(model::mode(c, m), x, y);
    EXPECT_TRUE(holds(finite(x) && finite(y), exactly_positive(d) == model::greater(x, y) &&
                                                  exactly_negative(d) == model::less(x, y) &&
                                                  d.mk_is_zero() == model::equal(x, y)));
  }
}

// Over the reals. A and B are the exact cross terms, a and b the computed
// ones: each the exact one times a factor within (1 + 2u)^3 of 1, plus at
// most 2^-1074 where the product fell among the subnormals. s, t and d are
// the computed |a| + |b| (at least 2^-900), C1 s and a - b, each within a
// factor (1 + 2u) of its exact value, t also off by at most 2^-1074. Where
// these premises hold and the test d > t or -d > t passes, A - B has the
// sign of d.
// The bound as the code has it, a double, as a real number.
z3::expr as_real(z3::context& c, double v) {
  return {c, Z3_mk_fpa_to_real(c, model::numeral(c, v))};
}

struct Filter {
  z3::expr premises;
  z3::expr right;           // the test says +1
  z3::expr left;            // the test says -1
  z3::expr right_at_bound;  // d >= t, the test with its comparison not strict
  z3::expr left_at_bound;
  z3::expr exact_a;
  z3::expr exact_b;
};

Filter filter(z3::context& c, const z3::expr& bound) {
  const z3::expr u = c.real_val("1/9007199254740992");  // 2^-53
  const z3::expr e = 2 * u;                             // a rounding, in any mode
  // 2^-1074, the step of the subnormals, and 2^-900, the least s.
  const z3::expr tiny = z3::pw(c.real_val(2), c.real_val(-1074));
  const z3::expr least = as_real(c, segment_intersection::stages::kSmallestTerms);
  const auto within = [&](const z3::expr& delta, const z3::expr& limit) {
    return -limit <= delta && delta <= limit;
  };
  const auto magnitude = [](const z3::expr& v) { return z3::ite(v >= 0, v, -v); };
  const z3::expr exact_a = c.real_const("A");
  const z3::expr exact_b = c.real_const("B");
  const z3::expr p = c.real_const("p");
  const z3::expr q = c.real_const("q");
  const z3::expr eta_a = c.real_const("eta_a");
  const z3::expr eta_b = c.real_const("eta_b");
  const z3::expr low = (1 - e) * (1 - e) * (1 - e);
  const z3::expr high = (1 + e) * (1 + e) * (1 + e);
  const z3::expr a = exact_a * p + eta_a;
  const z3::expr b = exact_b * q + eta_b;
  const z3::expr delta_s = c.real_const("delta_s");
  const z3::expr delta_t = c.real_const("delta_t");
  const z3::expr eta_t = c.real_const("eta_t");
  const z3::expr delta_d = c.real_const("delta_d");
  const z3::expr s = (magnitude(a) + magnitude(b)) * (1 + delta_s);
  const z3::expr t = bound * s * (1 + delta_t) + eta_t;
  const z3::expr d = (a - b) * (1 + delta_d);
  const z3::expr premises = low <= p && p <= high && low <= q && q <= high && within(eta_a, tiny) &&
                            within(eta_b, tiny) && within(delta_s, e) && within(delta_t, e) &&
                            within(eta_t, tiny) && within(delta_d, e) && s >= least;
  return {premises, d > t, -d > t, d >= t && t > 0, -d >= t && t > 0, exact_a, exact_b};
}

z3::expr c1(z3::context& c) { return as_real(c, segment_intersection::stages::kSideBound); }

TEST(Proof, FilteredSidesAreExactTheTestShowsTheExactSide) {
  z3::context c;
  const Filter f = filter(c, c1(c));
  EXPECT_TRUE(holds(f.premises && f.right, f.exact_a > f.exact_b, kOverTheReals));
  EXPECT_TRUE(holds(f.premises && f.left, f.exact_a < f.exact_b, kOverTheReals));
}

// The bound leaves room: a - b equal to it shows the exact side too, so
// that the test's strict comparison is a margin, not a need.
TEST(Proof, FilteredSidesAreExactAlsoAtTheBound) {
  z3::context c;
  const Filter f = filter(c, c1(c));
  EXPECT_TRUE(holds(f.premises && f.right_at_bound, f.exact_a > f.exact_b, kOverTheReals));
  EXPECT_TRUE(holds(f.premises && f.left_at_bound, f.exact_a < f.exact_b, kOverTheReals));
}

// The constant is the double the header says, 6u + 128u^2.
TEST(Proof, FilteredSidesAreExactTheBoundIsTheDouble) {
  z3::context c;
  const z3::expr u = c.real_val("1/9007199254740992");
  EXPECT_TRUE(holds(c.bool_val(true), c1(c) == 6 * u + 128 * u * u, kOverTheReals));
}

// The premises above hold for the terms the filter accepts, in every mode:
// with |a| + |b|, rounded, at most the range's largest terms, neither term
// is the largest double or beyond (where a product too large is held, or
// at infinity, in place of its value), and neither their sum, nor the
// bound made of it, nor a - b overflowed. With the largest double as the
// limit, rounding down or toward zero would hold |a| + |b| there.
TEST(Proof, FilteredSidesAreExactTheTermsRangeIsThePremise) {
  for (const model::RoundingMode& m : model::kRoundingModes) {
    SCOPED_TRACE(m.name);
    z3::context c;
    const z3::expr a = symbolic(c, "a");
    const z3::expr b = symbolic(c, "b");
    const z3::expr mode = model::mode(c, m);
    const z3::expr magnitude_a(c, Z3_mk_fpa_abs(c, a));
    const z3::expr magnitude_b(c, Z3_mk_fpa_abs(c, b));
    const z3::expr terms = model::add_in(mode, magnitude_a, magnitude_b);
    const z3::expr largest = model::numeral(c, segment_intersection::stages::kLargestTerms);
    const z3::expr accepted = finite(a) && finite(b) && !model::greater(terms, largest);
    const z3::expr below_the_largest_double =
        model::less(magnitude_a, model::numeral(c, DBL_MAX)) &&
        model::less(magnitude_b, model::numeral(c, DBL_MAX));
    const z3::expr upward(c, Z3_mk_fpa_rtp(c));
    const z3::expr nothing_overflowed =
        finite(model::add_in(upward, magnitude_a, magnitude_b)) &&
        finite(model::mul_in(upward, model::numeral(c, segment_intersection::stages::kSideBound),
                             model::add_in(upward, magnitude_a, magnitude_b))) &&
        finite(model::sub_in(mode, a, b));
    EXPECT_TRUE(holds(accepted, below_the_largest_double && nothing_overflowed));
  }
}

// The premises can be met, and the bound matters: with 6u in place of C1
// the solver finds terms whose side the test gets wrong.
TEST(Proof, FilteredSidesAreExactNeedsMoreThanSixU) {
  z3::context c;
  const Filter f = filter(c, 6 * c.real_val("1/9007199254740992"));
  EXPECT_TRUE(prover::refuted(f.premises && f.right, f.exact_a > f.exact_b, kOverTheReals));
}

// For every pair of finite doubles, in each mode: when d = x - y, d + y
// and x - d are rounded in that mode and d + y == x and x - d == y, then d
// is exact: rounding x - y up and rounding it down give one double. (The
// converse needs no proof: an exact result rounds to itself.)
testing::AssertionResult exact_differences_are_recognised(const model::RoundingMode& m) {
  z3::context c;
  const z3::expr x = symbolic(c, "x");
  const z3::expr y = symbolic(c, "y");
  const z3::expr mode = model::mode(c, m);
  const z3::expr d = model::sub_in(mode, x, y);
  const z3::expr recognised =
      model::equal(model::add_in(mode, d, y), x) && model::equal(model::sub_in(mode, x, d), y);
  const z3::expr exact = model::equal(model::sub_in(z3::expr(c, Z3_mk_fpa_rtp(c)), x, y),
                                      model::sub_in(z3::expr(c, Z3_mk_fpa_rtn(c)), x, y));
  return holds(finite(x) && finite(y), z3::implies(recognised, exact),
               prover::Procedure::kPlainBitBlasting);
}

TEST(Proof, ExactDifferencesAreRecognisedToNearest) {
  EXPECT_TRUE(exact_differences_are_recognised(model::kRoundingModes[0]));
}

TEST(Proof, ExactDifferencesAreRecognisedUpward) {
  EXPECT_TRUE(exact_differences_are_recognised(model::kRoundingModes[1]));
}

TEST(Proof, ExactDifferencesAreRecognisedDownward) {
  EXPECT_TRUE(exact_differences_are_recognised(model::kRoundingModes[2]));
}

TEST(Proof, ExactDifferencesAreRecognisedTowardZero) {
  EXPECT_TRUE(exact_differences_are_recognised(model::kRoundingModes[3]));
}

}  // namespace
