// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <cfloat>
#include <limits>

#include "geometry/segment.hpp"

// Every product below is rounded to double on its own and every comparison
// is exact; the answers depend on it wherever the products are inexact. So
// no multiply-add may be fused here. GCC is told so by -ffp-contract=off
// alone (it ignores these pragmas); Clang and MSVC also by the file itself.
#if defined(_MSC_VER) && !defined(__clang__)
#pragma fp_contract(off)
#elif defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "orientation() needs double to be IEEE 754 binary64");
#if defined(FLT_EVAL_METHOD)
static_assert(FLT_EVAL_METHOD == 0,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision (for 32-bit x86 with GCC or Clang: -msse2 -mfpmath=sse)");
#endif
#if defined(_M_IX86_FP)
static_assert(_M_IX86_FP >= 2,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision (for 32-bit x86 with MSVC: /arch:SSE2)");
#endif
#if defined(__FAST_MATH__)
static_assert(false,
              "orientation() must not be compiled with -ffast-math: it fuses and "
              "reorders the arithmetic whose rounding decides the answers");
#endif
// Differences of finite coordinates can overflow to infinity, and a product
// of infinity and zero is NaN. The comparisons below are written so that a
// NaN fails them, which keeps endpoints on their own segment; a compiler
// told that no NaN or infinity occurs may rewrite them into forms that it
// passes.
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
static_assert(false,
              "orientation() must not be compiled with -ffinite-math-only: differences of "
              "finite coordinates can overflow to infinity, and its comparisons must see "
              "the NaN that an infinity times zero gives");
#endif

namespace geometry {

namespace {

// Where a point collinear with the segment lies along it: -1 behind the
// start, 0 on the closed segment, +1 beyond the end. (dx1, dy1) is the
// segment's direction, (dx2, dy2) the point seen from the start.
int position_along_line(double dx1, double dy1, double dx2, double dy2) {
  // A component product below zero means the point is behind the start; a
  // zero product says nothing, which is why both components are asked.
  if (dx2 * dx1 < 0 || dy2 * dy1 < 0) {
    return -1;
  }
  const double squared_length = dx1 * dx1 + dy1 * dy1;
  const double squared_distance = dx2 * dx2 + dy2 * dy2;
  if (squared_length < squared_distance) {
    return +1;
  }
  return 0;
}

}  // namespace

int orientation(const Point& start, const Point& end, const Point& point) {
  const double dx1 = end.x - start.x;
  const double dy1 = end.y - start.y;
  const double dx2 = point.x - start.x;
  const double dy2 = point.y - start.y;

  // The cross terms are compared, not subtracted: no a * b - c is left for
  // a compiler to fuse into one multiply-add.
  const double a = dx2 * dy1;
  const double b = dy2 * dx1;
  if (a > b) {
    return +1;
  }
  if (a < b) {
    return -1;
  }
  return position_along_line(dx1, dy1, dx2, dy2);
}

}  // namespace geometry
