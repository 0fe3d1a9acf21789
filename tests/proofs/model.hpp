// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The rule in the solver's IEEE 754 floating-point theory: the same
// operations as the code, one at a time, each rounded to the nearest double
// with ties to even, none fused. Built over symbolic doubles it is what the
// proofs reason about; built over numerals it evaluates to concrete answers,
// which are compared with the compiled code.
#pragma once

#include <z3++.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

namespace model {

struct Point {
  z3::expr x;
  z3::expr y;
};

struct Segment {
  Point p1;
  Point p2;
};

inline z3::sort double_sort(z3::context& c) { return c.fpa_sort<64>(); }

inline z3::expr rounding(z3::context& c) { return {c, Z3_mk_fpa_rne(c)}; }

inline z3::expr sub(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_sub(a.ctx(), rounding(a.ctx()), a, b)};
}

inline z3::expr mul(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_mul(a.ctx(), rounding(a.ctx()), a, b)};
}

inline z3::expr add(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_add(a.ctx(), rounding(a.ctx()), a, b)};
}

// The four rounding modes, for what must hold in each, and the operations
// rounded in a mode given.
struct RoundingMode {
  const char* name;
  Z3_ast (*make)(Z3_context);
};

inline const std::array<RoundingMode, 4> kRoundingModes = {{{"to nearest", Z3_mk_fpa_rne},
                                                            {"upward", Z3_mk_fpa_rtp},
                                                            {"downward", Z3_mk_fpa_rtn},
                                                            {"toward zero", Z3_mk_fpa_rtz}}};

inline z3::expr mode(z3::context& c, const RoundingMode& m) { return {c, m.make(c)}; }

inline z3::expr sub_in(const z3::expr& mode, const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_sub(a.ctx(), mode, a, b)};
}

inline z3::expr mul_in(const z3::expr& mode, const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_mul(a.ctx(), mode, a, b)};
}

inline z3::expr add_in(const z3::expr& mode, const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_add(a.ctx(), mode, a, b)};
}

// The comparisons of C++ on doubles: false whenever either side is NaN,
// and +0 equal to -0.
inline z3::expr less(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_lt(a.ctx(), a, b)};
}

inline z3::expr greater(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_gt(a.ctx(), a, b)};
}

inline z3::expr equal(const z3::expr& a, const z3::expr& b) {
  return {a.ctx(), Z3_mk_fpa_eq(a.ctx(), a, b)};
}

inline z3::expr numeral(z3::context& c, double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value, "double is 64 bits");
  std::memcpy(&bits, &value, sizeof bits);
  return {c, Z3_mk_fpa_to_fp_bv(c, c.bv_val(bits, 64), double_sort(c))};
}

inline Point numeral(z3::context& c, double x, double y) { return {numeral(c, x), numeral(c, y)}; }

// An orientation value: -1, 0 or +1 as an 8-bit two's complement vector,
// so that the check can multiply two of them as the code multiplies ints.
inline z3::expr orientation_value(z3::context& c, int value) { return c.bv_val(value, 8); }

// Every value the orientation test computes, each as the code computes it.
struct Terms {
  z3::expr dx1;  // the segment's direction
  z3::expr dy1;
  z3::expr dx2;  // the point, seen from the start
  z3::expr dy2;
  z3::expr a;  // the cross terms
  z3::expr b;
  z3::expr x_product;  // the component products of the behind test
  z3::expr y_product;
  z3::expr dx1_squared;
  z3::expr dy1_squared;
  z3::expr dx2_squared;
  z3::expr dy2_squared;
  z3::expr squared_length;
  z3::expr squared_distance;
};

// The three operations the orientation test uses. By default those of
// IEEE 754 doubles; a proof that combines lemmas about single operations
// puts uninterpreted functions in their place.
using Operation = std::function<z3::expr(const z3::expr&, const z3::expr&)>;

struct Operations {
  Operation sub;
  Operation mul;
  Operation add;
};

inline Operations ieee_operations() { return {model::sub, model::mul, model::add}; }

inline Terms terms(const Point& start, const Point& end, const Point& point,
                   const Operations& ops = ieee_operations()) {
  const auto& sub = ops.sub;
  const auto& mul = ops.mul;
  const auto& add = ops.add;
  const z3::expr dx1 = sub(end.x, start.x);
  const z3::expr dy1 = sub(end.y, start.y);
  const z3::expr dx2 = sub(point.x, start.x);
  const z3::expr dy2 = sub(point.y, start.y);
  const z3::expr dx1_squared = mul(dx1, dx1);
  const z3::expr dy1_squared = mul(dy1, dy1);
  const z3::expr dx2_squared = mul(dx2, dx2);
  const z3::expr dy2_squared = mul(dy2, dy2);
  return {dx1,
          dy1,
          dx2,
          dy2,
          mul(dx2, dy1),
          mul(dy2, dx1),
          mul(dx2, dx1),
          mul(dy2, dy1),
          dx1_squared,
          dy1_squared,
          dx2_squared,
          dy2_squared,
          add(dx1_squared, dy1_squared),
          add(dx2_squared, dy2_squared)};
}

inline z3::expr position_along_line(const Terms& t) {
  z3::context& c = t.dx1.ctx();
  const z3::expr zero = numeral(c, 0.0);
  return z3::ite(less(t.x_product, zero) || less(t.y_product, zero), orientation_value(c, -1),
                 z3::ite(less(t.squared_length, t.squared_distance), orientation_value(c, +1),
                         orientation_value(c, 0)));
}

inline z3::expr orientation_of(const Terms& t) {
  z3::context& c = t.dx1.ctx();
  return z3::ite(greater(t.a, t.b), orientation_value(c, +1),
                 z3::ite(less(t.a, t.b), orientation_value(c, -1), position_along_line(t)));
}

inline z3::expr orientation(const Point& start, const Point& end, const Point& point) {
  return orientation_of(terms(start, end, point));
}

inline z3::expr same_point(const Point& a, const Point& b) {
  return equal(a.x, b.x) && equal(a.y, b.y);
}

// The check is built on an orientation test: by default the one above; a
// proof that combines lemmas about orientation puts an uninterpreted
// function in its place.
using Orientation = std::function<z3::expr(const Point&, const Point&, const Point&)>;

inline z3::expr lies_on(const Point& point, const Segment& segment,
                        const Orientation& orientation) {
  return orientation(segment.p1, segment.p2, point) == orientation_value(point.x.ctx(), 0);
}

inline z3::expr straddles(const Segment& segment, const Segment& other,
                          const Orientation& orientation) {
  const z3::expr s1 = orientation(segment.p1, segment.p2, other.p1);
  const z3::expr s2 = orientation(segment.p1, segment.p2, other.p2);
  return {s1.ctx(), Z3_mk_bvsle(s1.ctx(), s1 * s2, orientation_value(s1.ctx(), 0))};
}

inline z3::expr segments_intersect(const Segment& l1, const Segment& l2,
                                   const Orientation& orientation = model::orientation) {
  const z3::expr l1_is_point = same_point(l1.p1, l1.p2);
  const z3::expr l2_is_point = same_point(l2.p1, l2.p2);
  return z3::ite(
      l1_is_point && l2_is_point, same_point(l1.p1, l2.p1),
      z3::ite(l1_is_point, lies_on(l1.p1, l2, orientation),
              z3::ite(l2_is_point, lies_on(l2.p1, l1, orientation),
                      straddles(l1, l2, orientation) && straddles(l2, l1, orientation))));
}

}  // namespace model
