// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the solver proves of the exact verdict's fixed-point grid, in each
// of the four rounding modes: a coordinate the round trip accepts was
// scaled exactly, to an integer; and the integers' differences and cross
// products fit their 64 and 128 bits.
//
// The code truncates a scaled coordinate r, below 2^62 in magnitude, to a
// 64-bit integer and converts it back: for such r that is the solver's
// roundToIntegral toward zero, since the integer part of a double is a
// double of at most as many bits.

#include <gtest/gtest.h>
#include <z3++.h>

#include "model.hpp"
#include "prover.hpp"

namespace {

using prover::finite;
using prover::holds;
using prover::symbolic;

// A normal power of two 2^(b - 1023) of a symbolic biased exponent b, and
// its inverse 2^(1023 - b), for b from 1 to 2045, so that both are normal.
struct PowerOfTwo {
  z3::expr value;
  z3::expr inverse;
  z3::expr normal;
};

PowerOfTwo power_of_two(z3::context& c, const std::string& name) {
  const z3::expr biased = c.bv_const(name.c_str(), 11);
  const z3::expr inverse_biased = c.bv_val(2046, 11) - biased;
  const auto of = [&](const z3::expr& exponent) {
    return z3::expr(c, Z3_mk_fpa_fp(c, c.bv_val(0, 1), exponent, c.bv_val(0, 52)));
  };
  return {of(biased), of(inverse_biased),
          z3::uge(biased, c.bv_val(1, 11)) && z3::ule(biased, c.bv_val(2045, 11))};
}

// v * p rounded up and rounded down give one double: the product is exact.
z3::expr exact_product(const z3::expr& v, const z3::expr& p) {
  z3::context& c = v.ctx();
  return model::equal(model::mul_in(z3::expr(c, Z3_mk_fpa_rtp(c)), v, p),
                      model::mul_in(z3::expr(c, Z3_mk_fpa_rtn(c)), v, p));
}

// In the mode given: r = x * p1 * p2, each product rounded; n, r truncated
// to an integer; and n * q2 * q1, the inverses, rounded. Where that is x
// again and |r| < 2^62, both products were exact and r was an integer.
testing::AssertionResult round_trip_accepts_only_grid_values(const model::RoundingMode& m) {
  z3::context c;
  const z3::expr mode = model::mode(c, m);
  const z3::expr x = symbolic(c, "x");
  const PowerOfTwo p1 = power_of_two(c, "first");
  const PowerOfTwo p2 = power_of_two(c, "second");
  const z3::expr scaled_once = model::mul_in(mode, x, p1.value);
  const z3::expr r = model::mul_in(mode, scaled_once, p2.value);
  const z3::expr n(c, Z3_mk_fpa_round_to_integral(c, Z3_mk_fpa_rtz(c), r));
  const z3::expr back = model::mul_in(mode, model::mul_in(mode, n, p2.inverse), p1.inverse);
  const z3::expr magnitude(c, Z3_mk_fpa_abs(c, r));
  const z3::expr accepted = finite(x) && p1.normal && p2.normal &&
                            model::less(magnitude, model::numeral(c, 0x1p62)) &&
                            model::equal(back, x);
  return holds(accepted, exact_product(x, p1.value) && exact_product(scaled_once, p2.value) &&
                             model::equal(r, n));
}

// The way back is what rejects the values off the grid: taking the scaled
// value for exact wherever it is an integer accepts a coordinate that the
// scaling rounded, to zero among others.
TEST(Proof, GridValuesAreExactOnlyWithTheWayBack) {
  z3::context c;
  const z3::expr mode = model::mode(c, model::kRoundingModes[0]);
  const z3::expr x = symbolic(c, "x");
  const PowerOfTwo p1 = power_of_two(c, "first");
  const PowerOfTwo p2 = power_of_two(c, "second");
  const z3::expr scaled_once = model::mul_in(mode, x, p1.value);
  const z3::expr r = model::mul_in(mode, scaled_once, p2.value);
  const z3::expr n(c, Z3_mk_fpa_round_to_integral(c, Z3_mk_fpa_rtz(c), r));
  const z3::expr magnitude(c, Z3_mk_fpa_abs(c, r));
  const z3::expr integral = finite(x) && p1.normal && p2.normal &&
                            model::less(magnitude, model::numeral(c, 0x1p62)) && model::equal(r, n);
  EXPECT_TRUE(prover::refuted(integral,
                              exact_product(x, p1.value) && exact_product(scaled_once, p2.value)));
}

TEST(Proof, GridValuesAreExactToNearest) {
  EXPECT_TRUE(round_trip_accepts_only_grid_values(model::kRoundingModes[0]));
}

TEST(Proof, GridValuesAreExactUpward) {
  EXPECT_TRUE(round_trip_accepts_only_grid_values(model::kRoundingModes[1]));
}

TEST(Proof, GridValuesAreExactDownward) {
  EXPECT_TRUE(round_trip_accepts_only_grid_values(model::kRoundingModes[2]));
}

TEST(Proof, GridValuesAreExactTowardZero) {
  EXPECT_TRUE(round_trip_accepts_only_grid_values(model::kRoundingModes[3]));
}

// Over the integers: for coordinates below 2^62 in magnitude, each
// difference lies below 2^63, within a 64-bit integer; each product of two
// differences below 2^126, and the difference of two such products below
// 2^127, within a 128-bit integer.
TEST(Proof, GridProductsFit) {
  z3::context c;
  const z3::expr limit = z3::pw(c.int_val(2), c.int_val(62));
  const auto coordinate = [&](const char* name) { return c.int_const(name); };
  const z3::expr sx = coordinate("sx");
  const z3::expr sy = coordinate("sy");
  const z3::expr ex = coordinate("ex");
  const z3::expr ey = coordinate("ey");
  const z3::expr px = coordinate("px");
  const z3::expr py = coordinate("py");
  z3::expr bounded = c.bool_val(true);
  for (const z3::expr& v : {sx, sy, ex, ey, px, py}) {
    bounded = bounded && -limit < v && v < limit;
  }
  const z3::expr dx1 = ex - sx;
  const z3::expr dy1 = ey - sy;
  const z3::expr dx2 = px - sx;
  const z3::expr dy2 = py - sy;
  const z3::expr in_64 = 2 * limit;
  const z3::expr in_126 = in_64 * in_64;
  const z3::expr in_127 = 2 * in_126;
  z3::expr fits = c.bool_val(true);
  for (const z3::expr& d : {dx1, dy1, dx2, dy2}) {
    fits = fits && -in_64 < d && d < in_64;
  }
  EXPECT_TRUE(holds(bounded, fits, prover::Procedure::kGeneral));
  // The products, given differences that fit.
  const z3::expr a = c.int_const("a");
  const z3::expr b = c.int_const("b");
  const z3::expr d = c.int_const("d");
  const z3::expr e = c.int_const("e");
  z3::expr differences = c.bool_val(true);
  for (const z3::expr& v : {a, b, d, e}) {
    differences = differences && -in_64 < v && v < in_64;
  }
  EXPECT_TRUE(holds(
      differences,
      -in_126 <= a * b && a * b <= in_126 && -in_127 < a * b - d * e && a * b - d * e < in_127,
      prover::Procedure::kGeneral));
}

}  // namespace
