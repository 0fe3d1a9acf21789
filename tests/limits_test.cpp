// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The rule where the squares and the cross terms reach the limits of the
// doubles: each case as the rule answers it, on every platform.

#include <gtest/gtest.h>

#include <segment-intersection/segment.hpp>

#include "limit_cases.hpp"
#include "printers.hpp"

namespace {

TEST(Limits, OrientationAsTheRuleAnswers) {
  for (const limit_cases::OrientationCase& c : limit_cases::kOrientationCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segment_intersection::orientation(c.start, c.end, c.point), c.rule);
  }
}

TEST(Limits, VerdictsAsTheRuleAnswers) {
  for (const limit_cases::PairCase& c : limit_cases::kPairCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segment_intersection::segments_intersect(c.l1, c.l2), c.rule);
    EXPECT_EQ(segment_intersection::segments_intersect(c.l2, c.l1), c.rule);
  }
}

}  // namespace
