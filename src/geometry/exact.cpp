// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_internal.hpp"
#include "geometry/exact_stages.hpp"
#include "geometry/lanes.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"
#include "geometry/stage_entries.hpp"
#include "geometry/verdict.hpp"

namespace segment_intersection {

namespace {

using stages::Side;

// The stages after the filter, out of line: most calls never need them.
Side side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                            const rule::Terms& t);

// The exact side of three points; not_finite for a NaN or an infinity.
inline Side decided_side(const Point& start, const Point& end, const Point& point) {
  return stages::exact_side(start, end, point, side_beyond_the_filter);
}

Side side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                            const rule::Terms& t) {
  return stages::side_beyond_the_filter(start, end, point, t);
}

// exact_orientation() of a decided side.
inline int orientation_of(Side side, const Point& start, const Point& end, const Point& point) {
  return side == Side::zero ? stages::exact_place(start, end, point) : stages::sign(side);
}

}  // namespace

int exact_orientation(const Point& start, const Point& end, const Point& point) noexcept {
  const Side side = decided_side(start, end, point);
  if (side == Side::not_finite) {
    return orientation(start, end, point);
  }
  return orientation_of(side, start, end, point);
}

int exact_side(const Point& start, const Point& end, const Point& point) noexcept {
  const Side side = decided_side(start, end, point);
  if (side == Side::not_finite) {
    const rule::Terms t = rule::terms(start, end, point);
    return t.a > t.b ? +1 : t.a < t.b ? -1 : 0;
  }
  return stages::sign(side);
}

namespace {

// The verdict from the orientations, each decided by the stages in turn.
// The first two orientations ask about all four points, so a NaN or an
// infinity among them is seen there; the verdict is then the rule's.
bool verdict_by_stages(const Segment& l1, const Segment& l2) {
  bool not_finite = false;
  // Once both of l2's endpoints lie exactly on l1's line (l1 having a
  // length, and l2 too, as the verdict asks no more of a point), all four
  // points do, and l1's endpoints need only their places along l2.
  int collinear = 0;
  const bool meet =
      verdict::of_sure(l1, l2, [&](const Point& start, const Point& end, const Point& point) {
        if (collinear == 2) {
          return stages::exact_place(start, end, point);
        }
        const Side side = decided_side(start, end, point);
        if (side == Side::not_finite) {
          not_finite = true;
          return 0;
        }
        collinear += side == Side::zero ? 1 : 0;
        return orientation_of(side, start, end, point);
      });
  return not_finite ? segments_intersect(l1, l2) : meet;
}

// The verdict on the pair's grid, for four points that lie on one.
template <bool kPortable = false>
inline bool verdict_on_grid(const Segment& l1, const Segment& l2, const stages::Grid& grid) {
  return verdict::of_sure(l1, l2, [&](const Point& start, const Point& end, const Point& point) {
    return orientation_of(stages::side_on_grid<kPortable>(grid, start, end, point), start, end,
                          point);
  });
}

// The four points of a pair, in the order the grid's integers keep.
inline std::array<Point, 4> points_of(const Segment& l1, const Segment& l2) {
  return {l1.p1, l1.p2, l2.p1, l2.p2};
}

}  // namespace

