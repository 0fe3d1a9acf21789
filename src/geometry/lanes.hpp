// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The rule's terms and the filter of exact_stages.hpp, lane by lane: the
// same operations on the same doubles in the same order, each lane rounded
// as the scalar code rounds it (no operation is fused, the files that
// include this being compiled as floating_point_conditions.hpp demands).
// A lane is a pair of segments, or one orientation of one pair.
//
// With GCC or Clang, where the CPU's baseline has vectors of doubles (SSE2
// on x86, AdvSIMD on aarch64, VSX on POWER), the lanes are the compilers'
// vectors; elsewhere, and with other compilers, there are no lanes here
// and the callers keep to the scalar code. Internal to each file, and each
// function always inlined, so that a wider vector is only ever worked on
// in a function compiled for the CPU that has it.
#pragma once

#include "geometry/floating_point_conditions.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include <segment-intersection/segment.hpp>

#include "geometry/exact_stages.hpp"

#if (defined(__GNUC__) || defined(__clang__)) &&  \
    (defined(__SSE2__) || defined(__aarch64__) || \
     (defined(__VSX__) && defined(__LITTLE_ENDIAN__)))
#define SEGMENT_INTERSECTION_LANES 1
#endif

#if defined(SEGMENT_INTERSECTION_LANES)

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace segment_intersection::lanes {

// Two and four doubles, and the masks their comparisons give (all ones or
// all zeros a lane). Four are for code compiled for AVX2 only.
using D2 = double __attribute__((vector_size(16)));
using D4 = double __attribute__((vector_size(32)));

template <typename D>
using Mask = decltype(D{} > D{});

template <typename D>
constexpr int kWidth = static_cast<int>(sizeof(D) / sizeof(double));

namespace {

template <typename D>
[[gnu::always_inline]] inline D magnitude(const D& v) {
  return reinterpret_cast<D>(reinterpret_cast<Mask<D>>(v) & INT64_C(0x7FFFFFFFFFFFFFFF));
}

// Lane i of a mask as bit i.
template <typename D>
[[gnu::always_inline]] inline unsigned bits_of(const Mask<D>& m) {
  unsigned bits = 0;
  for (int i = 0; i < kWidth<D>; ++i) {
    bits |= static_cast<unsigned>(m[i] & 1) << static_cast<unsigned>(i);
  }
  return bits;
}

#if defined(__SSE2__)
// One instruction on x86.
template <>
[[gnu::always_inline]] inline unsigned bits_of<D2>(const Mask<D2>& m) {
  return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(m)));
}
#endif

// The rule's terms of one orientation in each lane: the segment from
// (sx, sy) to (ex, ey), and the point (px, py).
template <typename D>
struct Terms {
  D dx1;
  D dy1;
  D dx2;
  D dy2;
  D a;
  D b;
};

template <typename D>
[[gnu::always_inline]] inline Terms<D> terms(const D& sx, const D& sy, const D& ex, const D& ey,
                                             const D& px, const D& py) {
  const D dx1 = ex - sx;
  const D dy1 = ey - sy;
  const D dx2 = px - sx;
  const D dy2 = py - sy;
  return {dx1, dy1, dx2, dy2, dx2 * dy1, dy2 * dx1};
}

// What a lane's orientation says, as masks: the rule's comparison of its
// cross terms (greater, less), and whether the filter decides a side that
// is not zero, and which.
template <typename D>
struct Sides {
  Mask<D> greater;
  Mask<D> less;
  Mask<D> filtered;  // the filter decides a strict side
  Mask<D> positive;  // that side is +1
};

// stages::filtered_side(), but for the exactly collinear case, which the
// lanes leave to the scalar code: in range, a strict side where
// |a - b| > C1 (|a| + |b|).
template <typename D>
[[gnu::always_inline]] inline Sides<D> sides(const Terms<D>& t) {
  const D terms = magnitude(t.a) + magnitude(t.b);
  const D difference = t.a - t.b;
  const D bound = stages::kSideBound * terms;
  const D differences = magnitude(t.dx1) + magnitude(t.dy1) + magnitude(t.dx2) + magnitude(t.dy2);
  const Mask<D> in_range = (differences <= stages::kLargestDifferences) &
                           (terms <= stages::kLargestTerms) & (terms >= stages::kSmallestTerms);
  const Mask<D> positive = difference > bound;
  const Mask<D> negative = -difference > bound;
  return {t.a > t.b, t.a < t.b, in_range & (positive | negative), positive};
}

// The four orientations of one pair, two to a vector of two: the endpoints
// of l2 against l1, then those of l1 against l2.
struct PairSides {
  unsigned greater;   // bit i: orientation i + 1's cross terms, a > b
  unsigned less;      // a < b
  unsigned filtered;  // the filter decides a strict side
  unsigned positive;  // and it is +1
};

[[gnu::always_inline]] inline PairSides pair_sides(const Segment& l1, const Segment& l2) {
  const Sides<D2> first =
      sides(terms(D2{l1.p1.x, l1.p1.x}, D2{l1.p1.y, l1.p1.y}, D2{l1.p2.x, l1.p2.x},
                  D2{l1.p2.y, l1.p2.y}, D2{l2.p1.x, l2.p2.x}, D2{l2.p1.y, l2.p2.y}));
  const Sides<D2> second =
      sides(terms(D2{l2.p1.x, l2.p1.x}, D2{l2.p1.y, l2.p1.y}, D2{l2.p2.x, l2.p2.x},
                  D2{l2.p2.y, l2.p2.y}, D2{l1.p1.x, l1.p2.x}, D2{l1.p1.y, l1.p2.y}));
  const auto both = [](const Mask<D2>& low, const Mask<D2>& high) {
    return bits_of<D2>(low) | (bits_of<D2>(high) << 2U);
  };
  return {both(first.greater, second.greater), both(first.less, second.less),
          both(first.filtered, second.filtered), both(first.positive, second.positive)};
}

}  // namespace
}  // namespace segment_intersection::lanes

#endif
