// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The exact answers against rational arithmetic (GMP), on the four sets of
// pairs the benchmark measures, in each of the four rounding modes: the
// answers, each stage of them forced on its own, and the certificate of the
// checked answers. Rational arithmetic needs no rounding mode; it is worked
// out once, in the default one.
//
// The number of pairs of each set is 25,000, or what the environment
// variable SEGMENT_INTERSECTION_EXACT_PAIRS says, for a longer run by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "exact_geometry.hpp"
#include "failures.hpp"
#include "geometry/exact_stages.hpp"
#include "pair_sets.hpp"
#include "printers.hpp"
#include "rounding_modes.hpp"
#include "segment_orders.hpp"

namespace {

using geometry::Point;
using geometry::Segment;
using pair_sets::Pair;
using pair_sets::Set;

int pairs_per_set() {
  const char* given = std::getenv("SEGMENT_INTERSECTION_EXACT_PAIRS");
  if (given == nullptr) {
    return 25000;
  }
  return std::atoi(given);
}

// One orientation question: the point against the directed segment.
struct Triple {
  Point start;
  Point end;
  Point point;
};

// The four triples a pair's verdict can ask about.
std::vector<Triple> triples_of(const Pair& pair) {
  return {{pair.l1.p1, pair.l1.p2, pair.l2.p1},
          {pair.l1.p1, pair.l1.p2, pair.l2.p2},
          {pair.l2.p1, pair.l2.p2, pair.l1.p1},
          {pair.l2.p1, pair.l2.p2, pair.l1.p2}};
}

// A set with exact geometry's answers, worked out once.
struct Known {
  std::vector<Pair> pairs;
  std::vector<Triple> triples;
  std::vector<int> orientation;  // for each triple
  std::vector<int> side;         // for each triple
  std::vector<bool> intersect;   // for each pair
};

Known known(Set set) {
  Known k;
  k.pairs = pair_sets::pairs(set, pairs_per_set(), 20261220);
  for (const Pair& pair : k.pairs) {
    for (const Triple& t : triples_of(pair)) {
      k.triples.push_back(t);
      k.orientation.push_back(exact_geometry::orientation(t.start, t.end, t.point));
      k.side.push_back(exact_geometry::side(t.start, t.end, t.point));
    }
    k.intersect.push_back(exact_geometry::segments_intersect(pair.l1, pair.l2));
  }
  return k;
}

const std::vector<Known>& known_sets() {
  static const std::vector<Known> sets = [] {
    std::vector<Known> made;
    made.reserve(pair_sets::kSets.size());
    for (const Set set : pair_sets::kSets) {
      made.push_back(known(set));
    }
    return made;
  }();
  return sets;
}

std::string describe(const Triple& t) {
  return "segment " + testing::PrintToString(Segment{t.start, t.end}) + ", point " +
         testing::PrintToString(t.point);
}

std::string describe(const Pair& p) {
  return "l1 " + testing::PrintToString(p.l1) + ", l2 " + testing::PrintToString(p.l2);
}

// Runs `check(set, mode)` for each set in each rounding mode, the mode set
// while it runs.
template <typename Check>
void in_every_mode(const Check& check) {
  for (std::size_t s = 0; s < pair_sets::kSets.size(); ++s) {
    for (const rounding_modes::Mode& mode : rounding_modes::all()) {
      SCOPED_TRACE(pair_sets::name(pair_sets::kSets[s]) + ", rounding " + mode.name);
      ASSERT_TRUE(rounding_modes::supported(mode));
      const rounding_modes::Rounding rounding(mode);
      check(known_sets()[s]);
    }
  }
}

TEST(ExactForEveryFiniteDouble, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures orientations;
    Failures verdicts;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      orientations.checked();
      const int answer = geometry::exact_orientation(t.start, t.end, t.point);
      if (answer != k.orientation[i]) {
        orientations.add(describe(t) + ": " + std::to_string(answer) + ", exact " +
                         std::to_string(k.orientation[i]));
      }
    }
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      verdicts.checked();
      if (geometry::exact_segments_intersect(k.pairs[i].l1, k.pairs[i].l2) != k.intersect[i]) {
        verdicts.add(describe(k.pairs[i]));
      }
    }
    EXPECT_TRUE(orientations.none("orientations are not exact geometry's"));
    EXPECT_TRUE(verdicts.none("verdicts are not exact geometry's"));
  });
}

TEST(ExactVerdictsIgnoreOrderAndDirection, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures verdicts;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      segment_orders::for_every_order(
          k.pairs[i].l1, k.pairs[i].l2, [&](const Segment& l1, const Segment& l2) {
            verdicts.checked();
            if (geometry::exact_segments_intersect(l1, l2) != k.intersect[i]) {
              verdicts.add(describe(Pair{l1, l2}));
            }
          });
    }
    EXPECT_TRUE(verdicts.none("verdicts change with the order"));
  });
}

