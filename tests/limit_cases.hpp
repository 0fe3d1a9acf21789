// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Cases where the squares and the cross terms reach the limits of the
// doubles: products that overflow to infinity, and products that fall among
// the subnormals, where they keep fewer digits, or below them, where they
// round to zero. There the rule answers otherwise than exact geometry, and
// otherwise than arithmetic that is wider, scaled or reordered would.
//
// `rule` is the answer of the rule as written, confirmed by the solver's
// IEEE 754 model of it; `exact` is exact geometry's, confirmed in rational
// arithmetic. The code must give the rule's answer on every platform.
#pragma once

#include <array>

#include <segment-intersection/segment.hpp>

#include "orientation_values.hpp"
#include "pinned_cases.hpp"

namespace limit_cases {

using segment_intersection::Point;
using segment_intersection::Segment;

using namespace orientation_values;

using OrientationCase = pinned_cases::Orientation<Point>;

constexpr Point kOrigin{0, 0};

// On the diagonal: every difference and every product is exact, but the
// squared sums are 2.25 * 2^1024 and more, and overflow.
constexpr Point kDiagonalEnd{0x1.8p511, 0x1.8p511};
constexpr Point kDiagonalBeyond{0x1.cp511, 0x1.cp511};

constexpr std::array<OrientationCase, 10> kOrientationCases{{
    // Both squared sums are infinite, and infinity is not below infinity.
    {"squared sums overflow, a point beyond the end counted as on", kOrigin, kDiagonalEnd,
     kDiagonalBeyond, kOn, kBeyond},
    // The same points, the segment reversed: the differences are smaller,
    // and the behind test sees the point where it is.
    {"the same seen from the far end, behind", kDiagonalEnd, kOrigin, kDiagonalBeyond, kBehind,
     kBehind},
    {"one square overflows on each side, beyond counted as on",
     kOrigin,
     {0x1.8p512, 0},
     {0x1.cp512, 0},
     kOn,
     kBeyond},
    // The largest finite square against the first that overflows.
    {"a finite squared length below an infinite distance",
     kOrigin,
     {0x1.fffffffffffffp511, 0},
     {0x1p512, 0},
     kBeyond,
     kBeyond},
    // Both cross terms overflow to infinity, so the point counts as
    // collinear, and the infinite squares put it on the segment.
    {"cross terms overflow, a point off the line counted as on",
     kOrigin,
     {0x1.8p512, 0x1.cp512},
     {0x1.8p512, 0x1.8p512},
     kOn,
     kRight},
    // 2^-538 squared is a quarter of the smallest subnormal: zero.
    {"a square below the subnormals, a point counted as on a zero-length segment",
     kOrigin,
     kOrigin,
     {0x1p-538, 0},
     kOn,
     kBeyond},
    // 2^-537 squared is the smallest subnormal.
    {"the smallest square, a point beyond a zero-length segment",
     kOrigin,
     kOrigin,
     {0x1p-537, 0},
     kBeyond,
     kBeyond},
    // 1.5 * 2^-538 squared is 0.5625 * 2^-1074, which rounds up to it.
    {"a square that rounds up to the smallest subnormal",
     kOrigin,
     kOrigin,
     {0x1.8p-538, 0},
     kBeyond,
     kBeyond},
    // Squares near 2^-1040 are subnormal, with 34 significant bits: the
    // point 2^-40 of the length beyond the end squares to the same value.
    {"subnormal squares round alike, a point beyond the end counted as on",
     kOrigin,
     {0x1p-520, 0},
     {0x1.0000000001p-520, 0},
     kOn,
     kBeyond},
    // The cross term 2^-1080 rounds to zero, like the other.
    {"a cross term below the subnormals, a point off the line counted as on",
     kOrigin,
     {0x1p-540, 0},
     {0, 0x1p-540},
     kOn,
     kLeft},
}};

using PairCase = pinned_cases::Pair<Segment>;

constexpr std::array<PairCase, 3> kPairCases{{
    // The zero-length path with the first orientation case: on the segment
    // for the rule, and not with the segment reversed.
    {"a point beyond the end, on the segment once the squares overflow",
     {kDiagonalBeyond, kDiagonalBeyond},
     {kOrigin, kDiagonalEnd},
     true,
     false},
    {"the same point, the segment reversed",
     {kDiagonalBeyond, kDiagonalBeyond},
     {kDiagonalEnd, kOrigin},
     false,
     false},
    // Both squares below the subnormals: the point is 2^536 times as far
    // from the start as the end is.
    {"a point beyond a tiny segment, both squares zero",
     {{0x1p-538, 0}, {0x1p-538, 0}},
     {kOrigin, {0x1p-1074, 0}},
     true,
     false},
}};

}  // namespace limit_cases
