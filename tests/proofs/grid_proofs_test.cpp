// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What the solver proves of the exact verdict's fixed-point grid: the
// integers' differences and cross products fit their 64 and 128 bits. That
// a coordinate is put on the grid exactly, in integers alone, is tested
// against rationals for every exponent (GridValuesAreExact).

#include <gtest/gtest.h>
#include <z3++.h>

#include "prover.hpp"

namespace {

using prover::holds;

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