#if defined(SEGMENT_INTERSECTION_LANES)
namespace {

// The pairs the four filters at once leave. Two segments parallel to the
// axes meet where their boxes do. Where every coordinate is finite and the
// four points lie on the pair's grid, every side is taken there, and a
// point against a segment by one side; otherwise, where both segments
// have a length, each orientation the filter decided keeps its side, and
// the others go to the stages past the shortcut of short differences
// (which the stage of exact differences covers), neither it nor the filter
// asked again; the rest, by the stages. Where both of l2's endpoints lie
// on l1's line, so do all four points, and the boxes that overlap say the
// rest: l1's endpoints are not asked about.
bool verdict_beyond_the_filters(const Segment& l1, const Segment& l2,
                                const lanes::PairSides& sides) {
  const bool both_finite = finite(l1) && finite(l2);
  if (both_finite && !boxes_overlap(l1, l2)) {
    return false;  // where the filters fail, most often far apart but on one line
  }
  if (both_finite && axis_parallel(l1) && axis_parallel(l2)) {
    return true;  // their boxes overlap
  }
  if (!both_finite) {
    return verdict_by_stages(l1, l2);
  }
  const auto orient = [&](Side side, const Point& start, const Point& end, const Point& point) {
    return verdict::Sure{orientation_of(side, start, end, point)};
  };
  const bool l1_is_point = has_zero_length(l1);
  const bool l2_is_point = has_zero_length(l2);
  stages::OnGrid<4> on;
  if (stages::grid_of(points_of(l1, l2), on)) {
    const auto side_of = [&](unsigned s, unsigned e, unsigned p) {
      return stages::side_of_integers(on.x[s], on.y[s], on.x[e], on.y[e], on.x[p], on.y[p]);
    };
    if (l1_is_point || l2_is_point) {
      // A point against a segment not parallel to an axis (two points are
      // parallel to both): the point lies in the segment's box, so on the
      // segment exactly where it lies on its line.
      return (l1_is_point ? side_of(2, 3, 0) : side_of(0, 1, 2)) == Side::zero;
    }
    // On the grid a side costs a few integer operations, less than the
    // branches that would ask which sides the filters decided, whose
    // pattern is a guess: all four are taken from it, and where none is 0
    // the verdict is the table's.
    const Side first = side_of(0, 1, 2);
    const Side second = side_of(0, 1, 3);
    if (first == Side::zero && second == Side::zero) {
      return true;  // all four points on one line, and the boxes overlap
    }
    const Side third = side_of(2, 3, 0);
    const Side fourth = side_of(2, 3, 1);
    const auto positive = [](Side side, unsigned bit) {
      return static_cast<unsigned>(side == Side::positive) << bit;
    };
    if (first != Side::zero && second != Side::zero && third != Side::zero &&
        fourth != Side::zero) {
      return verdict::kStrictSidesVerdicts[positive(first, 0) | positive(second, 1) |
                                           positive(third, 2) | positive(fourth, 3)];
    }
    return verdict::straddle(
               orient(first, l1.p1, l1.p2, l2.p1), orient(second, l1.p1, l1.p2, l2.p2),
               [&] {
                 return verdict::Two<verdict::Sure>{orient(third, l2.p1, l2.p2, l1.p1),
                                                    orient(fourth, l2.p1, l2.p2, l1.p2)};
               })
        .value;
  }
  if (l1_is_point || l2_is_point) {
    return verdict_by_stages(l1, l2);
  }
  // Side i is that of `point` against the segment from `start` to `end`.
  const auto side_of = [&](unsigned i, const Point& start, const Point& end, const Point& point) {
    if (((sides.filtered >> i) & 1U) != 0) {
      return ((sides.positive >> i) & 1U) != 0 ? Side::positive : Side::negative;
    }
    return side_beyond_the_filter(start, end, point, rule::terms(start, end, point));
  };
  const Side first = side_of(0, l1.p1, l1.p2, l2.p1);
  const Side second = side_of(1, l1.p1, l1.p2, l2.p2);
  if (first == Side::zero && second == Side::zero) {
    // All four points on one line, where two segments meet exactly where
    // their boxes do, and these overlap.
    return true;
  }
  return verdict::straddle(orient(first, l1.p1, l1.p2, l2.p1), orient(second, l1.p1, l1.p2, l2.p2),
                           [&] {
                             return verdict::Two<verdict::Sure>{
                                 orient(side_of(2, l2.p1, l2.p2, l1.p1), l2.p1, l2.p2, l1.p1),
                                 orient(side_of(3, l2.p1, l2.p2, l1.p2), l2.p1, l2.p2, l1.p2)};
                           })
      .value;
}

}  // namespace
#endif

#if defined(SEGMENT_INTERSECTION_LANES)
namespace exact_internal {

bool verdict_beyond_the_filters(const Segment& l1, const Segment& l2, unsigned filtered,
                                unsigned positive) {
  lanes::PairSides sides{};
  sides.filtered = filtered;
  sides.positive = positive;
  return segment_intersection::verdict_beyond_the_filters(l1, l2, sides);
}

}  // namespace exact_internal
#endif

