// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Where and how two segments meet, on every platform: chosen cases, then
// pairs of small integers scaled by powers of two from the subnormals to
// 2^900, whose kinds integer arithmetic decides and whose crossing
// coordinates num / den the processor's own division rounds to nearest, in
// each of the four rounding modes. (The tests against rationals, on doubles
// of every kind, are in tests/exact/.)

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

#include "bits.hpp"
#include "failures.hpp"
#include "meeting_reference.hpp"
#include "printers.hpp"
#include "rounding_modes.hpp"

namespace {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::kL1P1;
using segment_intersection::kL1P2;
using segment_intersection::kL2P1;
using segment_intersection::kL2P2;
using segment_intersection::Point;
using segment_intersection::Segment;

using bits::same;

std::string shown(const Intersection& r) {
  static const std::array<const char*, 4> kinds = {"none", "crossing", "touch", "overlap"};
  return std::string(kinds[static_cast<std::size_t>(r.kind)]) + " endpoints " +
         std::to_string(r.endpoints) + " at " + testing::PrintToString(r.point) + " to " +
         testing::PrintToString(r.end);
}

struct Case {
  const char* what;
  Segment l1;
  Segment l2;
  Intersection expected;
};

TEST(KindIsExactGeometrys, ChosenCases) {
  using K = IntersectionKind;
  const std::vector<Case> cases = {
      {"crossing at (1, 1)", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, {K::crossing, 0, {1, 1}, {1, 1}}},
      {"crossing at a third",
       {{0, 0}, {3, 0}},
       {{1, -1}, {1, 2}},
       {K::crossing, 0, {1, 0}, {1, 0}}},
      {"shared endpoint",
       {{0, 0}, {1, 1}},
       {{1, 1}, {2, 0}},
       {K::touch, kL1P2 | kL2P1, {1, 1}, {1, 1}}},
      {"endpoint inside the other",
       {{0, 0}, {2, 0}},
       {{1, 0}, {1, 5}},
       {K::touch, kL2P1, {1, 0}, {1, 0}}},
      {"collinear, overlapping",
       {{0, 0}, {2, 0}},
       {{1, 0}, {3, 0}},
       {K::overlap, kL1P2 | kL2P1, {1, 0}, {2, 0}}},
      {"one inside the other",
       {{0, 0}, {4, 0}},
       {{2, 0}, {1, 0}},
       {K::overlap, kL2P1 | kL2P2, {1, 0}, {2, 0}}},
      {"the same, reversed",
       {{0, 0}, {1, 1}},
       {{1, 1}, {0, 0}},
       {K::overlap, kL1P1 | kL1P2 | kL2P1 | kL2P2, {0, 0}, {1, 1}}},
      {"end to end", {{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {K::touch, kL1P2 | kL2P1, {1, 0}, {1, 0}}},
      {"collinear, apart", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {K::none, 0, {0, 0}, {0, 0}}},
      {"parallel", {{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}, {K::none, 0, {0, 0}, {0, 0}}},
      {"on the line, past the end",
       {{0, 0}, {1, 0}},
       {{2, 0}, {2, 1}},
       {K::none, 0, {0, 0}, {0, 0}}},
      {"a point inside",
       {{1, 1}, {1, 1}},
       {{0, 0}, {2, 2}},
       {K::touch, kL1P1 | kL1P2, {1, 1}, {1, 1}}},
      {"a point at an endpoint",
       {{0, 0}, {2, 2}},
       {{0, 0}, {0, 0}},
       {K::touch, kL1P1 | kL2P1 | kL2P2, {0, 0}, {0, 0}}},
      {"two points, the same",
       {{3, 4}, {3, 4}},
       {{3, 4}, {3, 4}},
       {K::touch, kL1P1 | kL1P2 | kL2P1 | kL2P2, {3, 4}, {3, 4}}},
      {"two points, apart", {{3, 4}, {3, 4}}, {{4, 3}, {4, 3}}, {K::none, 0, {0, 0}, {0, 0}}},
      {"a point beside", {{0, 0}, {2, 2}}, {{1, 0}, {1, 0}}, {K::none, 0, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Intersection r = segment_intersection::intersection(c.l1, c.l2);
    EXPECT_EQ(r.kind, c.expected.kind) << shown(r);
    EXPECT_EQ(r.endpoints, c.expected.endpoints) << shown(r);
    EXPECT_TRUE(same(r.point, c.expected.point)) << shown(r);
    EXPECT_TRUE(same(r.end, c.expected.end)) << shown(r);
  }
}

// Pairs of integers below 2^10 in magnitude times 2^scale: the reference's
// products of them are exact in 64 bits, and each crossing coordinate is
// num / den * 2^scale with num below 2^35, which a double holds scaled
// by any power down to 2^-1040: one division, to nearest, rounds it as it
// must be rounded.
struct IntegerPair {
  std::array<std::int64_t, 8> v;  // l1.p1.x, l1.p1.y, ..., l2.p2.y
  int scale;
};

Segment scaled(const IntegerPair& p, std::size_t first) {
  const auto at = [&](std::size_t i) {
    return std::ldexp(static_cast<double>(p.v[first + i]), p.scale);
  };
  return {{at(0), at(1)}, {at(2), at(3)}};
}

TEST(CrossingPointsAreCorrectlyRounded, IntegerPairsOfEveryScaleInEveryRoundingMode) {
  std::mt19937_64 random(20270102);
  std::vector<IntegerPair> pairs;
  for (int i = 0; i < 20000; ++i) {
    IntegerPair p{};
    const std::int64_t spread = std::int64_t{1} << (1 + random() % 10);
    for (std::int64_t& c : p.v) {
      c = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
    }
    p.scale = static_cast<int>(random() % 1940) - 1040;
    pairs.push_back(p);
  }
  // The references, in the default mode.
  std::vector<meeting_reference::Answer<std::int64_t>> expected;
  std::vector<Point> nearest;
  for (const IntegerPair& p : pairs) {
    const Segment l1 = scaled(p, 0);
    const Segment l2 = scaled(p, 4);
    const auto integers = [&](const Point& q) {
      return meeting_reference::Vector<std::int64_t>{
          static_cast<std::int64_t>(std::ldexp(q.x, -p.scale)),
          static_cast<std::int64_t>(std::ldexp(q.y, -p.scale))};
    };
    expected.push_back(meeting_reference::of<std::int64_t>(l1, l2, integers));
    Point n{0, 0};
    if (expected.back().crossing) {
      // An exact zero is +0, which dividing zero by a negative number is not.
      const auto divided = [&](const meeting_reference::Quotient<std::int64_t>& q) {
        return q.num == 0
                   ? 0.0
                   : std::ldexp(static_cast<double>(q.num), p.scale) / static_cast<double>(q.den);
      };
      n = {divided(expected.back().crossing->first), divided(expected.back().crossing->second)};
    }
    nearest.push_back(n);
  }
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    if (!rounding_modes::supported(mode)) {
      std::cout << "rounding " << mode.name << " is not supported here" << std::endl;
      continue;
    }
    SCOPED_TRACE(mode.name);
    const rounding_modes::Rounding rounding(mode);
    Failures failures;
    long crossings = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const Segment l1 = scaled(pairs[i], 0);
      const Segment l2 = scaled(pairs[i], 4);
      const Intersection r = segment_intersection::intersection(l1, l2);
      const Intersection& e = expected[i].expected;
      failures.checked();
      const bool crossing = e.kind == IntersectionKind::crossing;
      crossings += crossing ? 1 : 0;
      const Point want_point = crossing ? nearest[i] : e.point;
      const Point want_end = crossing ? nearest[i] : e.end;
      if (r.kind != e.kind || r.endpoints != e.endpoints || !same(r.point, want_point) ||
          !same(r.end, want_end)) {
        failures.add(testing::PrintToString(l1) + " and " + testing::PrintToString(l2) + ": " +
                     shown(r) + ", exact " +
                     shown(Intersection{e.kind, e.endpoints, want_point, want_end}));
      }
    }
    EXPECT_GT(crossings, 1000);
    EXPECT_TRUE(failures.none("answers are not exact geometry's, or points not the nearest"));
  }
}

}  // namespace
