// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Sets of pairs of segments that aim at where finding the crossing point,
// and telling how segments meet, is hard; made the same way from the same
// seed on every machine, in the default rounding mode:
//   - uniform: endpoints uniform in the unit square;
//   - nearly parallel: the second segment through a point of the first, its
//     direction turned by 2^-20 to 2^-52 of a radian;
//   - near an endpoint: the second crossing the first within 2^-20 to
//     2^-50 of its length from an endpoint;
//   - magnitudes: coordinates of any exponent, from the subnormals to near
//     the largest double, in one pair, the second segment through a point
//     of the first;
//   - halfway: crossings whose exact coordinate lies halfway between two
//     doubles, or on a double, or a few units of its last place away;
//   - subnormal: crossings whose coordinates are subnormal;
//   - tiny angles: segments millions of units long crossing at angles of
//     2^-30 to 2^-60;
//   - touches: an endpoint of one on the other, inside it or at one of its
//     endpoints, and segments of zero length;
//   - collinear: four points of one line through integer points, scaled by
//     a power of two, which touch and overlap.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "pair_sets.hpp"

namespace crossing_sets {

using pair_sets::Pair;
using segment_intersection::Point;
using segment_intersection::Segment;

enum class Set {
  kUniform,
  kNearlyParallel,
  kNearAnEndpoint,
  kMagnitudes,
  kHalfway,
  kSubnormal,
  kTinyAngles,
  kTouches,
  kCollinear,
};

constexpr std::array<Set, 9> kSets{{Set::kUniform, Set::kNearlyParallel, Set::kNearAnEndpoint,
                                    Set::kMagnitudes, Set::kHalfway, Set::kSubnormal,
                                    Set::kTinyAngles, Set::kTouches, Set::kCollinear}};

inline std::string name(Set set) {
  switch (set) {
    case Set::kUniform:
      return "uniform";
    case Set::kNearlyParallel:
      return "nearly parallel";
    case Set::kNearAnEndpoint:
      return "near an endpoint";
    case Set::kMagnitudes:
      return "magnitudes";
    case Set::kHalfway:
      return "halfway";
    case Set::kSubnormal:
      return "subnormal";
    case Set::kTinyAngles:
      return "tiny angles";
    case Set::kTouches:
      return "touches";
    case Set::kCollinear:
      return "collinear";
  }
  return "?";
}

class Maker {
 public:
  explicit Maker(std::uint64_t seed) : random_(seed), pairs_(seed) {}

