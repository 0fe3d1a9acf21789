// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What two closed segments have in common, worked out in rational
// arithmetic (GMP), the crossing point's coordinates rounded to the
// nearest double by MPFR: the answers intersection() must give, found
// another way, by parameters along the segments.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

namespace exact_intersection {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

struct Rational {
  mpq_class x;
  mpq_class y;
};

inline Rational exact(const Point& p) { return {mpq_class(p.x), mpq_class(p.y)}; }

inline mpq_class cross(const Rational& a, const Rational& b) { return a.x * b.y - a.y * b.x; }

inline mpq_class dot(const Rational& a, const Rational& b) { return a.x * b.x + a.y * b.y; }

inline Rational minus(const Rational& a, const Rational& b) { return {a.x - b.x, a.y - b.y}; }

inline bool same(const Rational& a, const Rational& b) { return a.x == b.x && a.y == b.y; }

// Whether p lies on the closed segment from a to b: on its line, with a
// parameter from 0 to 1 along it; a segment of zero length is its point.
inline bool on(const Rational& a, const Rational& b, const Rational& p) {
  if (same(a, b)) {
    return same(a, p);
  }
  const Rational d = minus(b, a);
  const Rational v = minus(p, a);
  if (cross(v, d) != 0) {
    return false;
  }
  const mpq_class along = dot(v, d);
  return along >= 0 && along <= dot(d, d);
}

// The double nearest q, the even one of two equally near, subnormals
// included.
inline double nearest(const mpq_class& q) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t r;
  mpfr_init2(r, 53);
  int inexact = mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
  inexact = mpfr_subnormalize(r, inexact, MPFR_RNDN);
  static_cast<void>(inexact);
  const double value = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return value;
}

// The exact crossing point of the lines through the segments, which are
// not parallel.
inline Rational crossing(const Segment& l1, const Segment& l2) {
  const Rational p = exact(l1.p1);
  const Rational d = minus(exact(l1.p2), p);
  const Rational e = minus(exact(l2.p2), exact(l2.p1));
  const mpq_class t = cross(minus(exact(l2.p1), p), e) / cross(d, e);
  return {p.x + t * d.x, p.y + t * d.y};
}

// How each endpoint of a pair lies against the other segment's line:
// the sign of the cross product.
inline int side(const Rational& a, const Rational& b, const Rational& p) {
  return sgn(cross(minus(p, a), minus(b, a)));
}

// The answer, with the exact crossing point for a crossing.
struct Answer {
  Intersection expected;
  std::optional<Rational> crossing;
};

inline Answer of(const Segment& l1, const Segment& l2) {
  const Answer nothing{{IntersectionKind::none, 0, {0, 0}, {0, 0}}, std::nullopt};
  for (const double v : {l1.p1.x, l1.p1.y, l1.p2.x, l1.p2.y, l2.p1.x, l2.p1.y, l2.p2.x, l2.p2.y}) {
    if (!std::isfinite(v)) {
      return nothing;
    }
  }
  const Rational a = exact(l1.p1);
  const Rational b = exact(l1.p2);
  const Rational c = exact(l2.p1);
  const Rational d = exact(l2.p2);
  const std::vector<const Point*> given{&l1.p1, &l1.p2, &l2.p1, &l2.p2};
  const std::vector<Rational> points{a, b, c, d};
  const std::vector<bool> lies_on{on(c, d, a), on(c, d, b), on(a, b, c), on(a, b, d)};
  std::uint8_t endpoints = 0;
  std::vector<std::size_t> distinct;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!lies_on[i]) {
      continue;
    }
    endpoints = static_cast<std::uint8_t>(endpoints | (1U << i));
    bool seen = false;
    for (const std::size_t k : distinct) {
      seen = seen || same(points[k], points[i]);
    }
    if (!seen) {
      distinct.push_back(i);
    }
  }
  if (distinct.size() == 1) {
    const Point& p = *given[distinct[0]];
    return {{IntersectionKind::touch, endpoints, p, p}, std::nullopt};
  }
  if (distinct.size() == 2) {
    // Ordered by their parameters along l1.
    const Rational direction = minus(b, a);
    std::size_t first = distinct[0];
    std::size_t second = distinct[1];
    if (dot(minus(points[second], a), direction) < dot(minus(points[first], a), direction)) {
      std::swap(first, second);
    }
    return {{IntersectionKind::overlap, endpoints, *given[first], *given[second]}, std::nullopt};
  }
  // No endpoint on the other: a point in common is inside both, where each
  // segment's endpoints lie strictly on either side of the other's line.
  if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) {
    const Rational x = crossing(l1, l2);
    const Point p{nearest(x.x), nearest(x.y)};
    return {{IntersectionKind::crossing, 0, p, p}, x};
  }
  return nothing;
}

}  // namespace exact_intersection
