// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Doubles where the arithmetic of the rule is at its edges, and random
// doubles of every magnitude, for the tests of what holds for all finite
// coordinates.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <segment-intersection/segment.hpp>

namespace finite_doubles {

// Signed zeros; the smallest subnormal and the smallest normal magnitude,
// whose squares underflow; a small integer; and magnitudes whose
// differences overflow to infinity, so that a product of a difference and
// a zero is NaN.
constexpr std::array<double, 11> kEdgeValues{{
    0.0,
    -0.0,
    0x1p-1074,
    -0x1p-1074,
    DBL_MIN,
    1.0,
    -1.0,
    0x1p1023,
    -0x1p1023,
    DBL_MAX,
    -DBL_MAX,
}};

// A few of them, for the checks that take many points at a time.
constexpr std::array<double, 6> kFewerEdgeValues{
    {-0.0, 0x1p-1074, 1.0, 0x1p1023, -0x1p1023, DBL_MAX}};

template <std::size_t N>
std::vector<segment_intersection::Point> points_from(const std::array<double, N>& values) {
  std::vector<segment_intersection::Point> points;
  for (const double x : values) {
    for (const double y : values) {
      points.push_back({x, y});
    }
  }
  return points;
}

inline double bits_as_double(std::uint64_t bits) {
  double value = 0;
  static_assert(sizeof value == sizeof bits, "double is 64 bits");
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Finite doubles of every magnitude, from random bit patterns, mixed with
// values that make points coincide or line up (small integers, signed
// zeros) and with the edge values above.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  double next() {
    switch (random_() % 5U) {
      case 0:
        return static_cast<double>(static_cast<std::int64_t>(random_() % 7U) - 3);
      case 1:
        return (random_() % 2U) != 0 ? 0.0 : -0.0;
      case 2:
        return kEdgeValues.at(static_cast<std::size_t>(random_() % kEdgeValues.size()));
      default:
        for (;;) {
          const double value = bits_as_double(random_());
          if (std::isfinite(value)) {
            return value;
          }
        }
    }
  }

  segment_intersection::Point point() { return {next(), next()}; }

 private:
  std::mt19937_64 random_;
};

}  // namespace finite_doubles
