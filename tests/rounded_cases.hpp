// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Cases in rounded territory, coordinates near 2^52, where the rule as
// written (each product rounded to double on its own, the results compared
// exactly) answers otherwise than exact arithmetic, a fused multiply-add, a
// reordering of the endpoints or a shortcut would. The comment on each
// case says which of those it tells apart from the rule.
#pragma once

#include <array>
#include <cstdint>

#include "integer_points.hpp"
#include "orientation_values.hpp"
#include "pinned_cases.hpp"

namespace rounded_cases {

using integer_points::IntPoint;
using integer_points::IntSegment;

// 3 * 2^51: coordinates near it have 53 significant bits, and products of
// two of them 106.
constexpr std::int64_t kBig = std::int64_t{3} << 51;
constexpr std::int64_t kFar = std::int64_t{1} << 40;
constexpr IntPoint kOrigin{0, 0};

using namespace orientation_values;

// Each case takes one comparison of the rule to a side where rounding
// decides it. `rule` and `exact` are the answers of the rule and of exact
// arithmetic, both confirmed by the model; the code must give the rule's,
// and agree with the model with the segment reversed as well.
using OrientationCase = pinned_cases::Orientation<IntPoint>;

// A point 1.5 * 2^50 out along the segment from the origin to
// (kBig + 1, kBig + 2), where the cross terms are products of about 2^103.
constexpr IntPoint kNearlyOn{kBig / 2 - 2, kBig / 2 - 2};

constexpr std::array<OrientationCase, 5> kOrientationCases{{
    // The cross terms differ exactly but round to one double, so the point
    // is collinear, and on the segment. Catches an exact or "more accurate"
    // cross product, and a >= or <= in place of > or <.
    {"cross terms equal once rounded", kOrigin, {kBig + 1, kBig + 2}, kNearlyOn, kOn, kRight},
    // One unit to either side, the rounded cross terms part: the two sides
    // of the comparison, next to the tie. Catches swapped sides.
    {"cross terms one step apart, right",
     kOrigin,
     {kBig + 1, kBig + 2},
     {kNearlyOn.x + 1, kNearlyOn.y},
     kRight,
     kRight},
    {"cross terms one step apart, left",
     kOrigin,
     {kBig + 1, kBig + 2},
     {kNearlyOn.x - 1, kNearlyOn.y},
     kLeft,
     kLeft},
    // The point is beyond the end, yet its squared distance and the
    // squared length are equal once each square and each sum is rounded.
    // Catches exact squared lengths, a fused multiply-add in either sum,
    // and lengths compared through std::hypot.
    {"squared sums equal once rounded",
     kOrigin,
     {kBig + 1, kBig + 3},
     {kBig + 2, kBig + 4},
     kOn,
     kBeyond},
    // The rounded squared sums differ by one step, but their square roots
    // round to one double. Catches lengths compared through std::sqrt or
    // std::hypot.
    {"squared sums one step apart",
     kOrigin,
     {kBig + 605253, kBig + 800012},
     {kBig + 605254, kBig + 800013},
     kBeyond,
     kBeyond},
}};

// Pairs whose verdict rounding decides, on each path of the check. `rule`
// is the verdict of the rule, `exact` that of exact geometry, and
// `boxes_overlap` whether the bounding boxes meet; all three are confirmed
// by the model. The code must give the rule's verdict, and the model's in
// every order of the segments and of their endpoints.
struct PairCase {
  pinned_cases::Pair<IntSegment> pair;
  bool boxes_overlap;
};

constexpr std::array<PairCase, 5> kPairCases{{
    // l2 starts at a point that rounds onto l1 and runs off to the right of
    // it. Seen from l1's end, the rounding differs and the point is off the
    // line, so with l1 reversed there is no intersection. Catches endpoints
    // put in some order before the test.
    {{"a start rounded onto the other segment",
      {kOrigin, {kBig + 1, kBig + 2}},
      {kNearlyOn, {kNearlyOn.x + (std::int64_t{1} << 50), kNearlyOn.y - (std::int64_t{1} << 50)}},
      true,
      false},
     true},
    // l2 starts beyond l1's end, where the squared sums round to equal so
    // that its start counts as on l1, and its line passes through l1's end.
    // The boxes are apart. Catches a bounding-box test before the rule.
    {{"boxes apart, a start counted as on",
      {kOrigin, {kBig + 1, kBig + 3}},
      {{kBig + 2, kBig + 4}, {kBig + 2 + kFar, kBig + 4 + kFar}},
      true,
      false},
     false},
    // l2 crosses l1 near its end; its start, just off the line, rounds
    // onto the line beyond l1's end, and its end is on the far side. The
    // rule finds the start beyond the end and l2's end to the same side.
    // Catches exact predicates.
    {{"a crossing that rounding moves beyond the end",
      {kOrigin, {kBig, kBig + 1}},
      {{kBig + 1, kBig + 3}, {kBig + 1 - kFar, kBig + 3 - kFar - 1000}},
      false,
      true},
     true},
    // The zero-length path: a point that rounds onto the segment seen from
    // its start, but not seen from its end. Catches a point tested against
    // the segment reversed.
    {{"a point rounded onto the segment",
      {kNearlyOn, kNearlyOn},
      {kOrigin, {kBig + 1, kBig + 2}},
      true,
      false},
     true},
    // A point beyond the end whose squared sums round to equal: on the
    // segment for the rule, outside its box. Catches a bounding-box test on
    // the zero-length path.
    {{"a point outside the box counted as on",
      {{kBig + 2, kBig + 4}, {kBig + 2, kBig + 4}},
      {kOrigin, {kBig + 1, kBig + 3}},
      true,
      false},
     false},
}};

}  // namespace rounded_cases
