// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// How a pair's verdict is made of orientations: the one definition from
// which the rule's verdict, the checked one and the exact one are made,
// each with its own orientation. Internal to each file that includes it.
#pragma once

#include <array>

#include <segment-intersection/segment.hpp>

#include "geometry/points.hpp"

namespace segment_intersection::verdict {
namespace {

// An orientation that is always what it claims to be, as the rule's is the
// rule's and the exact one exact geometry's: its certainty is a constant,
// which the compiler drops from the verdict.
struct Sure {
  int value;
  static constexpr bool certain = true;
};

// The straddle rule for two segments of positive length: each side passes
// when the other segment's endpoints are not both strictly on one side of
// it (nor both behind it, nor both beyond it, when all four are
// collinear). `s1` and `s2` are the first side's orientations, and
// `second_side()` gives the second's, asked only when the first passes.
template <typename Answer, typename SecondSide>
constexpr CheckedIntersection straddle(const Answer& s1, const Answer& s2,
                                       const SecondSide& second_side) {
  if (s1.value * s2.value > 0) {
    return {false, s1.certain && s2.certain};
  }
  const auto s34 = second_side();
  return {s34.first.value * s34.second.value <= 0,
          s1.certain && s2.certain && s34.first.certain && s34.second.certain};
}

// Two answers, as second_side() gives them.
template <typename Answer>
struct Two {
  Answer first;
  Answer second;
};

// Whether the closed segments meet, and whether that is certain, from
// `orient(start, end, point)`, which answers as orientation() does with a
// `value` and a `certain`, and `points_certain(p, q)`, whether comparing two
// points decides exactly. The orientations are asked lazily: two when the
// first segment's side already fails, four otherwise.
//
// The straddle rule cannot see a segment of zero length: against it every
// other point orients +1, so a point lying inside the other segment would
// be missed. Such a segment is its point, and is tested as a point.
template <typename Orient, typename PointsCertain>
inline CheckedIntersection of(const Segment& l1, const Segment& l2, const Orient& orient,
                              const PointsCertain& points_certain) {
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  if (l1_is_point && l2_is_point) {
    return {same_point(l1.p1, l2.p1), points_certain(l1.p1, l2.p1)};
  }
  if (l1_is_point || l2_is_point) {
    const Point& point = l1_is_point ? l1.p1 : l2.p1;
    const Segment& segment = l1_is_point ? l2 : l1;
    const auto on = orient(segment.p1, segment.p2, point);
    return {on.value == 0, on.certain};
  }
  const auto s1 = orient(l1.p1, l1.p2, l2.p1);
  const auto s2 = orient(l1.p1, l1.p2, l2.p2);
  return straddle(s1, s2, [&] {
    using Answer = decltype(s1);
    return Two<Answer>{orient(l2.p1, l2.p2, l1.p1), orient(l2.p1, l2.p2, l1.p2)};
  });
}

// The verdict of orientations that are sure, as the rule's and the exact
// ones are.
template <typename Orient>
inline bool of_sure(const Segment& l1, const Segment& l2, const Orient& orient) {
  return of(
             l1, l2,
             [&](const Point& start, const Point& end, const Point& point) {
               return Sure{orient(start, end, point)};
             },
             [](const Point&, const Point&) { return true; })
      .value;
}

// The verdict of two segments of positive length whose four orientations
// are strict sides, -1 or +1, by the straddle rule: entry i for the sides
// whose bit k of i is set being +1, bit 0 the first orientation (l2's first
// endpoint against l1), bit 1 the second, bit 2 l1's first endpoint against
// l2, bit 3 its second.
constexpr std::array<bool, 16> strict_sides_verdicts() {
  std::array<bool, 16> verdicts{};
  for (unsigned i = 0; i < verdicts.size(); ++i) {
    const auto side = [i](unsigned k) { return Sure{((i >> k) & 1U) != 0 ? +1 : -1}; };
    verdicts[i] = straddle(side(0), side(1), [&] { return Two<Sure>{side(2), side(3)}; }).value;
  }
  return verdicts;
}

constexpr std::array<bool, 16> kStrictSidesVerdicts = strict_sides_verdicts();

}  // namespace
}  // namespace segment_intersection::verdict
