// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Cases at the bounds of the checked answers: where the rule's side is
// wrong by as much as rounding allows, just above the bound where it is
// certain, and on the collinear paths. `rule` is the rule's answer,
// confirmed by the solver's model of it; `exact` exact geometry's,
// confirmed in rational arithmetic; `certain` what checked_orientation()
// must say, on every platform. Last, cases in other rounding modes.
#pragma once

#include <array>

#include <segment-intersection/segment.hpp>

#include "orientation_values.hpp"
#include "pinned_cases.hpp"

namespace certificate_cases {

using segment_intersection::Point;
using segment_intersection::Segment;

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

constexpr std::array<OrientationCase, 13> kOrientationCases{{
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
    // |a - b| as doubles compute it is 1.0000012 times the bound: certain.
    {{"the side just above the bound",
      {0x1.77cac3d007600p-3, 0x1.b82056ac6157cp+0},
      {0x1.f69b3100bb8c0p-3, 0x1.c70b2d429d51cp+0},
      {0x1.0bfb51a0a02e9p-2, 0x1.caf7af3651864p+0},
      kRight,
      kRight},
     true},
    // And 0.9999988 times the bound: not certain, though the side is right.
    {{"the side just below the bound",
      {0x1.6aa459fbf31c0p-1, -0x1.7caeeff8ffc62p+0},
      {-0x1.fd9287c208b9ep+0, -0x1.4ca518bb3dbe0p-4},
      {0x1.4d11e9e996411p+0, -0x1.cbbb19835ef5cp+0},
      kLeft,
      kLeft},
     false},
    // Equal cross terms that are not zero: the point may be off the line.
    {{"cross terms equal once rounded, not zero",
      {0, 0},
      {0x1.8p52 + 1, 0x1.8p52 + 2},
      {0x1.8p51 - 2, 0x1.8p51 - 2},
      kOn,
      kRight},
     false},
    // On an axis, the place along the line is found by comparing
    // coordinates: certain when the rule's squares agree with it.
    {{"one step beyond the end of an axis",
      {0, 0},
      {1, 0},
      {0x1.0000000000001p0, 0},
      kBeyond,
      kBeyond},
     true},
    // Both differences from the start round to 2^53, so the rule puts the
    // point on the segment, one unit beyond its end.
    {{"a point beyond the end that the rule puts on it",
      {-1, 0},
      {0x1.fffffffffffffp52, 0},
      {0x1p53, 0},
      kOn,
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
    // One component product is negative, the other zero, and the squared
    // distance equals the squared length.
    {{"behind the start as far as the end is beyond it", {0, 0}, {1, 0}, {-1, 0}, kBehind, kBehind},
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

// Answers that a bound derived for rounding to nearest, or a range that let
// a difference overflow unseen, would call certain and wrong, under the
// rounding mode named; `exact` is exact geometry's side, confirmed in
// rational arithmetic.
enum class Rounding { kUpward, kDownward, kTowardZero };

struct RoundingModeCase {
  const char* name;
  Rounding mode;
  Point start;
  Point end;
  Point point;
  int exact;
};

constexpr std::array<RoundingModeCase, 3> kRoundingModeCases{{
    {"called right upward, left in fact",
     Rounding::kUpward,
     {-0x1.fece0984f5306p-300, 0x1.255b6e34cffap-305},
     {-0x1.2fab62fc78d9p-294, 0x1.0de2cd11b9f97p-296},
     {0x1.17b9ba8a3d5aap-295, -0x1.0c2ac3ec6ac16p-297},
     kLeft},
    {"called left downward, right in fact",
     Rounding::kDownward,
     {-0x1.080ec77a2bdf1p+343, 0x1.0a834c85e060ap+338},
     {-0x1.22e650cbf855fp+349, 0x1.7489ebb5d31dap+345},
     {0x1.1cb5f81f1b4eap+350, -0x1.716a61d0417c6p+346},
     kRight},
    // Toward zero, the difference of the ends, 2^1025 less a little, comes
    // out as the largest double, half as large: the rule's cross term b is
    // halved, and the side turns.
    {"a difference held at the largest double",
     Rounding::kTowardZero,
     {-0x1.fffffffffffffp+1023, 0},
     {0x1.fffffffffffffp+1023, 0x1.8p-76},
     {-0x1.fffffdfffffffp+1023, 0x1p-100},
     kLeft},
}};

}  // namespace certificate_cases
