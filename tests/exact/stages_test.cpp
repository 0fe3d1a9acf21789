// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Each stage of the exact answers on its own, the library's own code
// reached through its entries for the tests, against rational arithmetic
// (GMP): on the sets of pairs in each of the four rounding modes, and
// at the integer stages' limits.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <segment-intersection/segment.hpp>

#include "exact_geometry.hpp"
#include "failures.hpp"
#include "far_apart_cases.hpp"
#include "geometry/stage_entries.hpp"
#include "known_sets.hpp"
#include "rounding_modes.hpp"

namespace {

using known_sets::describe;
using known_sets::in_every_mode;
using known_sets::Known;
using known_sets::Point;
using known_sets::Triple;
namespace stages = segment_intersection::stage_entries;
using segment_intersection::stages::Side;

// A stage's side as exact geometry's sign is written, -1, 0 or +1, and 2
// for undecided, which no sign equals.
int as_sign(Side side) { return static_cast<int>(side); }

// A sum of products, worked out in rationals.
mpq_class exact_sum(const std::array<stages::Product, 6>& products) {
  mpq_class sum(0);
  for (const stages::Product& p : products) {
    const mpq_class product = mpq_class(p.x) * mpq_class(p.y);
    sum += p.subtracted ? mpq_class(-product) : product;
  }
  return sum;
}

// Whether the sign of the sum, taken by terms and by accumulating, is `sign`.
bool both_ways_give(const std::array<stages::Product, 6>& products, int sign) {
  return stages::sign_of_sum(products) == sign && stages::sign_by_accumulating(products) == sign;
}

// Each sum's sign, taken both ways, against its exact one.
template <std::size_t K>
void check_signs(const std::array<std::array<stages::Product, 6>, K>& sums, Failures& failures) {
  for (const std::array<stages::Product, 6>& products : sums) {
    const mpq_class exact = exact_sum(products);
    failures.checked();
    if (!both_ways_give(products, sgn(exact))) {
      failures.add("the sum of " + std::to_string(products[0].x) + " * " +
                   std::to_string(products[0].y) + " and more, exact sign " +
                   std::to_string(sgn(exact)));
    }
  }
}

// Each stage where it applies, on its own: the filter when it decides; the
// sign from the differences when they are taken for exact, which must be
// right, and its shortcut for short ones; the sign from differences taken
// in integers when their exponents
// are close enough; and the sign from the coordinates always, with and
// without its shortcut.
TEST(ExactForEveryFiniteDouble, EachStageAloneOnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures filter;
    Failures exactness;
    Failures differences;
    Failures short_differences;
    Failures integers;
    Failures grid;
    Failures coordinates;
    Failures accumulated;
    long decided = 0;
    long exact_differences = 0;
    long integer_differences = 0;
    long gridded = 0;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      const Side side = stages::filtered_side(t.start, t.end, t.point);
      filter.checked();
      if (side != Side::undecided) {
        ++decided;
        if (as_sign(side) != k.side[i]) {
          filter.add(describe(t));
        }
      }
      const bool taken_for_exact = stages::differences_exact(t.start, t.end, t.point);
      exactness.checked();
      if (taken_for_exact && !exact_geometry::differences_exact(
                                 t.start, t.end, t.point, t.end.x - t.start.x, t.end.y - t.start.y,
                                 t.point.x - t.start.x, t.point.y - t.start.y)) {
        exactness.add(describe(t));
      }
      if (taken_for_exact) {
        ++exact_differences;
        differences.checked();
        if (as_sign(stages::side_from_differences(t.start, t.end, t.point)) != k.side[i]) {
          differences.add(describe(t));
        }
      }
      const Side from_short = stages::side_from_short_differences(t.start, t.end, t.point);
      if (from_short != Side::undecided) {
        short_differences.checked();
        if (as_sign(from_short) != k.side[i]) {
          short_differences.add(describe(t));
        }
      }
      const Side from_integers = stages::side_from_integer_differences(t.start, t.end, t.point);
      if (from_integers != Side::undecided) {
        ++integer_differences;
        integers.checked();
        if (as_sign(from_integers) != k.side[i]) {
          integers.add(describe(t));
        }
      }
      for (const bool portable : {false, true}) {
        const Side on_grid = stages::side_on_grid(t.start, t.end, t.point, portable);
        if (on_grid != Side::undecided) {
          ++gridded;
          grid.checked();
          if (as_sign(on_grid) != k.side[i]) {
            grid.add(describe(t) + (portable ? ", portable" : ""));
          }
        }
      }
      coordinates.checked();
      if (as_sign(stages::side_from_coordinates(t.start, t.end, t.point)) != k.side[i]) {
        coordinates.add(describe(t));
      }
      accumulated.checked();
      if (as_sign(stages::side_from_coordinates_accumulated(t.start, t.end, t.point)) !=
          k.side[i]) {
        accumulated.add(describe(t));
      }
    }
    EXPECT_TRUE(filter.none("filtered sides are wrong")) << ", " << decided << " decided";
    EXPECT_TRUE(exactness.none("differences are taken for exact and are not"));
    EXPECT_TRUE(differences.none("sides from exact differences are wrong"))
        << ", " << exact_differences << " with exact differences";
    EXPECT_TRUE(short_differences.none("sides from short exact differences are wrong"));
    EXPECT_TRUE(integers.none("sides from integer differences are wrong"))
        << ", " << integer_differences << " with integer differences";
    EXPECT_TRUE(grid.none("sides on the points' grid are wrong"))
        << ", " << gridded << " on a grid";
    EXPECT_TRUE(coordinates.none("sides from the coordinates are wrong"));
    EXPECT_TRUE(accumulated.none("sides from the coordinates, all accumulated, are wrong"));
  });
}

