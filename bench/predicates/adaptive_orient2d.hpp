// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// A peer for the benchmark: the adaptive orientation test of Shewchuk's
// "Adaptive Precision Floating-Point Arithmetic and Fast Robust Geometric
// Predicates" (1997), written here from the paper, and the textbook's
// intersection verdict on it. Exact for doubles whose products neither
// overflow nor underflow, in the rounding to nearest the paper assumes;
// outside that it can be wrong, which the benchmark counts.
#pragma once

#include <cmath>

#include <segment-intersection/segment.hpp>

namespace adaptive_orient2d {

using segment_intersection::Point;
using segment_intersection::Segment;

constexpr double kEpsilon = 0x1p-53;
constexpr double kSplitter = 0x1p27 + 1;
constexpr double kResultBound = (3 + 8 * kEpsilon) * kEpsilon;
constexpr double kBoundA = (3 + 16 * kEpsilon) * kEpsilon;
constexpr double kBoundB = (2 + 12 * kEpsilon) * kEpsilon;
constexpr double kBoundC = (9 + 64 * kEpsilon) * kEpsilon * kEpsilon;

// x + y == a + b exactly, x the rounded sum; |a| >= |b| for the fast form.
inline void fast_two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  y = b - (x - a);
}

inline void two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  const double b_virtual = x - a;
  const double a_virtual = x - b_virtual;
  y = (a - a_virtual) + (b - b_virtual);
}

// The roundoff of x = a - b.
inline double two_diff_tail(double a, double b, double x) {
  const double b_virtual = a - x;
  const double a_virtual = x + b_virtual;
  return (a - a_virtual) + (b_virtual - b);
}

inline void two_diff(double a, double b, double& x, double& y) {
  x = a - b;
  y = two_diff_tail(a, b, x);
}

// a = high + low, each half of a's significand (Dekker).
inline void split(double a, double& high, double& low) {
  const double c = kSplitter * a;
  high = c - (c - a);
  low = a - high;
}

inline void two_product(double a, double b, double& x, double& y) {
  x = a * b;
  double a_high = 0;
  double a_low = 0;
  double b_high = 0;
  double b_low = 0;
  split(a, a_high, a_low);
  split(b, b_high, b_low);
  const double error1 = x - a_high * b_high;
  const double error2 = error1 - a_low * b_high;
  const double error3 = error2 - a_high * b_low;
  y = a_low * b_low - error3;
}

// (a1 + a0) - (b1 + b0) as an expansion of four, smallest first.
inline void two_two_diff(double a1, double a0, double b1, double b0, double x[4]) {
  double i = 0;
  double j = 0;
  double zero = 0;
  two_diff(a0, b0, i, x[0]);
  two_sum(a1, i, j, zero);
  two_diff(zero, b1, i, x[1]);
  two_sum(j, i, x[3], x[2]);
}

// h = e + f, expansions smallest first, zeros left out; its length.
inline int sum_expansions(int e_length, const double* e, int f_length, const double* f, double* h) {
  int ei = 0;
  int fi = 0;
  double e_now = e[0];
  double f_now = f[0];
  const auto next_e = [&] { e_now = ++ei < e_length ? e[ei] : 0; };
  const auto next_f = [&] { f_now = ++fi < f_length ? f[fi] : 0; };
  double q = 0;
  if ((f_now > e_now) == (f_now > -e_now)) {
    q = e_now;
    next_e();
  } else {
    q = f_now;
    next_f();
  }
  int hi = 0;
  double q_new = 0;
  double hh = 0;
  if (ei < e_length && fi < f_length) {
    if ((f_now > e_now) == (f_now > -e_now)) {
      fast_two_sum(e_now, q, q_new, hh);
      next_e();
    } else {
      fast_two_sum(f_now, q, q_new, hh);
      next_f();
    }
    q = q_new;
    if (hh != 0) {
      h[hi++] = hh;
    }
    while (ei < e_length && fi < f_length) {
      if ((f_now > e_now) == (f_now > -e_now)) {
        two_sum(q, e_now, q_new, hh);
        next_e();
      } else {
        two_sum(q, f_now, q_new, hh);
        next_f();
      }
      q = q_new;
      if (hh != 0) {
        h[hi++] = hh;
      }
    }
  }
  while (ei < e_length) {
    two_sum(q, e_now, q_new, hh);
    next_e();
    q = q_new;
    if (hh != 0) {
      h[hi++] = hh;
    }
  }
  while (fi < f_length) {
    two_sum(q, f_now, q_new, hh);
    next_f();
    q = q_new;
    if (hh != 0) {
      h[hi++] = hh;
    }
  }
  if (q != 0 || hi == 0) {
    h[hi++] = q;
  }
  return hi;
}

