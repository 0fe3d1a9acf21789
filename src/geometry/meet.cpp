// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_point.hpp"
#include "geometry/exact_stages.hpp"
#include "geometry/lanes.hpp"
#include "geometry/meet_entries.hpp"
#include "geometry/meet_internal.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"
#include "geometry/verdict.hpp"

namespace segment_intersection {

namespace {

constexpr Intersection kNothing{IntersectionKind::none, 0, {0, 0}, {0, 0}};

// The endpoints of the pair in the order of their bits.
struct Endpoints {
  const Point* at[4];
};

// Whether `point` lies on the closed segment, exactly; a segment of zero
// length is its one point.
bool on_segment(const Segment& s, const Point& point) {
  return exact_orientation(s.p1, s.p2, point) == 0;
}

// Where along l1, from l1.p1 towards l1.p2, two points of its line lie:
// whether `a` comes before `b`, by one coordinate of an axis along which
// l1 extends.
bool before_along(const Segment& l1, const Point& a, const Point& b) {
  if (l1.p1.x != l1.p2.x) {
    return l1.p1.x < l1.p2.x ? a.x < b.x : a.x > b.x;
  }
  return l1.p1.y < l1.p2.y ? a.y < b.y : a.y > b.y;
}

// What two segments have in common when some endpoints lie on the other
// (the bits `on`): they all lie in the common part, and as its ends, since
// each is an end of its own segment. One point is a touch; two are the
// ends of a stretch, which lies on l1.
Intersection of_endpoints_on(const Segment& l1, const Segment& l2, std::uint8_t on) {
  const Endpoints e{{&l1.p1, &l1.p2, &l2.p1, &l2.p2}};
  const Point* first = nullptr;
  const Point* second = nullptr;
  for (unsigned i = 0; i < 4; ++i) {
    if ((on & (1U << i)) == 0) {
      continue;
    }
    if (first == nullptr) {
      first = e.at[i];
    } else if (second == nullptr && !same_point(*first, *e.at[i])) {
      second = e.at[i];
    }
  }
  if (second == nullptr) {
    return {IntersectionKind::touch, on, *first, *first};
  }
  if (before_along(l1, *second, *first)) {
    const Point* earlier = second;
    second = first;
    first = earlier;
  }
  return {IntersectionKind::overlap, on, *first, *second};
}

// A crossing, at its point or, when that is not asked for, at (0, 0).
Intersection crossing(const Segment& l1, const Segment& l2, bool crossing_point) {
  const Point p = crossing_point ? exact_point::crossing_point(l1, l2) : Point{0, 0};
  return {IntersectionKind::crossing, 0, p, p};
}

// Exact geometry's answer, by the exact orientations: the endpoints that
// lie on the other segment, then, where none does, whether the segments
// meet at all, which is then a crossing.
Intersection intersection_by_orientations(const Segment& l1, const Segment& l2,
                                          bool crossing_point) {
  if (!finite(l1) || !finite(l2)) {
    return kNothing;
  }
  const auto on = static_cast<std::uint8_t>(
      (on_segment(l2, l1.p1) ? kL1P1 : 0U) | (on_segment(l2, l1.p2) ? kL1P2 : 0U) |
      (on_segment(l1, l2.p1) ? kL2P1 : 0U) | (on_segment(l1, l2.p2) ? kL2P2 : 0U));
  if (on != 0) {
    return of_endpoints_on(l1, l2, on);
  }
  if (!exact_segments_intersect(l1, l2)) {
    return kNothing;
  }
  return crossing(l1, l2, crossing_point);
}

// The four orientations' filters, when each decides a strict side: then no
// endpoint lies on the other segment's line, and the verdict is the
// straddle rule's on those sides; `meet` is that verdict.
bool strict_sides(const Segment& l1, const Segment& l2, bool& meet) {
#if defined(SEGMENT_INTERSECTION_LANES)
  const lanes::PairSides sides = lanes::pair_sides(l1, l2);
  if (sides.filtered != 0xFU) {
    return false;
  }
  meet = verdict::kStrictSidesVerdicts[sides.positive];
  return true;
#else
  const Point* const starts[4] = {&l1.p1, &l1.p1, &l2.p1, &l2.p1};
  const Point* const ends[4] = {&l1.p2, &l1.p2, &l2.p2, &l2.p2};
  const Point* const points[4] = {&l2.p1, &l2.p2, &l1.p1, &l1.p2};
  unsigned positive = 0;
  for (unsigned i = 0; i < 4; ++i) {
    const stages::Side side = stages::filtered_side(rule::terms(*starts[i], *ends[i], *points[i]));
    if (side != stages::Side::positive && side != stages::Side::negative) {
      return false;
    }
    positive |= side == stages::Side::positive ? 1U << i : 0U;
  }
  meet = verdict::kStrictSidesVerdicts[positive];
  return true;
#endif
}

}  // namespace

Intersection meet_internal::intersection_of(const Segment& l1, const Segment& l2,
                                            bool crossing_point) {
  bool meet = false;
  if (!strict_sides(l1, l2, meet)) {
    return intersection_by_orientations(l1, l2, crossing_point);
  }
  return meet ? crossing(l1, l2, crossing_point) : kNothing;
}

Intersection intersection(const Segment& l1, const Segment& l2) noexcept {
  return meet_internal::intersection_of(l1, l2, true);
}

void intersection_batch(const Segment* first, const Segment* second, std::size_t count,
                        Intersection* out) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = intersection(first[i], second[i]);
  }
}

// ---- For the tests ----

namespace meet_entries {

Intersection intersection_by_orientations(const Segment& l1, const Segment& l2) {
  return segment_intersection::intersection_by_orientations(l1, l2, true);
}

Point crossing_point(const Segment& l1, const Segment& l2, bool wide) {
  if (!wide) {
    return exact_point::crossing_point(l1, l2);
  }
  const std::array<double, 4> xs{l1.p1.x, l1.p2.x, l2.p1.x, l2.p2.x};
  const std::array<double, 4> ys{l1.p1.y, l1.p2.y, l2.p1.y, l2.p2.y};
  exact_point::Axis<exact_point::kWords + 1> x{};
  exact_point::Axis<exact_point::kWords + 1> y{};
  exact_point::axis_of(xs, 64 * static_cast<int>(exact_point::kWords), x);
  exact_point::axis_of(ys, 64 * static_cast<int>(exact_point::kWords), y);
  return exact_point::crossing_of(x, y);
}

}  // namespace meet_entries

}  // namespace segment_intersection