bool exact_segments_intersect(const Segment& l1, const Segment& l2) noexcept {
#if defined(SEGMENT_INTERSECTION_LANES)
  // The four orientations' filters at once: where each decides a strict
  // side, the verdict is the table's.
  const lanes::PairSides sides = lanes::pair_sides(l1, l2);
  if (sides.filtered == 0xFU) {
    return verdict::kStrictSidesVerdicts[sides.positive];
  }
  return verdict_beyond_the_filters(l1, l2, sides);
#else
  return verdict_by_stages(l1, l2);
#endif
}

// ---- The stages one at a time, for the tests ----

namespace stage_entries {

Side filtered_side(const Point& start, const Point& end, const Point& point) {
  return stages::filtered_side(rule::terms(start, end, point));
}

bool differences_exact(const Point& start, const Point& end, const Point& point) {
  return stages::differences_exact(start, end, point, rule::terms(start, end, point));
}

Side side_from_differences(const Point& start, const Point& end, const Point& point) {
  return stages::side_from_differences(rule::terms(start, end, point));
}

Side side_from_short_differences(const Point& start, const Point& end, const Point& point) {
  return stages::side_from_short_differences(start, end, point, rule::terms(start, end, point));
}

Side side_from_integer_differences(const Point& start, const Point& end, const Point& point) {
  return stages::side_from_integer_differences(start, end, point);
}

Side side_from_coordinates(const Point& start, const Point& end, const Point& point) {
  return stages::side_from_coordinates(start, end, point);
}

Side side_from_coordinates_accumulated(const Point& start, const Point& end, const Point& point) {
  return stages::side_from_coordinates_accumulated(start, end, point);
}

bool integer_difference(double x, double y, Decomposed& difference) {
  return stages::integer_difference(x, y, difference);
}

Side side_on_grid(const Point& start, const Point& end, const Point& point, bool portable) {
  stages::OnGrid<3> on;
  if (!stages::grid_of(std::array<Point, 3>{start, end, point}, on)) {
    return Side::undecided;
  }
  return portable ? stages::side_on_grid<true>(on.grid, start, end, point)
                  : stages::side_on_grid<false>(on.grid, start, end, point);
}

bool on_grid(double v, int shift, std::int64_t& integer) {
  return stages::on_grid(v, stages::AxisGrid{shift}, integer);
}

int sign_of_cross(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s, bool portable) {
  return portable ? stages::sign_of_cross_portable(p, q, r, s) : stages::sign_of_cross(p, q, r, s);
}

Verdict verdict_of_filtered_sides(const Segment& l1, const Segment& l2) {
#if defined(SEGMENT_INTERSECTION_LANES)
  const lanes::PairSides sides = lanes::pair_sides(l1, l2);
  if (sides.filtered == 0xFU) {
    return verdict::kStrictSidesVerdicts[sides.positive] ? Verdict::meet : Verdict::apart;
  }
#else
  static_cast<void>(l1);
  static_cast<void>(l2);
#endif
  return Verdict::undecided;
}

Verdict verdict_on_grid(const Segment& l1, const Segment& l2, bool portable) {
  stages::OnGrid<4> on;
  if (!stages::grid_of(points_of(l1, l2), on)) {
    return Verdict::undecided;
  }
  const bool meet = portable ? segment_intersection::verdict_on_grid<true>(l1, l2, on.grid)
                             : segment_intersection::verdict_on_grid<false>(l1, l2, on.grid);
  return meet ? Verdict::meet : Verdict::apart;
}

bool verdict_by_stages(const Segment& l1, const Segment& l2) {
  return segment_intersection::verdict_by_stages(l1, l2);
}

int sign_of_sum(const std::array<Product, 6>& products) { return stages::sign_of_sum(products); }

int sign_by_accumulating(const std::array<Product, 6>& products) {
  std::array<stages::Term, 6> terms{};
  for (std::size_t i = 0; i < terms.size(); ++i) {
    terms[i] = stages::term_of(products[i]);
  }
  return stages::sign_by_accumulating(terms);
}

}  // namespace stage_entries

}  // namespace segment_intersection