// Each path of the exact verdict alone, where it decides: the four filters
// at once, the pair's grid (in 128-bit integers and in their portable
// form), and the stages, which always do.
TEST(ExactForEveryFiniteDouble, EachPathOfTheVerdictOnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures filtered;
    Failures grid;
    Failures by_stages;
    long decided_by_filters = 0;
    long decided_on_grid = 0;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      const known_sets::Pair& pair = k.pairs[i];
      const stages::Verdict expected =
          k.intersect[i] ? stages::Verdict::meet : stages::Verdict::apart;
      const stages::Verdict by_filters = stages::verdict_of_filtered_sides(pair.l1, pair.l2);
      filtered.checked();
      if (by_filters != stages::Verdict::undecided) {
        ++decided_by_filters;
        if (by_filters != expected) {
          filtered.add(describe(pair));
        }
      }
      for (const bool portable : {false, true}) {
        const stages::Verdict on_grid = stages::verdict_on_grid(pair.l1, pair.l2, portable);
        grid.checked();
        if (on_grid != stages::Verdict::undecided) {
          ++decided_on_grid;
          if (on_grid != expected) {
            grid.add(describe(pair) + (portable ? ", portable" : ""));
          }
        }
      }
      by_stages.checked();
      if (stages::verdict_by_stages(pair.l1, pair.l2) != k.intersect[i]) {
        by_stages.add(describe(pair));
      }
    }
    EXPECT_TRUE(filtered.none("verdicts of the four filters are wrong"))
        << ", " << decided_by_filters << " decided";
    EXPECT_TRUE(grid.none("verdicts on the pair's grid are wrong"))
        << ", " << decided_on_grid << " decided";
    EXPECT_TRUE(by_stages.none("verdicts by the stages are wrong"));
  });
}

