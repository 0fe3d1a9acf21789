// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What two closed segments have in common, worked out in exact arithmetic
// of a number type given (rationals, or integers for points of integers),
// another way than the library's: by parameters along the segments. The
// crossing point is left as the rational num / den of each coordinate, for
// the caller to round.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

namespace meeting_reference {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

template <typename Number>
struct Vector {
  Number x;
  Number y;
};

template <typename Number>
Number cross(const Vector<Number>& a, const Vector<Number>& b) {
  return a.x * b.y - a.y * b.x;
}

template <typename Number>
Number dot(const Vector<Number>& a, const Vector<Number>& b) {
  return a.x * b.x + a.y * b.y;
}

template <typename Number>
Vector<Number> minus(const Vector<Number>& a, const Vector<Number>& b) {
  return {a.x - b.x, a.y - b.y};
}

template <typename Number>
bool same(const Vector<Number>& a, const Vector<Number>& b) {
  return a.x == b.x && a.y == b.y;
}

template <typename Number>
int sign(const Number& v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Whether p lies on the closed segment from a to b: on its line, with a
// parameter from 0 to 1 along it; a segment of zero length is its point.
template <typename Number>
bool on(const Vector<Number>& a, const Vector<Number>& b, const Vector<Number>& p) {
  if (same(a, b)) {
    return same(a, p);
  }
  const Vector<Number> d = minus(b, a);
  const Vector<Number> v = minus(p, a);
  if (cross(v, d) != 0) {
    return false;
  }
  const Number along = dot(v, d);
  return along >= 0 && along <= dot(d, d);
}

// A coordinate of the crossing point: num / den.
template <typename Number>
struct Quotient {
  Number num;
  Number den;
};

// The answer, with the crossing point's exact coordinates for a crossing;
// its point is the caller's to round.
template <typename Number>
struct Answer {
  Intersection expected;
  std::optional<std::pair<Quotient<Number>, Quotient<Number>>> crossing;
};

// `exact(point)` gives a point's coordinates as Numbers, exactly.
template <typename Number, typename Exact>
Answer<Number> of(const Segment& l1, const Segment& l2, const Exact& exact) {
  const auto nothing = [] {
    return Answer<Number>{{IntersectionKind::none, 0, {0, 0}, {0, 0}}, std::nullopt};
  };
  for (const double v : {l1.p1.x, l1.p1.y, l1.p2.x, l1.p2.y, l2.p1.x, l2.p1.y, l2.p2.x, l2.p2.y}) {
    if (!std::isfinite(v)) {
      return nothing();
    }
  }
  const std::vector<const Point*> given{&l1.p1, &l1.p2, &l2.p1, &l2.p2};
  const std::vector<Vector<Number>> points{exact(l1.p1), exact(l1.p2), exact(l2.p1), exact(l2.p2)};
  const Vector<Number>& a = points[0];
  const Vector<Number>& b = points[1];
  const Vector<Number>& c = points[2];
  const Vector<Number>& d = points[3];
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
    const Vector<Number> direction = minus(b, a);
    std::size_t first = distinct[0];
    std::size_t second = distinct[1];
    if (dot(minus(points[second], a), direction) < dot(minus(points[first], a), direction)) {
      std::swap(first, second);
    }
    return {{IntersectionKind::overlap, endpoints, *given[first], *given[second]}, std::nullopt};
  }
  // No endpoint on the other: a point in common is inside both, where each
  // segment's endpoints lie strictly on either side of the other's line.
  const auto side = [](const Vector<Number>& s, const Vector<Number>& e, const Vector<Number>& p) {
    return sign(cross(minus(p, s), minus(e, s)));
  };
  if (side(a, b, c) * side(a, b, d) >= 0 || side(c, d, a) * side(c, d, b) >= 0) {
    return nothing();
  }
  // P + t (Q - P) with t = (R - P) x f / (Q - P) x f, f = S - R: each
  // coordinate (P den + t_num (Q - P)) / den.
  const Vector<Number> direction = minus(b, a);
  const Vector<Number> f = minus(d, c);
  const Number den = cross(direction, f);
  const Number t = cross(minus(c, a), f);
  return {{IntersectionKind::crossing, 0, {0, 0}, {0, 0}},
          std::make_pair(Quotient<Number>{a.x * den + t * direction.x, den},
                         Quotient<Number>{a.y * den + t * direction.y, den})};
}

}  // namespace meeting_reference