  Pair make(Set set) {
    switch (set) {
      case Set::kUniform:
        return pairs_.make(pair_sets::Set::kUniform);
      case Set::kNearlyParallel:
        return turned(std::ldexp(1.0, -between(20, 52)));
      case Set::kNearAnEndpoint:
        return near_an_endpoint();
      case Set::kMagnitudes:
        return magnitudes();
      case Set::kHalfway:
        return halfway();
      case Set::kSubnormal:
        return subnormal();
      case Set::kTinyAngles:
        return tiny_angle();
      case Set::kTouches:
        return touch();
      case Set::kCollinear:
        return pairs_.make(pair_sets::Set::kCollinear);
    }
    return {};
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  double unit() { return static_cast<double>(random_() >> 11U) * 0x1p-53; }

  double signed_unit() { return 2 * unit() - 1; }

  Point unit_point() { return {unit(), unit()}; }

  // The point a fraction t of the way from a to b, as doubles compute it.
  static Point along(const Point& a, const Point& b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  }

  // A segment through c in direction (dx, dy), from s behind to u ahead.
  static Segment through(const Point& c, double dx, double dy, double s, double u) {
    return {{c.x - s * dx, c.y - s * dy}, {c.x + u * dx, c.y + u * dy}};
  }

  Pair turned(double angle) {
    const Segment l1{unit_point(), unit_point()};
    const Point c = along(l1.p1, l1.p2, 0.1 + 0.8 * unit());
    const double dx = l1.p2.x - l1.p1.x;
    const double dy = l1.p2.y - l1.p1.y;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    return {l1, through(c, dx * cs - dy * sn, dx * sn + dy * cs, 0.2 + unit(), 0.2 + unit())};
  }

  Pair near_an_endpoint() {
    const Segment l1{unit_point(), unit_point()};
    double t = std::ldexp(0.5 + unit(), -between(20, 50));
    t = (random_() & 1U) != 0 ? 1 - t : t;
    const Point c = along(l1.p1, l1.p2, t);
    const double angle = 3.14159 * (0.05 + 0.9 * unit());
    return {l1, through(c, std::cos(angle), std::sin(angle), unit(), unit())};
  }

  double any_magnitude() {
    const double v = std::ldexp(1.0 + unit(), between(-1074, 1020));
    return (random_() & 1U) != 0 ? -v : v;
  }

  // Both endpoints of l1 of any magnitude; l2 through a point of it
  // (formed without overflowing), its endpoints that point moved by values
  // of any magnitude the opposite ways.
  Pair magnitudes() {
    const Segment l1{{any_magnitude(), any_magnitude()}, {any_magnitude(), any_magnitude()}};
    const double t = 0.05 + 0.9 * unit();
    const Point c{l1.p1.x * (1 - t) + l1.p2.x * t, l1.p1.y * (1 - t) + l1.p2.y * t};
    const Point v{any_magnitude(), any_magnitude()};
    const double w = 0.5 + unit();
    const auto bounded = [](double a) { return std::fmax(-0x1p1023, std::fmin(0x1p1023, a)); };
    return {l1,
            {{bounded(c.x + v.x), bounded(c.y + v.y)},
             {bounded(c.x - w * v.x), bounded(c.y - w * v.y)}}};
  }

  // l1 from (a, -h) to (b, h) and l2 from (-w, 0) to (w, 0) cross at
  // ((a + b) / 2, 0): halfway between two doubles when a and b are
  // neighbours of one binade, and on one or near one when they are a few
  // apart; the roles of the axes swapped, and the whole moved by a double,
  // at times.
  Pair halfway() {
    const double a =
        std::ldexp(1.0 + unit(), between(-1000, 1000)) * ((random_() & 1U) != 0 ? -1 : 1);
    double b = a;
    for (int k = between(1, 4); k > 0; --k) {
      b = std::nextafter(b, (random_() & 1U) != 0 ? INFINITY : -INFINITY);
    }
    const double h = std::ldexp(1.0, between(-20, 20));
    const double w = 4 * std::fmax(std::fabs(a), std::fabs(b));
    Pair p{{{a, -h}, {b, h}}, {{-w, 0}, {w, 0}}};
    if ((random_() & 1U) != 0) {
      const auto swap = [](Point& q) { std::swap(q.x, q.y); };
      swap(p.l1.p1);
      swap(p.l1.p2);
      swap(p.l2.p1);
      swap(p.l2.p2);
    }
    return p;
  }

  // A pair of the unit square scaled down among the subnormals, and one
  // whose first segment spans a subnormal interval across the second.
  Pair subnormal() {
    if ((random_() & 1U) != 0) {
      const double scale = std::ldexp(1.0, -between(1040, 1073));
      const Pair u = pairs_.make(pair_sets::Set::kUniform);
      const auto scaled = [&](const Point& q) { return Point{q.x * scale, q.y * scale}; };
      return {{scaled(u.l1.p1), scaled(u.l1.p2)}, {scaled(u.l2.p1), scaled(u.l2.p2)}};
    }
    const double a = std::ldexp(signed_unit(), -between(1022, 1060));
    const double b = std::ldexp(signed_unit(), -between(1022, 1060));
    const double y = signed_unit();
    return {{{a, -1}, {b, 1}}, {{-1, y}, {1, y * (0.5 + unit())}}};
  }

  Pair tiny_angle() {
    const double length = std::ldexp(1.0, between(20, 30));
    const double angle = 6.2831853 * unit();
    const double turn = std::ldexp(1.0, -between(30, 60));
    const Point c{signed_unit() * length, signed_unit() * length};
    const Segment l1 =
        through(c, std::cos(angle), std::sin(angle), length * unit(), length * unit());
    const Segment l2 = through(c, std::cos(angle + turn), std::sin(angle + turn), length * unit(),
                               length * unit());
    return {l1, l2};
  }

  // Points of a grid of 2^-k, scaled by a power of two: an endpoint of l2
  // on l1 (its midpoint, exactly, or an endpoint), or l1 of zero length on
  // l2, in either role.
  Pair touch() {
    const double scale = std::ldexp(1.0, between(-60, 60));
    const auto grid = [&] {
      return Point{2 * between(-1000, 1000) * scale, 2 * between(-1000, 1000) * scale};
    };
    const Segment l1{grid(), grid()};
    const Point mid{(l1.p1.x + l1.p2.x) / 2, (l1.p1.y + l1.p2.y) / 2};
    Pair p{};
    switch (between(0, 3)) {
      case 0:
        p = {l1, {mid, grid()}};
        break;
      case 1:
        p = {l1, {l1.p2, grid()}};
        break;
      case 2:
        p = {{mid, mid}, l1};
        break;
      default:
        p = {l1, {grid(), l1.p1}};
        break;
    }
    if ((random_() & 1U) != 0) {
      std::swap(p.l1, p.l2);
    }
    return p;
  }

  std::mt19937_64 random_;
  pair_sets::Maker pairs_;
};

// `count` pairs of a set, the same for the same seed.
inline std::vector<Pair> pairs(Set set, int count, std::uint64_t seed) {
  Maker maker(seed + 7919 * static_cast<std::uint64_t>(set));
  std::vector<Pair> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    made.push_back(maker.make(set));
  }
  return made;
}

}  // namespace crossing_sets
