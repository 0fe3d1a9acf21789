// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What holds for all finite coordinates, checked where the arithmetic is at
// its edges (differences that overflow to infinity, products of an infinity
// and a zero that are NaN, subnormal differences whose squares vanish,
// signed zeros) and on random doubles of every magnitude.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "failures.hpp"
#include "finite_doubles.hpp"
#include "geometry/points.hpp"
#include "printers.hpp"
#include "segment_orders.hpp"

namespace {

using finite_doubles::kEdgeValues;
using segment_intersection::orientation;
using segment_intersection::Point;
using segment_intersection::Segment;
using segment_intersection::segments_intersect;

// Every point whose coordinates are edge values, and a smaller set for the
// checks that take four points at a time.
const std::vector<Point>& edge_points() {
  static const std::vector<Point> points = finite_doubles::points_from(kEdgeValues);
  return points;
}

const std::vector<Point>& fewer_edge_points() {
  static const std::vector<Point> points =
      finite_doubles::points_from(finite_doubles::kFewerEdgeValues);
  return points;
}

std::string describe(const Segment& l1, const Segment& l2) {
  return "l1 " + testing::PrintToString(l1) + ", l2 " + testing::PrintToString(l2);
}

constexpr int kRandomCases = 20000;

// ---- An endpoint lies on its own segment ----

void check_endpoints_on(const Point& start, const Point& end, Failures& violations) {
  violations.checked();
  if (orientation(start, end, start) != 0 || orientation(start, end, end) != 0) {
    violations.add("segment " + testing::PrintToString(Segment{start, end}));
  }
}

TEST(ForAllFiniteCoordinates, EndpointsLieOnTheirSegment) {
  Failures violations;
  for (const Point& start : edge_points()) {
    for (const Point& end : edge_points()) {
      check_endpoints_on(start, end, violations);
    }
  }
  finite_doubles::Generator values(4);
  for (int i = 0; i < kRandomCases; ++i) {
    check_endpoints_on(values.point(), values.point(), violations);
  }
  EXPECT_TRUE(violations.none("break the property"));
}

// ---- Sharing an endpoint means intersecting ----

// Segments from `shared` to `a` and to `b`, in every direction and order.
void check_shared_endpoint(const Point& shared, const Point& a, const Point& b,
                           Failures& violations) {
  segment_orders::for_every_order(Segment{shared, a}, Segment{shared, b},
                                  [&violations](const Segment& l1, const Segment& l2) {
                                    violations.checked();
                                    if (!segments_intersect(l1, l2)) {
                                      violations.add(describe(l1, l2));
                                    }
                                  });
}

void check_self(const Segment& s, Failures& violations) {
  violations.checked();
  if (!segments_intersect(s, s) || !segments_intersect(s, segment_orders::reversed(s))) {
    violations.add(describe(s, s));
  }
}

TEST(ForAllFiniteCoordinates, SegmentsSharingAnEndpointIntersect) {
  Failures violations;
  for (const Point& shared : edge_points()) {
    for (const Point& a : edge_points()) {
      for (const Point& b : fewer_edge_points()) {
        check_shared_endpoint(shared, a, b, violations);
      }
    }
  }
  finite_doubles::Generator values(2);
  for (int i = 0; i < kRandomCases; ++i) {
    check_shared_endpoint(values.point(), values.point(), values.point(), violations);
  }
  EXPECT_TRUE(violations.none("break the property"));
}

TEST(ForAllFiniteCoordinates, ASegmentIntersectsItself) {
  Failures violations;
  for (const Point& p1 : edge_points()) {
    for (const Point& p2 : edge_points()) {
      check_self({p1, p2}, violations);
    }
  }
  finite_doubles::Generator values(5);
  for (int i = 0; i < kRandomCases; ++i) {
    check_self({values.point(), values.point()}, violations);
  }
  EXPECT_TRUE(violations.none("break the property"));
}

// ---- The order of the two segments does not matter ----

void check_swap(const Segment& l1, const Segment& l2, Failures& violations) {
  violations.checked();
  if (segments_intersect(l1, l2) != segments_intersect(l2, l1)) {
    violations.add(describe(l1, l2));
  }
}

TEST(ForAllFiniteCoordinates, SwappingTheSegmentsDoesNotChangeTheAnswer) {
  std::vector<Segment> segments;
  for (const Point& p1 : fewer_edge_points()) {
    for (const Point& p2 : fewer_edge_points()) {
      segments.push_back({p1, p2});
    }
  }
  Failures violations;
  for (const Segment& l1 : segments) {
    for (const Segment& l2 : segments) {
      check_swap(l1, l2, violations);
    }
  }
  finite_doubles::Generator values(1);
  for (int i = 0; i < kRandomCases; ++i) {
    check_swap({values.point(), values.point()}, {values.point(), values.point()}, violations);
  }
  EXPECT_TRUE(violations.none("break the property"));
}

// ---- A zero-length segment is tested as its point ----

void check_zero_length(const Point& point, const Segment& other, Failures& violations) {
  const Segment dot{point, point};
  const bool expected = segment_intersection::has_zero_length(other)
                            ? segment_intersection::same_point(point, other.p1)
                            : orientation(other.p1, other.p2, point) == 0;
  violations.checked();
  if (segments_intersect(dot, other) != expected || segments_intersect(other, dot) != expected) {
    violations.add(describe(dot, other) + ": expected " + (expected ? "true" : "false"));
  }
}

TEST(ForAllFiniteCoordinates, AZeroLengthSegmentIsTestedAsItsPoint) {
  Failures violations;
  for (const Point& point : edge_points()) {
    for (const Point& p1 : fewer_edge_points()) {
      for (const Point& p2 : fewer_edge_points()) {
        check_zero_length(point, {p1, p2}, violations);
      }
    }
  }
  finite_doubles::Generator values(3);
  for (int i = 0; i < kRandomCases; ++i) {
    check_zero_length(values.point(), {values.point(), values.point()}, violations);
  }
  EXPECT_TRUE(violations.none("break the property"));
}

}  // namespace