// The grid at its limits, in every rounding mode: a coordinate whose
// lowest bit is the grid's unit lies on it and one whose lowest bit is
// half that does not, at every scale; subnormals, the largest doubles and
// zeros; and the sign of the cross product of integers up to 2^63 - 1.
TEST(GridValuesAreExact, AtTheLimitsOfTheGrid) {
  Failures failures;
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    const rounding_modes::Rounding rounding(mode);
    for (int scale = -1074; scale <= 1023 - 61; scale += 7) {
      // The largest coordinate's binade puts it at 2^61..2^62 on the grid;
      // the grid's unit is then 2^(scale).
      const double largest = std::ldexp(0x1.fffffffffffffp0, scale + 61);
      const double at_unit = std::ldexp(1.0, scale) + std::ldexp(1.0, scale + 40);
      const double below_unit = scale - 1 >= -1074 ? std::ldexp(1.0, scale - 1) + at_unit : at_unit;
      const Point start{largest, -largest};
      for (const double v : {at_unit, below_unit, -at_unit, 0.0}) {
        const Point end{v, largest};
        const Point point{-v, v};
        const Side on_grid = stages::side_on_grid(start, end, point, false);
        const bool should_fit = v != below_unit || below_unit == at_unit;
        failures.checked();
        if ((on_grid != Side::undecided) != should_fit ||
            (on_grid != Side::undecided &&
             as_sign(on_grid) != exact_geometry::side(start, end, point))) {
          failures.add(std::string(mode.name) + ", scale " + std::to_string(scale) + ", " +
                       describe(Triple{start, end, point}));
        }
      }
    }
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double huge = std::numeric_limits<double>::max();
    for (const Triple& t :
         {Triple{{tiny, 0}, {3 * tiny, 2 * tiny}, {-tiny, 5 * tiny}},
          Triple{{huge, -huge}, {-huge, huge}, {huge, huge}}, Triple{{0, 0}, {0, 0}, {0, 0}}}) {
      const Side on_grid = stages::side_on_grid(t.start, t.end, t.point, true);
      failures.checked();
      if (on_grid == Side::undecided ||
          as_sign(on_grid) != exact_geometry::side(t.start, t.end, t.point)) {
        failures.add(std::string(mode.name) + ", " + describe(t));
      }
    }
    // A NaN or an infinity is on no grid.
    for (const double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
      failures.checked();
      if (stages::side_on_grid({0, 0}, {v, 1}, {1, 2}, false) != Side::undecided) {
        failures.add(std::string(mode.name) + ": a coordinate that is not finite on a grid");
      }
    }
    // The largest double beside the smallest cannot share a grid.
    failures.checked();
    if (stages::side_on_grid({huge, 0}, {tiny, 0}, {0, 1}, false) != Side::undecided) {
      failures.add(std::string(mode.name) + ": the largest double and the smallest on one grid");
    }
  }
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  for (const std::int64_t p : {kTop, -kTop, kTop - 1, std::int64_t{1}, std::int64_t{0}}) {
    for (const std::int64_t r : {kTop, -kTop, kTop - 1, std::int64_t{-1}}) {
      const mpz_class exact = mpz_class(std::to_string(p)) * mpz_class(std::to_string(kTop)) -
                              mpz_class(std::to_string(r)) * mpz_class(std::to_string(kTop - 1));
      for (const bool portable : {false, true}) {
        failures.checked();
        if (stages::sign_of_cross(p, kTop, r, kTop - 1, portable) != sgn(exact)) {
          failures.add(std::to_string(p) + ", " + std::to_string(r) +
                       (portable ? ", portable" : ""));
        }
      }
    }
  }
  EXPECT_TRUE(failures.none("the grid at its limits is wrong"));
}

// A coordinate on the grid, for every exponent of the doubles: for
// significands of one bit, of every bit and of random bits, of either sign,
// and for each shift from the largest the grid takes (the magnitude then
// between 2^61 and 2^62) to 72 below it, where every bit is moved out, and
// further: on the grid exactly where v * 2^shift is an integer, and that
// integer.
TEST(GridValuesAreExact, ForEveryExponentAndShift) {
  Failures failures;
  std::mt19937_64 random(20270103);
  for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
    const std::uint64_t fraction = (std::uint64_t{1} << 52U) - 1;
    for (const std::uint64_t low :
         {std::uint64_t{0}, std::uint64_t{1}, fraction, random() & fraction}) {
      if (biased == 0 && low == 0) {
        continue;  // zero, which every grid holds, is among the limits above
      }
      for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63U}) {
        const std::uint64_t bits = sign | (biased << 52U) | low;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        const auto check = [&](int shift) {
          mpq_class scaled(v);
          if (shift >= 0) {
            mpq_mul_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<unsigned>(shift));
          } else {
            mpq_div_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<unsigned>(-shift));
          }
          std::int64_t integer = 0;
          const bool on = stages::on_grid(v, shift, integer);
          const bool whole = scaled.get_den() == 1;
          failures.checked();
          if (on != whole || (on && scaled.get_num() != mpz_class(std::to_string(integer)))) {
            std::array<char, 32> text{};
            std::snprintf(text.data(), text.size(), "%a", v);
            failures.add(std::string(text.data()) + " at shift " + std::to_string(shift));
          }
        };
        const int largest = 61 - std::ilogb(v);
        for (int shift = largest; shift >= largest - 72; --shift) {
          check(shift);
        }
        check(largest - 1100);
      }
    }
  }
  EXPECT_TRUE(failures.none("coordinates on the grid are wrong"));
}

