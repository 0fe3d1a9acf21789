// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What two closed segments have in common (meeting_reference.hpp), worked
// out in rational arithmetic (GMP) for any doubles, the crossing point's
// coordinates rounded to the nearest double by MPFR.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <optional>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

#include "meeting_reference.hpp"

namespace exact_intersection {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

struct Rational {
  mpq_class x;
  mpq_class y;
};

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

// The answer, with the exact crossing point for a crossing, its point
// rounded.
struct Answer {
  Intersection expected;
  std::optional<Rational> crossing;
};

inline Answer of(const Segment& l1, const Segment& l2) {
  const auto exact = [](const Point& p) {
    return meeting_reference::Vector<mpq_class>{mpq_class(p.x), mpq_class(p.y)};
  };
  const meeting_reference::Answer<mpq_class> a = meeting_reference::of<mpq_class>(l1, l2, exact);
  Answer answer{a.expected, std::nullopt};
  if (a.crossing) {
    const Rational x{a.crossing->first.num / a.crossing->first.den,
                     a.crossing->second.num / a.crossing->second.den};
    answer.expected.point = answer.expected.end = Point{nearest(x.x), nearest(x.y)};
    answer.crossing = x;
  }
  return answer;
}

}  // namespace exact_intersection
