// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_stages.hpp"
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

// The exact side of three points: each stage in turn, the first that
// decides; not_finite for a NaN or an infinity.
inline Side exact_side(const Point& start, const Point& end, const Point& point) {
  const rule::Terms t = rule::terms(start, end, point);
  const Side side = stages::filtered_side(t);
  if (side != Side::undecided) {
    return side;
  }
  const Side short_differences = stages::side_from_short_differences(start, end, point, t);
  if (short_differences != Side::undecided) {
    return short_differences;
  }
  return side_beyond_the_filter(start, end, point, t);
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
  const Side side = exact_side(start, end, point);
  if (side == Side::not_finite) {
    return orientation(start, end, point);
  }
  return orientation_of(side, start, end, point);
}

bool exact_segments_intersect(const Segment& l1, const Segment& l2) noexcept {
  // The first two orientations ask about all four points, so a NaN or an
  // infinity among them is seen there; the verdict is then the rule's.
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
        const Side side = exact_side(start, end, point);
        if (side == Side::not_finite) {
          not_finite = true;
          return 0;
        }
        collinear += side == Side::zero ? 1 : 0;
        return orientation_of(side, start, end, point);
      });
  return not_finite ? segments_intersect(l1, l2) : meet;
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
