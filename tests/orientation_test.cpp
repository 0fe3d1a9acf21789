// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <segment-intersection/segment.hpp>

#include "cases.hpp"
#include "orientation_values.hpp"
#include "printers.hpp"

namespace {

using segment_intersection::orientation;
using segment_intersection::Point;

using namespace orientation_values;

// One row of the table: three points in the argument order of orientation() and the answer wanted.
// Rows are filled by position and all three points have one type, so a swapped start and end still
// compiles.
struct OrientationCase {
  const char* name;
  Point start;
  Point end;
  Point point;
  // The sign alone is ambiguous: +1 is kRight or kBeyond, -1 is kLeft or kBehind.
  int expected;
  // Tells those readings apart. It is set by hand in each row, and only the reversal test reads
  // it.
  bool collinear;
};

// The last two rows borrow these endpoints and expect them on opposite sides of l1, so changing
// the first entry of app::kCases can invalidate them.
constexpr app::Case kFirst = app::kCases[0];

// The expected side follows from the picture with the y axis up: walking
// from start to end, right is clockwise.
constexpr std::array<OrientationCase, 24> kCases{{
    {"below a rightward segment is right", {0, 0}, {1, 0}, {0, -1}, kRight, false},
    {"above a rightward segment is left", {0, 0}, {1, 0}, {0, 1}, kLeft, false},
    {"above a leftward segment is right", {1, 0}, {0, 0}, {0.5, 2}, kRight, false},
    {"right of an upward segment", {0, 0}, {0, 2}, {1, 1}, kRight, false},
    {"left of a diagonal", {0, 0}, {2, 2}, {0, 1}, kLeft, false},
    {"right of a diagonal", {0, 0}, {2, 2}, {1, 0}, kRight, false},
    {"far off the end, still right", {0, 0}, {1, 0}, {100, -0.5}, kRight, false},
    {"far behind the start, still left", {0, 0}, {1, 0}, {-100, 0.5}, kLeft, false},
    {"horizontal, beyond the end", {0, 0}, {1, 0}, {2, 0}, kBeyond, true},
    {"horizontal, behind the start", {0, 0}, {1, 0}, {-1, 0}, kBehind, true},
    {"horizontal, interior", {0, 0}, {1, 0}, {0.5, 0}, kOn, true},
    {"horizontal, the start itself", {0, 0}, {1, 0}, {0, 0}, kOn, true},
    {"horizontal, the end itself", {0, 0}, {1, 0}, {1, 0}, kOn, true},
    {"vertical, beyond the end", {0, 0}, {0, 2}, {0, 3}, kBeyond, true},
    {"vertical, behind the start (only y decides)", {0, 0}, {0, 2}, {0, -1}, kBehind, true},
    {"vertical, interior", {0, 0}, {0, 2}, {0, 1}, kOn, true},
    {"diagonal downward, behind the start", {1, 1}, {3, -1}, {0, 2}, kBehind, true},
    {"diagonal downward, beyond the end", {1, 1}, {3, -1}, {4, -2}, kBeyond, true},
    {"zero length, its own point", {1, 1}, {1, 1}, {1, 1}, kOn, true},
    {"zero length, a point to one side", {1, 1}, {1, 1}, {0, 0}, kBeyond, true},
    {"zero length, a point to the other side", {1, 1}, {1, 1}, {2, 5}, kBeyond, true},
    // Below the range the squared distance underflows to zero.
    {"zero length, a point 2^-1074 away", {0x1p-1074, 0}, {0x1p-1074, 0}, {0, 0}, kOn, true},
    {"first fixed pair, l2.p1 against l1", kFirst.l1.p1, kFirst.l1.p2, kFirst.l2.p1, kLeft, false},
    {"first fixed pair, l2.p2 against l1", kFirst.l1.p1, kFirst.l1.p2, kFirst.l2.p2, kRight, false},
}};

TEST(Orientation, ClassifiesSideAndPositionAlongTheLine) {
  for (const OrientationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A mismatch does not stop the loop, so one run reports every failing row.
    EXPECT_EQ(orientation(c.start, c.end, c.point), c.expected)
        << "segment " << testing::PrintToString(c.start) << " to " << testing::PrintToString(c.end)
        << ", point " << testing::PrintToString(c.point);
  }
}

// Off the line, reversing the segment swaps left and right.
TEST(Orientation, ReversingTheSegmentSwapsTheSides) {
  for (const OrientationCase& c : kCases) {
    // Negation fails for a zero-length segment: from (1, 1) to (1, 1) with the point (0, 0), the
    // reversed call is the same call and gives +1 again, not -1.
    if (c.collinear) {
      continue;
    }
    SCOPED_TRACE(c.name);
    // For example, (0, -1) is right of (0, 0) to (1, 0), +1, and left of (1, 0) to (0, 0), -1.
    EXPECT_EQ(orientation(c.end, c.start, c.point), -c.expected);
  }
}

}  // namespace
