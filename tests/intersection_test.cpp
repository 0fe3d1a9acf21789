// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include <segment-intersection/segment.hpp>

#include "cases.hpp"
#include "geometry/verdict.hpp"
#include "printers.hpp"
#include "segment_orders.hpp"

namespace {

using segment_intersection::Point;
using segment_intersection::Segment;
using segment_intersection::segments_intersect;

// The answer is a property of the two point sets, so it must not depend on
// which segment comes first or on the direction of either.
void ExpectVerdictInEveryOrder(const Segment& a, const Segment& b, bool expected) {
  segment_orders::for_every_order(a, b, [expected](const Segment& l1, const Segment& l2) {
    EXPECT_EQ(segments_intersect(l1, l2), expected)
        << "l1 " << testing::PrintToString(l1) << ", l2 " << testing::PrintToString(l2);
  });
}

struct PairCase {
  const char* name;
  Segment a;
  Segment b;
  bool intersect;
};

constexpr std::array<PairCase, 13> kPositiveLengthCases{{
    {"proper crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true},
    {"lines cross beyond both segments", {{0, 0}, {1, 1}}, {{3, 0}, {2, 1}}, false},
    {"lines cross beyond one segment", {{0, 0}, {4, 4}}, {{3, 0}, {2.5, 0.5}}, false},
    {"sharing only an endpoint", {{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}, true},
    {"an endpoint on the other's interior", {{0, 0}, {2, 0}}, {{1, 0}, {1, 5}}, true},
    {"endpoint on the extension past the end", {{0, 0}, {1, 0}}, {{2, 0}, {2, 1}}, false},
    {"collinear, overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, true},
    {"collinear, one inside the other", {{0, 0}, {4, 0}}, {{1, 0}, {2, 0}}, true},
    {"collinear, end to end", {{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, true},
    {"collinear, disjoint past the end", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, false},
    {"collinear, disjoint behind the start", {{0, 0}, {1, 0}}, {{-3, 0}, {-2, 0}}, false},
    {"parallel on different lines", {{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}, false},
    {"identical", {{0, 0}, {2, 1}}, {{0, 0}, {2, 1}}, true},
}};

// Collinear cases on lines where the x products or the y products vanish, so
// that only the other coordinate orders the points.
constexpr std::array<PairCase, 4> kCollinearOffAxisCases{{
    {"vertical, overlapping", {{0, 0}, {0, 2}}, {{0, 1}, {0, 3}}, true},
    {"vertical, disjoint", {{0, 0}, {0, 1}}, {{0, 2}, {0, 3}}, false},
    {"diagonal, touching", {{0, 0}, {1, 1}}, {{1, 1}, {3, 3}}, true},
    {"diagonal, disjoint", {{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, false},
}};

constexpr std::array<PairCase, 8> kZeroLengthCases{{
    {"point inside the other segment", {{1, 1}, {1, 1}}, {{0, 0}, {2, 2}}, true},
    {"point inside a horizontal segment", {{1, 0}, {1, 0}}, {{0, 0}, {3, 0}}, true},
    {"point on an endpoint of the other", {{0, 0}, {0, 0}}, {{0, 0}, {2, 2}}, true},
    {"point on the line, past the end", {{3, 3}, {3, 3}}, {{0, 0}, {2, 2}}, false},
    {"point off the line", {{1, 0}, {1, 0}}, {{0, 0}, {2, 2}}, false},
    {"two points at the same place", {{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}, true},
    {"two points apart", {{1, 2}, {1, 2}}, {{2, 1}, {2, 1}}, false},
    {"two points at +0 and -0", {{0, 0}, {0, 0}}, {{-0.0, 0}, {0, -0.0}}, true},
}};

template <std::size_t N>
void ExpectVerdicts(const std::array<PairCase, N>& cases) {
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectVerdictInEveryOrder(c.a, c.b, c.intersect);
  }
}

TEST(SegmentsIntersect, PositiveLengthSegments) { ExpectVerdicts(kPositiveLengthCases); }

TEST(SegmentsIntersect, CollinearOffTheAxis) { ExpectVerdicts(kCollinearOffAxisCases); }

TEST(SegmentsIntersect, ZeroLengthSegmentsAreTheirPoint) { ExpectVerdicts(kZeroLengthCases); }

// The pairs the program reports, each with the verdict it is known to have.
TEST(SegmentsIntersect, ProgramPairs) {
  for (std::size_t i = 0; i < app::kCases.size(); ++i) {
    const app::Case& c = app::kCases.at(i);
    SCOPED_TRACE("case " + std::to_string(i + 1));
    ASSERT_TRUE(c.expected == app::Verdict::kIntersect ||
                c.expected == app::Verdict::kDoNotIntersect)
        << "the case states no verdict";
    ExpectVerdictInEveryOrder(c.l1, c.l2, c.expected == app::Verdict::kIntersect);
  }
}

// At the edges of the range in which products and squared lengths neither
// overflow nor underflow, the answers are still those of the geometry.
TEST(SegmentsIntersect, AnswersHoldAtTheEdgesOfTheRange) {
  const double big = std::ldexp(1.0, 510);
  const double tiny = std::ldexp(1.0, -511);
  ExpectVerdicts(std::array<PairCase, 5>{{
      {"diagonals crossing", {{-big, -big}, {big, big}}, {{-big, big}, {big, -big}}, true},
      {"point inside a long segment", {{big / 2, 0}, {big / 2, 0}}, {{-big, 0}, {big, 0}}, true},
      {"point past a long segment", {{big, 0}, {big, 0}}, {{-big, 0}, {big / 2, 0}}, false},
      {"parallel, tiny apart", {{0, 0}, {tiny, 0}}, {{0, tiny}, {tiny, tiny}}, false},
      {"tiny, crossing", {{0, 0}, {tiny, tiny}}, {{0, tiny}, {tiny, 0}}, true},
  }});
}

// The table of verdicts for four strict sides, made from the straddle rule,
// is the textbook's: the segments meet when the endpoints of each lie on
// either side of the other.
TEST(SegmentsIntersect, TheTableOfStrictSidesIsTheTextbooks) {
  for (unsigned i = 0; i < 16; ++i) {
    const bool first_side = ((i & 1U) != 0) != ((i & 2U) != 0);
    const bool second_side = ((i & 4U) != 0) != ((i & 8U) != 0);
    EXPECT_EQ(segment_intersection::verdict::kStrictSidesVerdicts[i], first_side && second_side)
        << "signs " << i;
  }
}

}  // namespace