// The table of points whose products of integers lie words apart, which
// the library's tests take as exact geometry's answers, is.
TEST(ExactForEveryFiniteDouble, TheSidesOfProductsFarApartAreExactGeometrys) {
  for (const far_apart_cases::Case& c : far_apart_cases::kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.side, exact_geometry::side(c.start, c.end, c.point));
    EXPECT_EQ(c.side, exact_geometry::orientation(c.start, c.end, c.point));
  }
}

// The integer stages at their limits, against sums worked out in
// rationals: differences of the largest significands at each exponent gap,
// either sign; and sums of six terms whose significand products are near
// their largest, at exponents that put the carries across a word, with the
// terms taken away nearly as large as those added.
TEST(ExactForEveryFiniteDouble, IntegerStagesAtTheirLimits) {
  Failures differences;
  constexpr double kLargest = 0x1.fffffffffffffp0;
  for (int gap = -14; gap <= 14; ++gap) {
    for (const double sign : {1.0, -1.0}) {
      const double x = std::ldexp(kLargest, 40 + gap);
      const double y = sign * std::ldexp(kLargest, 40);
      segment_intersection::stages::Decomposed d{};
      differences.checked();
      if (stages::integer_difference(x, y, d)) {
        mpz_class magnitude(0);
        mpz_import(magnitude.get_mpz_t(), 1, 1, sizeof d.significand, 0, 0, &d.significand);
        mpq_class value(magnitude);
        const mpz_class power =
            mpz_class(1) << static_cast<mp_bitcnt_t>(d.exponent >= 0 ? d.exponent : -d.exponent);
        value = d.exponent >= 0 ? mpq_class(value * power) : mpq_class(value / power);
        if (d.negative) {
          value = -value;
        }
        if (value != mpq_class(x) - mpq_class(y)) {
          differences.add("gap " + std::to_string(gap) + ", sign " + std::to_string(sign));
        }
      }
    }
  }
  EXPECT_TRUE(differences.none("integer differences are not exact"));

  // Points of one line through integers of 20 to 34 bits, whose
  // differences are exact and, from 27 bits on, too long to be short.
  Failures collinear;
  for (int bits = 20; bits <= 34; ++bits) {
    const double step = std::ldexp(1.0, bits) - 1;
    const Point start{3, 5};
    const Point end{3 + step, 5 + 2 * step};
    const Point point{3 + 2 * step, 5 + 4 * step};
    for (const Point& p : {point, Point{point.x + 1, point.y}, Point{point.x - 1, point.y}}) {
      collinear.checked();
      if (as_sign(stages::side_from_differences(start, end, p)) !=
          exact_geometry::side(start, end, p)) {
        collinear.add(std::to_string(bits) + " bits");
      }
    }
  }
  EXPECT_TRUE(collinear.none("sides from exact differences are wrong"));

  // Exact differences of 27 to 34 bits, too long to be short, whose cross
  // terms (m + 1)^2 and m (m + 2) are one apart and round to one double.
  Failures long_differences;
  for (int bits = 27; bits <= 34; ++bits) {
    const double m = std::ldexp(1.0, bits) - 3;
    const Point start{0, 0};
    const Point end{m, m + 1};
    const Point point{m + 1, m + 2};
    long_differences.checked();
    if (as_sign(stages::side_from_differences(start, end, point)) !=
            exact_geometry::side(start, end, point) ||
        segment_intersection::exact_orientation(start, end, point) !=
            exact_geometry::orientation(start, end, point)) {
      long_differences.add(std::to_string(bits) + " bits");
    }
  }
  EXPECT_TRUE(long_differences.none("sides from long exact differences are wrong"));

  Failures sums;
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::array<stages::Product, 6> products{};
    const int base = static_cast<int>(random() % 2000) - 1000;
    for (std::size_t k = 0; k < products.size(); ++k) {
      const auto nudge = static_cast<double>(random() % 4096);
      const double x =
          std::ldexp(kLargest - nudge * 0x1p-52, base + static_cast<int>(random() % 3));
      const double y = std::ldexp(kLargest - nudge * 0x1p-52, static_cast<int>(random() % 3));
      products[k] = {x, y, k >= 3};
    }
    const mpq_class exact = exact_sum(products);
    sums.checked();
    if (!both_ways_give(products, sgn(exact))) {
      sums.add("base exponent " + std::to_string(base));
    }
  }
  EXPECT_TRUE(sums.none("sums have the wrong sign"));

  // The shortcut of a term that outweighs the others, at its limit: one
  // term of the least significands (1 * 1) against five of the largest,
  // their factors' exponents 3 to 6 places lower, taken away. Four places
  // lower, the five together still outweigh it (5 * 4 / 16 > 1); five
  // places lower they no longer do.
  Failures dominance;
  for (int gap = 3; gap <= 6; ++gap) {
    std::array<stages::Product, 6> products{};
    products[0] = {1.0, 1.0, false};
    for (std::size_t k = 1; k < products.size(); ++k) {
      products[k] = {std::ldexp(kLargest, -gap), kLargest, true};
    }
    const mpq_class exact = exact_sum(products);
    dominance.checked();
    if (!both_ways_give(products, sgn(exact))) {
      dominance.add(std::to_string(gap) + " places lower, exact sign " +
                    std::to_string(sgn(exact)));
    }
  }
  EXPECT_TRUE(dominance.none("sums at the shortcut's limit have the wrong sign"));

  // The two largest terms at the limit of deciding alone: (1 + 2^-52)^2 -
  // (1 + 2^-51) = 2^-104, the least their sum can be, against four terms
  // as large as they can be with exponents 106 to 109 below theirs, taken
  // away. 106 and 107 below, the four together outweigh the two; 108 and
  // more below, they no longer do.
  Failures two_largest;
  for (int gap = 106; gap <= 109; ++gap) {
    const int exponent = -104 - gap;  // the four's: (2^53 - 1)^2 2^exponent
    const int half = exponent / 2;
    const double x = std::ldexp(kLargest, half + 52);
    const double y = std::ldexp(kLargest, exponent - half + 52);
    const std::array<stages::Product, 6> products{{{1 + 0x1p-52, 1 + 0x1p-52, false},
                                                   {1, 1 + 0x1p-51, true},
                                                   {x, y, true},
                                                   {y, x, true},
                                                   {x, y, true},
                                                   {y, x, true}}};
    const mpq_class exact = exact_sum(products);
    two_largest.checked();
    if (!both_ways_give(products, sgn(exact))) {
      two_largest.add(std::to_string(gap) + " below, exact sign " + std::to_string(sgn(exact)));
    }
  }
  EXPECT_TRUE(two_largest.none("sums at the two largest terms' limit have the wrong sign"));

  // Where the two largest cancel, the next two decide, and so on down:
  // 15 - 15, then 2^-200 ((1 + 2^-52)^2 - (1 + 2^-51)) = 2^-304, against
  // two terms of 2^-420 taken away; and sums whose pairs all cancel, one
  // pair of them among the subnormals.
  Failures cancelled;
  const double least = std::numeric_limits<double>::denorm_min();
  const std::array<std::array<stages::Product, 6>, 3> cancelling{{
      {{{3, 5, false},
        {5, 3, true},
        {std::ldexp(1 + 0x1p-52, -200), 1 + 0x1p-52, false},
        {0x1p-200, 1 + 0x1p-51, true},
        {0x1p-420, 1, true},
        {1, 0x1p-420, true}}},
      {{{3, 5, false},
        {5, 3, true},
        {std::ldexp(7, -200), 11, false},
        {std::ldexp(11, -200), 7, true},
        {0x1p-420, 1, false},
        {1, 0x1p-420, true}}},
      {{{0x1p1000, 3, false},
        {3, 0x1p1000, true},
        {0, 0, false},
        {least, 5, true},
        {5, least, false},
        {0, 0, true}}},
  }};
  check_signs(cancelling, cancelled);
  EXPECT_TRUE(cancelled.none("sums whose largest terms cancel have the wrong sign"));

  // Terms at the accumulators' least bit, the smallest subnormal squared;
  // a zero factor beside the largest double, whose term is zero however
  // large the other factor; and 2^-103 + (2 - 2^-51)(1 + 2^-52) - 2, zero,
  // where the second term's product of significands, 2^105 - 2, has a word
  // of all ones that the carry out of the word below, which the first term
  // reached, runs through.
  Failures edges;
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  const std::array<std::array<stages::Product, 6>, 4> edge_sums{{
      {{{0x1p-103, 1, false},
        {2 - 0x1p-51, 1 + 0x1p-52, false},
        {2, 1, true},
        {0, 0, true},
        {0, 0, false},
        {0, 0, true}}},
      {{{tiny, tiny, false},
        {0, 0, false},
        {0, 0, true},
        {0, 0, true},
        {0, 0, false},
        {0, 0, true}}},
      {{{tiny, tiny, true},
        {tiny, -tiny, true},
        {0, 0, false},
        {0, 0, true},
        {0, 0, false},
        {0, 0, true}}},
      {{{0, huge, false},
        {0x1p-100, 1, true},
        {0, 0, false},
        {0, 0, true},
        {0, 0, false},
        {0, 0, true}}},
  }};
  check_signs(edge_sums, edges);
  EXPECT_TRUE(edges.none("sums at the edges of the doubles have the wrong sign"));

  // Sums of zero terms, and of terms whose factors on one side are all zero
  // or subnormal: nothing may be read from a zero's or a subnormal's
  // exponent bits as if it were a normal double's.
  Failures zeros;
  const std::array<std::array<stages::Product, 6>, 4> zero_sums{{
      {{{0, 0, false}, {0, 0, true}, {0, 0, false}, {0, 0, true}, {0, 0, false}, {0, 0, true}}},
      {{{0, huge, false}, {0, 1, false}, {0, 1, true}, {0, 1, false}, {0, 1, true}, {0, 1, false}}},
      {{{huge, 0, false}, {1, 0, false}, {1, 0, true}, {1, 0, false}, {1, 0, true}, {1, 0, false}}},
      {{{0, huge, false},
        {0x1p-100, 1, true},
        {0x1p-101, 1, false},
        {0x1p-102, 1, false},
        {0x1p-103, 1, false},
        {0x1p-104, 1, false}}},
  }};
  check_signs(zero_sums, zeros);
  EXPECT_TRUE(zeros.none("sums with zero factors have the wrong sign"));
  for (const Point& p : {Point{0, 0}, Point{1, 0}}) {
    EXPECT_EQ(stages::side_from_coordinates({0, 0}, {0, 0}, p), Side::zero);
    EXPECT_EQ(stages::side_from_coordinates_accumulated({0, 0}, {0, 0}, p), Side::zero);
  }
}

