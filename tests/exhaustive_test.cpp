// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Every configuration on a small integer grid, checked against an exact
// reference written in integer arithmetic. On this grid every double
// operation of the code under test is exact, so a disagreement is a fault
// in the rule, never rounding.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

#include <segment-intersection/report.hpp>

#include "failures.hpp"
#include "integer_points.hpp"
#include "redirected_stdout.hpp"
#include "textbook.hpp"

namespace {

using integer_points::describe;
using integer_points::IntPoint;
using integer_points::IntSegment;
using integer_points::to_double;

// ---- Exact reference ----

int sign(std::int64_t value) {
  if (value > 0) {
    return +1;
  }
  return value < 0 ? -1 : 0;
}

// The z component of (b - a) x (c - a): positive when a -> b -> c turns
// counter-clockwise.
std::int64_t cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::int64_t dot(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return (b.x - a.x) * (c.x - a.x) + (b.y - a.y) * (c.y - a.y);
}

// A point collinear with a segment lies on it exactly when it lies in the
// segment's bounding box.
bool in_bounding_box(const IntPoint& p, const IntSegment& s) {
  return textbook::boxes_overlap(IntSegment{p, p}, s);
}

bool reference_intersect(const IntSegment& a, const IntSegment& b) {
  return textbook::segments_intersect(
      a, b,
      [](const IntPoint& p, const IntPoint& q, const IntPoint& r) { return sign(cross(p, q, r)); });
}

// Where `p` lies against the directed segment from `start` to `end`: +1
// right, -1 left (y axis up); on the line, -1 behind `start`, 0 on the
// closed segment, +1 past it. A zero-length segment has no "behind": every
// point but its own lies past it.
int reference_orientation(const IntPoint& start, const IntPoint& end, const IntPoint& p) {
  const std::int64_t turn = cross(start, end, p);
  if (turn != 0) {
    return turn < 0 ? +1 : -1;  // clockwise is right
  }
  if (dot(start, end, p) < 0) {
    return -1;
  }
  return in_bounding_box(p, {start, end}) ? 0 : +1;
}

// ---- The grid ----

constexpr std::int64_t kGridSize = 4;  // coordinates 0 to 3

std::vector<IntPoint> grid_points() {
  std::vector<IntPoint> points;
  for (std::int64_t x = 0; x < kGridSize; ++x) {
    for (std::int64_t y = 0; y < kGridSize; ++y) {
      points.push_back({x, y});
    }
  }
  return points;
}

// Every ordered pair of grid points, the 16 zero-length segments included.
std::vector<IntSegment> grid_segments() {
  std::vector<IntSegment> segments;
  const std::vector<IntPoint> points = grid_points();
  for (const IntPoint& p1 : points) {
    for (const IntPoint& p2 : points) {
      segments.push_back({p1, p2});
    }
  }
  return segments;
}

// Accepts and drops every character, so that the reports of
// check_intersection are still formatted in full but shown nowhere.
struct DiscardingBuffer : std::streambuf {
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

TEST(ExactWhereNothingIsRounded, CheckIntersectionAgreesWithExactReference) {
  const std::vector<IntSegment> segments = grid_segments();
  ASSERT_EQ(segments.size(), 256U);

  Failures disagreements;
  {
    DiscardingBuffer discarded;
    const RedirectedStdout redirect(&discarded);
    for (const IntSegment& a : segments) {
      for (const IntSegment& b : segments) {
        const bool expected = reference_intersect(a, b);
        const bool actual = segment_intersection::check_intersection(to_double(a), to_double(b));
        disagreements.checked();
        if (actual != expected) {
          disagreements.add("l1 " + describe(a) + ", l2 " + describe(b) + ": expected " +
                            (expected ? "intersect" : "no intersection") + ", got " +
                            (actual ? "intersect" : "none"));
        }
      }
    }
  }
  EXPECT_TRUE(disagreements.none("pairs disagree with the reference"));
}

TEST(ExactWhereNothingIsRounded, OrientationAgreesWithExactClassification) {
  const std::vector<IntPoint> points = grid_points();
  ASSERT_EQ(points.size(), 16U);

  Failures disagreements;
  for (const IntPoint& start : points) {
    for (const IntPoint& end : points) {
      for (const IntPoint& p : points) {
        const int expected = reference_orientation(start, end, p);
        const int actual =
            segment_intersection::orientation(to_double(start), to_double(end), to_double(p));
        disagreements.checked();
        if (actual != expected) {
          disagreements.add("segment " + describe({start, end}) + ", point " + describe(p) +
                            ": expected " + std::to_string(expected) + ", got " +
                            std::to_string(actual));
        }
      }
    }
  }
  EXPECT_TRUE(disagreements.none("triples disagree with the reference"));
}

// The exact answers on the grid, whose coordinates are small enough for
// every stage of them.
TEST(ExactForEveryFiniteDouble, AgreesWithTheIntegerReferenceOnTheGrid) {
  const std::vector<IntPoint> points = grid_points();
  const std::vector<IntSegment> segments = grid_segments();
  Failures disagreements;
  for (const IntPoint& start : points) {
    for (const IntPoint& end : points) {
      for (const IntPoint& p : points) {
        const int expected = reference_orientation(start, end, p);
        disagreements.checked();
        if (segment_intersection::exact_orientation(to_double(start), to_double(end),
                                                    to_double(p)) != expected) {
          disagreements.add("segment " + describe({start, end}) + ", point " + describe(p));
        }
      }
    }
  }
  for (const IntSegment& a : segments) {
    for (const IntSegment& b : segments) {
      disagreements.checked();
      if (segment_intersection::exact_segments_intersect(to_double(a), to_double(b)) !=
          reference_intersect(a, b)) {
        disagreements.add("l1 " + describe(a) + ", l2 " + describe(b));
      }
    }
  }
  EXPECT_TRUE(disagreements.none("disagree with the reference"));
}

// The reference itself, on cases whose answer is plain from a drawing, so
// that a fault in it cannot hide a fault in the code under test.
TEST(ExactWhereNothingIsRounded, ReferenceAnswersPlainCases) {
  const IntSegment diagonal{{0, 0}, {2, 2}};
  EXPECT_TRUE(reference_intersect(diagonal, {{0, 2}, {2, 0}}));   // crossing
  EXPECT_TRUE(reference_intersect(diagonal, {{2, 2}, {3, 0}}));   // endpoint
  EXPECT_TRUE(reference_intersect(diagonal, {{1, 1}, {1, 1}}));   // point on
  EXPECT_TRUE(reference_intersect(diagonal, {{1, 1}, {3, 3}}));   // overlap
  EXPECT_FALSE(reference_intersect(diagonal, {{3, 3}, {3, 3}}));  // past end
  EXPECT_FALSE(reference_intersect(diagonal, {{1, 0}, {3, 2}}));  // parallel
  EXPECT_FALSE(reference_intersect(diagonal, {{3, 0}, {2, 1}}));  // short
  EXPECT_FALSE(reference_intersect({{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}));

  const IntSegment rightward{{0, 0}, {2, 0}};
  EXPECT_EQ(reference_orientation(rightward.p1, rightward.p2, {1, -1}), +1);
  EXPECT_EQ(reference_orientation(rightward.p1, rightward.p2, {1, 1}), -1);
  EXPECT_EQ(reference_orientation(rightward.p1, rightward.p2, {-1, 0}), -1);
  EXPECT_EQ(reference_orientation(rightward.p1, rightward.p2, {2, 0}), 0);
  EXPECT_EQ(reference_orientation(rightward.p1, rightward.p2, {3, 0}), +1);
  EXPECT_EQ(reference_orientation({1, 1}, {1, 1}, {0, 0}), +1);
  EXPECT_EQ(reference_orientation({1, 1}, {1, 1}, {1, 1}), 0);
}

}  // namespace