inline double orient2d_adapt(const Point& a, const Point& b, const Point& c, double sum) {
  const double acx = a.x - c.x;
  const double bcx = b.x - c.x;
  const double acy = a.y - c.y;
  const double bcy = b.y - c.y;
  double left = 0;
  double left_tail = 0;
  double right = 0;
  double right_tail = 0;
  two_product(acx, bcy, left, left_tail);
  two_product(acy, bcx, right, right_tail);
  double bb[4];
  two_two_diff(left, left_tail, right, right_tail, bb);
  double det = bb[0] + bb[1] + bb[2] + bb[3];
  double bound = kBoundB * sum;
  if (det >= bound || -det >= bound) {
    return det;
  }
  const double acx_tail = two_diff_tail(a.x, c.x, acx);
  const double bcx_tail = two_diff_tail(b.x, c.x, bcx);
  const double acy_tail = two_diff_tail(a.y, c.y, acy);
  const double bcy_tail = two_diff_tail(b.y, c.y, bcy);
  if (acx_tail == 0 && acy_tail == 0 && bcx_tail == 0 && bcy_tail == 0) {
    return det;
  }
  bound = kBoundC * sum + kResultBound * std::fabs(det);
  det += (acx * bcy_tail + bcy * acx_tail) - (acy * bcx_tail + bcx * acy_tail);
  if (det >= bound || -det >= bound) {
    return det;
  }
  double s1 = 0;
  double s0 = 0;
  double t1 = 0;
  double t0 = 0;
  double u[4];
  double c1[8];
  double c2[12];
  double d[16];
  two_product(acx_tail, bcy, s1, s0);
  two_product(acy_tail, bcx, t1, t0);
  two_two_diff(s1, s0, t1, t0, u);
  const int c1_length = sum_expansions(4, bb, 4, u, c1);
  two_product(acx, bcy_tail, s1, s0);
  two_product(acy, bcx_tail, t1, t0);
  two_two_diff(s1, s0, t1, t0, u);
  const int c2_length = sum_expansions(c1_length, c1, 4, u, c2);
  two_product(acx_tail, bcy_tail, s1, s0);
  two_product(acy_tail, bcx_tail, t1, t0);
  two_two_diff(s1, s0, t1, t0, u);
  const int d_length = sum_expansions(c2_length, c2, 4, u, d);
  return d[d_length - 1];
}

// Positive where a, b, c turn counterclockwise, negative clockwise, zero
// on one line.
inline double orient2d(const Point& a, const Point& b, const Point& c) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  double sum = 0;
  if (left > 0) {
    if (right <= 0) {
      return det;
    }
    sum = left + right;
  } else if (left < 0) {
    if (right >= 0) {
      return det;
    }
    sum = -left - right;
  } else {
    return det;
  }
  const double bound = kBoundA * sum;
  if (det >= bound || -det >= bound) {
    return det;
  }
  return orient2d_adapt(a, b, c, sum);
}

inline int side(const Point& a, const Point& b, const Point& c) {
  const double det = orient2d(a, b, c);
  return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

inline bool within(double a, double b, double v) {
  return (a <= v && v <= b) || (b <= v && v <= a);
}

// The textbook's verdict: each segment's endpoints not strictly on one
// side of the other's line; four points on one line meet where their
// intervals do; a segment of zero length is its point.
inline bool segments_intersect(const Segment& l1, const Segment& l2) {
  const bool l1_point = l1.p1.x == l1.p2.x && l1.p1.y == l1.p2.y;
  const bool l2_point = l2.p1.x == l2.p2.x && l2.p1.y == l2.p2.y;
  if (l1_point && l2_point) {
    return l1.p1.x == l2.p1.x && l1.p1.y == l2.p1.y;
  }
  if (l1_point || l2_point) {
    const Point& p = l1_point ? l1.p1 : l2.p1;
    const Segment& s = l1_point ? l2 : l1;
    return side(s.p1, s.p2, p) == 0 && within(s.p1.x, s.p2.x, p.x) && within(s.p1.y, s.p2.y, p.y);
  }
  const int d1 = side(l1.p1, l1.p2, l2.p1);
  const int d2 = side(l1.p1, l1.p2, l2.p2);
  if (d1 * d2 > 0) {
    return false;
  }
  const int d3 = side(l2.p1, l2.p2, l1.p1);
  const int d4 = side(l2.p1, l2.p2, l1.p2);
  if (d3 * d4 > 0) {
    return false;
  }
  if (d1 == 0 && d2 == 0) {
    const auto overlap = [](double a1, double a2, double b1, double b2) {
      return std::fmin(a1, a2) <= std::fmax(b1, b2) && std::fmin(b1, b2) <= std::fmax(a1, a2);
    };
    return overlap(l1.p1.x, l1.p2.x, l2.p1.x, l2.p2.x) &&
           overlap(l1.p1.y, l1.p2.y, l2.p1.y, l2.p2.y);
  }
  return true;
}

}  // namespace adaptive_orient2d