// Each stage where it applies, on its own: the filter when it decides; the
// sign from the differences when they are taken for exact, which must be
// right, and its shortcut for short ones; the sign from differences taken
// in integers when their exponents
// are close enough; and the sign from the coordinates always, with and
// without its shortcut.
TEST(ExactForEveryFiniteDouble, EachStageAloneOnEverySetInEveryRoundingMode) {
  namespace stages = geometry::stages;
  in_every_mode([](const Known& k) {
    Failures filter;
    Failures exactness;
    Failures differences;
    Failures short_differences;
    Failures integers;
    Failures coordinates;
    Failures accumulated;
    long decided = 0;
    long exact_differences = 0;
    long integer_differences = 0;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      const geometry::rule::Terms terms = geometry::rule::terms(t.start, t.end, t.point);
      const int side = stages::filtered_side(terms);
      filter.checked();
      if (side != stages::kUndecided) {
        ++decided;
        if (side != k.side[i]) {
          filter.add(describe(t));
        }
      }
      const bool taken_for_exact = stages::differences_exact(t.start, t.end, t.point, terms);
      exactness.checked();
      if (taken_for_exact && !exact_geometry::differences_exact(t.start, t.end, t.point, terms.dx1,
                                                                terms.dy1, terms.dx2, terms.dy2)) {
        exactness.add(describe(t));
      }
      if (taken_for_exact) {
        ++exact_differences;
        differences.checked();
        if (stages::side_from_differences(terms) != k.side[i]) {
          differences.add(describe(t));
        }
      }
      const int from_short = stages::side_from_short_differences(t.start, t.end, t.point, terms);
      if (from_short != stages::kUndecided) {
        short_differences.checked();
        if (from_short != k.side[i]) {
          short_differences.add(describe(t));
        }
      }
      const int from_integers = stages::side_from_integer_differences(t.start, t.end, t.point);
      if (from_integers != stages::kUndecided) {
        ++integer_differences;
        integers.checked();
        if (from_integers != k.side[i]) {
          integers.add(describe(t));
        }
      }
      coordinates.checked();
      if (stages::side_from_coordinates(t.start, t.end, t.point) != k.side[i]) {
        coordinates.add(describe(t));
      }
      accumulated.checked();
      if (stages::side_from_coordinates_accumulated(t.start, t.end, t.point) != k.side[i]) {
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
    EXPECT_TRUE(coordinates.none("sides from the coordinates are wrong"));
    EXPECT_TRUE(accumulated.none("sides from the coordinates, all accumulated, are wrong"));
  });
}

// No certain answer is wrong, in any mode.
TEST(CertainAnswersAreExact, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures lies;
    long certain = 0;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      const geometry::CheckedOrientation checked =
          geometry::checked_orientation(t.start, t.end, t.point);
      lies.checked();
      if (checked.certain) {
        ++certain;
        if (checked.value != k.orientation[i]) {
          lies.add(describe(t));
        }
      }
    }
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      const geometry::CheckedIntersection checked =
          geometry::checked_segments_intersect(k.pairs[i].l1, k.pairs[i].l2);
      lies.checked();
      if (checked.certain) {
        ++certain;
        if (checked.value != k.intersect[i]) {
          lies.add(describe(k.pairs[i]));
        }
      }
    }
    EXPECT_TRUE(lies.none("certain answers are not exact geometry's"))
        << ", " << certain << " certain";
  });
}

// The integer stages at their limits, against sums worked out in
// rationals: differences of the largest significands at each exponent gap,
// either sign; and sums of six terms whose significand products are near
// their largest, at exponents that put the carries across a word, with the
// terms taken away nearly as large as those added.
TEST(ExactForEveryFiniteDouble, IntegerStagesAtTheirLimits) {
  namespace stages = geometry::stages;
  Failures differences;
  constexpr double kLargest = 0x1.fffffffffffffp0;
  for (int gap = -14; gap <= 14; ++gap) {
    for (const double sign : {1.0, -1.0}) {
      const double x = std::ldexp(kLargest, 40 + gap);
      const double y = sign * std::ldexp(kLargest, 40);
      stages::Decomposed d{};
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
      const geometry::rule::Terms terms = geometry::rule::terms(start, end, p);
      collinear.checked();
      if (stages::side_from_differences(terms) != exact_geometry::side(start, end, p)) {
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
    const geometry::rule::Terms terms = geometry::rule::terms(start, end, point);
    long_differences.checked();
    if (stages::side_from_differences(terms) != exact_geometry::side(start, end, point) ||
        geometry::exact_orientation(start, end, point) !=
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
    std::array<stages::Term, 6> terms{};
    mpq_class exact(0);
    for (std::size_t k = 0; k < products.size(); ++k) {
      terms[k] = stages::term_of(products[k]);
      const mpq_class product = mpq_class(products[k].x) * mpq_class(products[k].y);
      exact += products[k].subtracted ? mpq_class(-product) : product;
    }
    sums.checked();
    if (stages::sign_by_accumulating(terms) != sgn(exact) ||
        stages::sign_of_sum(products) != sgn(exact)) {
      sums.add("base exponent " + std::to_string(base));
    }
  }
  EXPECT_TRUE(sums.none("sums have the wrong sign"));
}

}  // namespace