// Differences held at the largest double, in the rounding modes that hold
// an overflow there rather than at infinity: with the other factor of the
// cross term small, the terms stay in the filter's range, and only the
// differences' own range keeps the filter from taking the held value for
// the true one, twice as large. (Each case's exact side is -1 or +1 as the
// comment gives it, from the differences worked out by hand.)
TEST(ExactForEveryFiniteDouble, WhereADifferenceIsHeldAtTheLargestDouble) {
  const double huge = std::numeric_limits<double>::max();
  struct Case {
    Triple t;
    int exact;
  };
  const std::array<Case, 2> cases{{
      // dy2 is 2 DBL_MAX: the cross product 1.5 DBL_MAX 2^-1000 less
      // 2 DBL_MAX 2^-1000.
      {{{0, -huge}, {0x1p-1000, 0}, {0x1.8p-1000, huge}}, -1},
      // dx2 is 2 DBL_MAX: 2 DBL_MAX 2^-1000 less 1.5 DBL_MAX 2^-1000.
      {{{-huge, 0}, {0, 0x1p-1000}, {huge, 0x1.8p-1000}}, +1},
  }};
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    const rounding_modes::Rounding rounding(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode.name) + ", " + describe(c.t));
      EXPECT_EQ(exact_geometry::side(c.t.start, c.t.end, c.t.point), c.exact);
      EXPECT_EQ(segment_intersection::exact_orientation(c.t.start, c.t.end, c.t.point), c.exact);
      const Side filtered = stages::filtered_side(c.t.start, c.t.end, c.t.point);
      EXPECT_TRUE(filtered == Side::undecided || as_sign(filtered) == c.exact);
      const segment_intersection::CheckedOrientation checked =
          segment_intersection::checked_orientation(c.t.start, c.t.end, c.t.point);
      EXPECT_TRUE(!checked.certain || checked.value == c.exact);
    }
  }
}

// Short differences whose cross terms both pass the largest double are no
// exact cross terms, though they compare equal: toward zero and downward
// they are both held at the largest double.
TEST(ExactForEveryFiniteDouble, WhereShortCrossTermsOverflow) {
  const Triple t{{0, 0}, {0x1p500, 0x1.8p500}, {0x1p600, 0x1p600}};
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    const rounding_modes::Rounding rounding(mode);
    SCOPED_TRACE(mode.name);
    EXPECT_EQ(as_sign(stages::side_from_short_differences(t.start, t.end, t.point)), +1);
    EXPECT_EQ(segment_intersection::exact_orientation(t.start, t.end, t.point), +1);
  }
}

}  // namespace
