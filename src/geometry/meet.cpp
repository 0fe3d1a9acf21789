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
  std::array<const Point*, 4> at;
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

// The four orientations of a pair: the endpoints of l2 against l1, then
// those of l1 against l2, and the bit of each endpoint.
struct Orientations {
  std::array<const Point*, 4> start;
  std::array<const Point*, 4> end;
  std::array<const Point*, 4> point;
};

constexpr std::array<std::uint8_t, 4> kEndpointOf = {kL2P1, kL2P2, kL1P1, kL1P2};

Orientations orientations_of(const Segment& l1, const Segment& l2) {
  return {{&l1.p1, &l1.p1, &l2.p1, &l2.p1},
          {&l1.p2, &l1.p2, &l2.p2, &l2.p2},
          {&l2.p1, &l2.p2, &l1.p1, &l1.p2}};
}

// The sides the filters decided: bit i of `filtered` for orientation i,
// which is +1 where bit i of `positive` is set and -1 otherwise.
struct Filtered {
  unsigned filtered;
  unsigned positive;
};

// The four orientations' filters at once where the CPU has lanes, else
// one at a time.
Filtered filtered_sides(const Segment& l1, const Segment& l2) {
#if defined(SEGMENT_INTERSECTION_LANES)
  const lanes::PairSides sides = lanes::pair_sides(l1, l2);
  return {sides.filtered, sides.positive};
#else
  const Orientations o = orientations_of(l1, l2);
  Filtered f{0, 0};
  for (unsigned i = 0; i < 4; ++i) {
    const stages::Side side =
        stages::filtered_side(rule::terms(*o.start[i], *o.end[i], *o.point[i]));
    if (side == stages::Side::positive || side == stages::Side::negative) {
      f.filtered |= 1U << i;
      f.positive |= side == stages::Side::positive ? 1U << i : 0U;
    }
  }
  return f;
#endif
}

// The stages after the filter, out of line: most calls never need them.
stages::Side side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                                    const rule::Terms& t) {
  return stages::side_beyond_the_filter(start, end, point, t);
}

// Exact geometry's answer for two segments of positive length, finite,
// from the four exact sides (those the filters decided, and the others by
// the stages): apart when both endpoints of one lie strictly on one side of
// the other's line; else the endpoints on the other segment, on its line
// and placed on it; else, where no side is zero, a crossing; else nothing,
// for an endpoint on the other's line but off the segment is the only
// point the two could share.
Intersection intersection_by_sides(const Segment& l1, const Segment& l2, const Filtered& f,
                                   bool crossing_point) {
  const Orientations o = orientations_of(l1, l2);
  std::array<int, 4> side{};
  for (unsigned i = 0; i < 4; ++i) {
    side[i] = ((f.filtered >> i) & 1U) != 0
                  ? (((f.positive >> i) & 1U) != 0 ? +1 : -1)
                  : stages::sign(stages::exact_side(*o.start[i], *o.end[i], *o.point[i],
                                                    side_beyond_the_filter));
  }
  if (side[0] * side[1] > 0 || side[2] * side[3] > 0) {
    return kNothing;
  }
  std::uint8_t on = 0;
  for (unsigned i = 0; i < 4; ++i) {
    if (side[i] == 0 && stages::exact_place(*o.start[i], *o.end[i], *o.point[i]) == 0) {
      on = static_cast<std::uint8_t>(on | kEndpointOf[i]);
    }
  }
  if (on != 0) {
    return of_endpoints_on(l1, l2, on);
  }
  if (side[0] != 0 && side[1] != 0 && side[2] != 0 && side[3] != 0) {
    return crossing(l1, l2, crossing_point);
  }
  return kNothing;
}

}  // namespace

Intersection meet_internal::intersection_of(const Segment& l1, const Segment& l2,
                                            bool crossing_point) {
  const Filtered f = filtered_sides(l1, l2);
  if (f.filtered == 0xFU) {
    // No endpoint on the other's line: the straddle rule on strict sides.
    return verdict::kStrictSidesVerdicts[f.positive] ? crossing(l1, l2, crossing_point) : kNothing;
  }
  if (!finite(l1) || !finite(l2)) {
    return kNothing;
  }
  if (has_zero_length(l1) || has_zero_length(l2)) {
    return intersection_by_orientations(l1, l2, crossing_point);
  }
  return intersection_by_sides(l1, l2, f, crossing_point);
}

Intersection intersection(const Segment& l1, const Segment& l2) noexcept {
  return meet_internal::intersection_of(l1, l2, true);
}

// Many pairs, one at a time: each already decides its four orientations'
// filters in vectors, and what costs most beyond them, the exact kinds and
// the crossing points in integers, does not go into vectors. Deciding the
// verdicts of many pairs in vectors first was tried: it made uniform pairs
// 9% faster and pairs that touch twice as slow (docs/arithmetic.md).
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
