// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The sets of pairs of segments that the exact answers are tested and
// measured on, made the same way from the same seed on every machine:
//   - uniform: endpoints uniform in the unit square;
//   - near the line: the second segment's endpoints a few steps of the
//     doubles off the first segment's line, from behind its start to beyond
//     its end;
//   - collinear: four points of one line through integer points, the whole
//     scaled by a power of two from the subnormals to 2^1000;
//   - extreme: coordinates of every magnitude from the subnormals to the
//     largest double, of either sign, whose differences can overflow;
//   - mixed magnitudes: a segment near 2^1000 across, through or near the
//     origin, against points of any magnitude, so that one pair mixes
//     them;
//   - subnormal neighbours: points a few of the smallest subnormal steps
//     apart, whose products underflow.
// Made in the default rounding mode, to nearest.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

namespace pair_sets {

struct Pair {
  segment_intersection::Segment l1;
  segment_intersection::Segment l2;
};

enum class Set {
  kUniform,
  kNearTheLine,
  kCollinear,
  kExtreme,
  kMixedMagnitudes,
  kSubnormalNeighbours
};

constexpr std::array<Set, 6> kSets{{Set::kUniform, Set::kNearTheLine, Set::kCollinear,
                                    Set::kExtreme, Set::kMixedMagnitudes,
                                    Set::kSubnormalNeighbours}};

inline std::string name(Set set) {
  switch (set) {
    case Set::kUniform:
      return "uniform";
    case Set::kNearTheLine:
      return "near the line";
    case Set::kCollinear:
      return "collinear";
    case Set::kExtreme:
      return "extreme";
    case Set::kMixedMagnitudes:
      return "mixed magnitudes";
    case Set::kSubnormalNeighbours:
      return "subnormal neighbours";
  }
  return "?";
}

class Maker {
 public:
  explicit Maker(std::uint64_t seed) : random_(seed) {}

  Pair make(Set set) {
    switch (set) {
      case Set::kUniform:
        return {{unit_point(), unit_point()}, {unit_point(), unit_point()}};
      case Set::kNearTheLine:
        return near_the_line();
      case Set::kCollinear:
        return collinear();
      case Set::kExtreme:
        return {{extreme_point(), extreme_point()}, {extreme_point(), extreme_point()}};
      case Set::kMixedMagnitudes:
        return mixed_magnitudes();
      case Set::kSubnormalNeighbours:
        return subnormal_neighbours();
    }
    return {};
  }

 private:
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }

  double unit() { return static_cast<double>(random_() >> 11U) * 0x1p-53; }

  segment_intersection::Point unit_point() { return {unit(), unit()}; }

  // Moves a double by up to `steps` steps of the doubles, either way.
  double nudge(double v, int steps) {
    for (auto k = between(-steps, steps); k != 0; k += k > 0 ? -1 : 1) {
      v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
    }
    return v;
  }

  // A point on the line through `start` and `end` as doubles compute it,
  // from half the length behind the start to half beyond the end, moved by
  // up to four steps of the doubles in each coordinate.
  segment_intersection::Point near(const segment_intersection::Point& start,
                                   const segment_intersection::Point& end) {
    const double t = static_cast<double>(between(-(1 << 19), 3 << 19)) * 0x1p-20;
    const segment_intersection::Point on{start.x + t * (end.x - start.x),
                                         start.y + t * (end.y - start.y)};
    return {nudge(on.x, 4), nudge(on.y, 4)};
  }

  Pair near_the_line() {
    const double scale = std::ldexp(1.0, static_cast<int>(between(-20, 20)));
    const segment_intersection::Segment l1{{unit() * scale, unit() * scale},
                                           {unit() * scale, unit() * scale}};
    return {l1, {near(l1.p1, l1.p2), near(l1.p1, l1.p2)}};
  }

  // Points base + k * step of integers below 2^20, scaled by 2^s.
  Pair collinear() {
    const std::int64_t step_x = between(-64, 64);
    const std::int64_t step_y = between(-64, 64);
    const std::int64_t base_x = between(-1000, 1000);
    const std::int64_t base_y = between(-1000, 1000);
    const int scale = static_cast<int>(between(-1074, 1000));
    const auto point = [&](std::int64_t k) {
      return segment_intersection::Point{
          std::ldexp(static_cast<double>(base_x + k * step_x), scale),
          std::ldexp(static_cast<double>(base_y + k * step_y), scale)};
    };
    return {{point(between(-8, 8)), point(between(-8, 8))},
            {point(between(-8, 8)), point(between(-8, 8))}};
  }

  // Either sign, a binary exponent from that of the subnormals to the
  // largest, a random significand.
  double extreme() {
    const double significand = 1.0 + unit();
    const double value = std::ldexp(significand, static_cast<int>(between(-1074, 1023)));
    return (random_() & 1U) != 0 ? -value : value;
  }

  segment_intersection::Point extreme_point() { return {extreme(), extreme()}; }

  // A segment about 2^1000 across: from (-a, a) to (a, -a) through the
  // origin, or its endpoints moved by up to a quarter of a; against a
  // segment from a point of any magnitude to another or to the origin.
  Pair mixed_magnitudes() {
    const double a = std::ldexp(1.0 + unit(), static_cast<int>(between(990, 1000)));
    const auto moved = [&](double v) {
      return (random_() & 1U) != 0 ? v : v + a * (unit() - 0.5) / 2;
    };
    const segment_intersection::Segment l1{{moved(-a), moved(a)}, {moved(a), moved(-a)}};
    const segment_intersection::Point p = extreme_point();
    const segment_intersection::Point q =
        (random_() & 1U) != 0 ? extreme_point() : segment_intersection::Point{0, 0};
    return (random_() & 1U) != 0 ? Pair{l1, {p, q}} : Pair{{p, q}, l1};
  }

  // Coordinates k 2^-1074 for integers k of magnitude below 64.
  Pair subnormal_neighbours() {
    const auto point = [&] {
      return segment_intersection::Point{std::ldexp(static_cast<double>(between(-63, 63)), -1074),
                                         std::ldexp(static_cast<double>(between(-63, 63)), -1074)};
    };
    return {{point(), point()}, {point(), point()}};
  }

  std::mt19937_64 random_;
};

// `count` pairs of a set, the same for the same seed.
inline std::vector<Pair> pairs(Set set, int count, std::uint64_t seed) {
  Maker maker(seed + static_cast<std::uint64_t>(set));
  std::vector<Pair> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    made.push_back(maker.make(set));
  }
  return made;
}

}  // namespace pair_sets
