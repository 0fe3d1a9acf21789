// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Cases at the bounds of the checked answers: where the rule's side is
// wrong by as much as rounding allows, just above the bound where it is
// certain, and on the collinear paths. `rule` is the rule's answer,
// confirmed by the solver's model of it; `exact` exact geometry's,
// confirmed in rational arithmetic; `certain` what checked_orientation()
// must say, on every platform.
#pragma once

#include <array>

#include "geometry/segment.hpp"
#include "orientation_values.hpp"
#include "pinned_cases.hpp"

namespace certificate_cases {

using geometry::Point;
using geometry::Segment;

using namespace orientation_values;

struct OrientationCase {
  pinned_cases::Orientation<Point> triple;
  bool certain;
};

// Each difference from the start is a tie, rounded up for the odd
// significands and down for the even ones, and the two products round
// apart: the computed cross terms differ by 2.98u of their sum (u = 2^-53),
// the other way round from the exact ones, which differ by 2^-104.
constexpr Point kTieStart{-0x1p-53, -0x1p-53};
constexpr Point kTieEnd{0x1.00e00096p+0, 0x1.00e0009600001p+0};
constexpr Point kTiePoint{0x1.00e00095fffffp+0, 0x1.00e00096p+0};

constexpr Point swapped(const Point& p) { return {p.y, p.x}; }
constexpr Point scaled(const Point& p, double factor) { return {p.x * factor, p.y * factor}; }

constexpr std::array<OrientationCase, 10> kOrientationCases{{
    // A bound below 2.98u would call these certain.
    {{"the side wrong at 2.98u", kTieStart, kTieEnd, kTiePoint, kRight, kLeft}, false},
    {{"the side wrong at 2.98u, x and y swapped", swapped(kTieStart), swapped(kTieEnd),
      swapped(kTiePoint), kLeft, kRight},
     false},
    {{"the side wrong at 2.98u, 2^400 times as large", scaled(kTieStart, 0x1p400),
      scaled(kTieEnd, 0x1p400), scaled(kTiePoint, 0x1p400), kRight, kLeft},
     false},
    {{"the side wrong at 2.98u, 2^-250 times as large", scaled(kTieStart, 0x1p-250),
      scaled(kTieEnd, 0x1p-250), scaled(kTiePoint, 0x1p-250), kRight, kLeft},
     false},
    // |a - b| is 1.0000007 times the bound.
    {{"the side just above the bound",
      {-0x1.901578744e678p+0, -0x1.57214661e66f8p+0},
      {-0x1.cf7c63e60267p-2, 0x1.1946fac2ce5cp-3},
      {-0x1.c5aea227b6931p-1, -0x1.c22b0b81c8bf6p-2},
      kLeft,
      kLeft},
     true},
    // Equal cross terms that are not zero: the point may be off the line.
    {{"cross terms equal once rounded, not zero",
      {0, 0},
      {0x1.8p52 + 1, 0x1.8p52 + 2},
      {0x1.8p51 - 2, 0x1.8p51 - 2},
      kOn,
      kRight},
     false},
    // The squared distance is one step above the squared length, within
    // the length bound.
    {{"one step beyond the end of an axis",
      {0, 0},
      {1, 0},
      {0x1.0000000000001p0, 0},
      kBeyond,
      kBeyond},
     false},
    {{"the end itself, whatever the products", {0.1, 0.3}, {0.7, 0.9}, {0.7, 0.9}, kOn, kOn}, true},
    {{"one step behind the start of an axis",
      {1, 0},
      {2, 0},
      {0x1.fffffffffffffp-1, 0},
      kBehind,
      kBehind},
     true},
    {{"far beyond the end of an axis", {0, 0}, {1, 0}, {3, 0}, kBeyond, kBeyond}, true},
}};

struct PairCase {
  pinned_cases::Pair<Segment> pair;
  bool certain;
};

constexpr std::array<PairCase, 2> kPairCases{{
    // The verdict takes the uncertainty of the orientation it used.
    {{"a point whose side is wrong at 2.98u",
      {kTieStart, kTieEnd},
      {kTiePoint, kTiePoint},
      false,
      false},
     false},
    {{"far apart, every orientation certain", {{0, 0}, {1, 1}}, {{3, 0}, {4, 1}}, false, false},
     true},
}};

}  // namespace certificate_cases
