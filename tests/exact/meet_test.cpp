// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Where and how two segments meet, against rational arithmetic (GMP) with
// the crossing points rounded by MPFR, on sets that aim at the hard cases,
// in each of the four rounding modes; one pair at a time, forced through
// the widest integers, and in a batch.

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

#include "bits.hpp"
#include "crossing_sets.hpp"
#include "exact_intersection.hpp"
#include "failures.hpp"
#include "printers.hpp"
#include "rounding_modes.hpp"
#include "segment_orders.hpp"

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
#include "geometry/meet_entries.hpp"
#endif

namespace {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

// Pairs a set: 4,000, or 500 under the sanitizers, whose checks of memory
// and of undefined behaviour need no more; or what the environment
// variable SEGMENT_INTERSECTION_MEET_PAIRS says, for a longer run by hand.
int pairs_per_set() {
  // The variable wins over both defaults. atoi reads text that starts with no number as 0.
  const char* given = std::getenv("SEGMENT_INTERSECTION_MEET_PAIRS");
  if (given != nullptr) {
    return std::atoi(given);
  }
#if defined(SEGMENT_INTERSECTION_TESTS_UNDER_SANITIZERS)
  return 500;
#else
  return 4000;
#endif
}

using bits::same;

// Holds two answers to the same kind, endpoint bits and points. The points go through same() of
// bits.hpp, not the plain == that the order test uses.
bool same_answer(const Intersection& a, const Intersection& b) {
  return a.kind == b.kind && a.endpoints == b.endpoints && same(a.point, b.point) &&
         same(a.end, b.end);
}

std::string shown(const Intersection& r) {
  // Indexed by the numeric value of the kind, so the names must stay in the order of the
  // enumerators, and a new kind needs an entry here or the lookup runs past the array.
  static const std::array<const char*, 4> kinds = {"none", "crossing", "touch", "overlap"};
  return std::string(kinds[static_cast<std::size_t>(r.kind)]) + " endpoints " +
         std::to_string(r.endpoints) + " at " + testing::PrintToString(r.point) + " to " +
         testing::PrintToString(r.end);
}

std::string shown(const crossing_sets::Pair& p) {
  return "l1 " + testing::PrintToString(p.l1) + ", l2 " + testing::PrintToString(p.l2);
}

// A set, and, where a test asks for them, exact geometry's answers,
// worked out once.
struct Known {
  crossing_sets::Set set;
  std::vector<crossing_sets::Pair> pairs;
  // Either as long as `pairs`, with answers[i] for pairs[i], or empty when made without answers;
  // tests that read it must start from known_sets().
  std::vector<exact_intersection::Answer> answers;
};

// Makes every set with the same count and seed whether or not answers are wanted, so both kinds of
// list ask for the same pairs; leaving the answers out saves the rational arithmetic.
std::vector<Known> sets_made(bool with_answers) {
  std::vector<Known> made;
  for (const crossing_sets::Set set : crossing_sets::kSets) {
    Known k{set, crossing_sets::pairs(set, pairs_per_set(), 20270102), {}};
    for (const crossing_sets::Pair& p : k.pairs) {
      if (with_answers) {
        k.answers.push_back(exact_intersection::of(p.l1, p.l2));
      }
    }
    made.push_back(std::move(k));
  }
  return made;
}

// Made on the first call and shared by the later ones. The tests pass it as an argument to
// in_every_mode(), so it is worked out before that function sets its first mode, unlike the
// answers, which are asked for inside the loop.
const std::vector<Known>& known_sets() {
  static const std::vector<Known> sets = sets_made(true);
  return sets;
}

// For tests that compare the library with itself, in another order or in a batch, and so need no
// exact answers.
const std::vector<Known>& unknown_sets() {
  static const std::vector<Known> sets = sets_made(false);
  return sets;
}

// Runs check(set) for each set in each rounding mode.
template <typename Check>
void in_every_mode(const std::vector<Known>& sets, const Check& check) {
  for (const Known& k : sets) {
    for (const rounding_modes::Mode& mode : rounding_modes::all()) {
      SCOPED_TRACE(crossing_sets::name(k.set) + ", rounding " + mode.name);
      // A failed assertion returns from this function only: the sets and modes that remain are
      // skipped, and the calling test goes on after the call.
      ASSERT_TRUE(rounding_modes::supported(mode));
      const rounding_modes::Rounding rounding(mode);
      check(k);
    }
  }
}

// Compares all of an answer but the position of a crossing, and also asks
// exact_segments_intersect() about the same pair, so that the two functions cannot disagree on
// whether the segments meet.
TEST(KindIsExactGeometrys, OnEverySetInEveryRoundingMode) {
  in_every_mode(known_sets(), [](const Known& k) {
    Failures failures;
    std::map<IntersectionKind, long> kinds;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      const crossing_sets::Pair& p = k.pairs[i];
      const Intersection& expected = k.answers[i].expected;
      const Intersection r = segment_intersection::intersection(p.l1, p.l2);
      failures.checked();
      // Counts the expected kinds, not the answers given, so the totals describe the set itself
      // and are the same in each mode. A kind that never occurs reads as 0 below.
      ++kinds[expected.kind];
      // The crossing point is the next test's; here the kind, the
      // endpoints, and the exact points of touches and overlaps.
      const bool exact_points = expected.kind == IntersectionKind::crossing ||
                                (same(r.point, expected.point) && same(r.end, expected.end));
      const bool verdict = segment_intersection::exact_segments_intersect(p.l1, p.l2);
      if (r.kind != expected.kind || r.endpoints != expected.endpoints || !exact_points ||
          verdict != (r.kind != IntersectionKind::none)) {
        failures.add(shown(p) + ": " + shown(r) + ", exact " + shown(expected));
      }
    }
    EXPECT_TRUE(failures.none("answers are not exact geometry's"));
    // The totals do not depend on the mode, so they are printed in one of the four, once for each
    // set.
    if (std::fegetround() == FE_TONEAREST) {
      std::cout << crossing_sets::name(k.set) << ": " << kinds[IntersectionKind::none] << " apart, "
                << kinds[IntersectionKind::crossing] << " crossing, "
                << kinds[IntersectionKind::touch] << " touching, "
                << kinds[IntersectionKind::overlap] << " overlapping" << std::endl;
    }
  });
}

// Each coordinate of each crossing is MPFR's nearest double, through the
// integers intersection() chooses and through the widest ones.
TEST(CrossingPointsAreCorrectlyRounded, OnEverySetInEveryRoundingMode) {
  in_every_mode(known_sets(), [](const Known& k) {
    Failures failures;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      const Intersection& expected = k.answers[i].expected;
      if (expected.kind != IntersectionKind::crossing) {
        continue;
      }
      const crossing_sets::Pair& p = k.pairs[i];
      failures.checked();
      const Point point = segment_intersection::intersection(p.l1, p.l2).point;
      bool right = same(point, expected.point);
#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
      // The `true` asks for the widest integers. The message below prints only the point from
      // intersection(), so when that point equals the nearest one, it was this second path that
      // failed.
      right = right && same(segment_intersection::meet_entries::crossing_point(p.l1, p.l2, true),
                            expected.point);
#endif
      if (!right) {
        failures.add(shown(p) + ": " + testing::PrintToString(point) + ", nearest " +
                     testing::PrintToString(expected.point));
      }
    }
    EXPECT_TRUE(failures.none("crossing points are not the nearest doubles"));
  });
}

// The sets reach what they aim at: exact ties in the halfway set, and
// subnormal coordinates in the subnormal one.
TEST(CrossingPointsAreCorrectlyRounded, TheSetsHoldTiesAndSubnormals) {
  long ties = 0;
  long subnormal = 0;
  for (const crossing_sets::Set set :
       {crossing_sets::Set::kHalfway, crossing_sets::Set::kSubnormal}) {
    for (const crossing_sets::Pair& p : crossing_sets::pairs(set, pairs_per_set(), 20270102)) {
      const exact_intersection::Answer a = exact_intersection::of(p.l1, p.l2);
      // Pairs without a crossing have no coordinates to classify.
      if (!a.crossing) {
        continue;
      }
      // The coordinates are counted one by one, so a single crossing can add two to either total,
      // and both sets feed both totals.
      for (const mpq_class* c : {&a.crossing->x, &a.crossing->y}) {
        const double nearest = exact_intersection::nearest(*c);
        // The neighbour of `nearest` on the other side of the exact value. For 1 + 2^-53,
        // `nearest` is 1 by ties to even and lies below, so `away` is 1 + 2^-52; their mean, taken
        // in rationals, is the value itself, and the coordinate counts as a tie.
        const double away = std::nextafter(nearest, mpq_class(nearest) < *c ? INFINITY : -INFINITY);
        ties +=
            mpq_class(nearest) != *c && (mpq_class(nearest) + mpq_class(away)) / 2 == *c ? 1 : 0;
        // Zero is left out because it is below DBL_MIN without being subnormal.
        subnormal += nearest != 0 && std::fabs(nearest) < DBL_MIN ? 1 : 0;
      }
    }
  }
  std::cout << ties << " coordinates halfway between two doubles, " << subnormal << " subnormal"
            << std::endl;
  // With 4,000 pairs a set, more than 1,000 ties are needed. This guards the rounding test above:
  // if the sets stopped producing hard cases, it would pass without testing them.
  EXPECT_GT(ties, pairs_per_set() / 4);
  EXPECT_GT(subnormal, pairs_per_set() / 4);
}

// Each of the eight orders of a pair: the segments swapped or not, each
// reversed or not; and where each endpoint of the pair as given is then.
struct Order {
  bool swapped;
  // The two reversals name the segments by their place after the swap: with `swapped`,
  // `first_reversed` reverses the given l2.
  bool first_reversed;
  bool second_reversed;
};

// Swaps first and reverses afterwards; endpoints_in_order() relies on this order to follow each
// endpoint.
crossing_sets::Pair in_order(const crossing_sets::Pair& p, const Order& o) {
  Segment first = o.swapped ? p.l2 : p.l1;
  Segment second = o.swapped ? p.l1 : p.l2;
  if (o.first_reversed) {
    first = segment_orders::reversed(first);
  }
  if (o.second_reversed) {
    second = segment_orders::reversed(second);
  }
  return {first, second};
}

// Moves each endpoint's bit to where in_order() puts that endpoint. Bits 0 and 1 are p1 and p2 of
// l1, bits 2 and 3 those of l2. For example, bit 0 alone, with `swapped` and `second_reversed`,
// goes to segment 1 and there to its other end: bit 3, so 1 becomes 8.
std::uint8_t endpoints_in_order(std::uint8_t endpoints, const Order& o) {
  unsigned moved = 0;
  for (unsigned bit = 0; bit < 4; ++bit) {
    if (((endpoints >> bit) & 1U) == 0) {
      continue;
    }
    // The segment's place after the swap, which is also the place by which the reversal is looked
    // up on the next line.
    const unsigned segment = (bit / 2) ^ (o.swapped ? 1U : 0U);
    const bool reversed = segment == 0 ? o.first_reversed : o.second_reversed;
    moved |= 1U << (2 * segment + ((bit % 2) ^ (reversed ? 1U : 0U)));
  }
  return static_cast<std::uint8_t>(moved);
}

// Takes the answer for the pair as given as the reference and asks the other seven orders for the
// same one, with the endpoint bits moved to match.
TEST(IntersectionIgnoresOrderAndDirection, OnEverySetInEveryRoundingMode) {
  in_every_mode(unknown_sets(), [](const Known& k) {
    Failures failures;
    // Plain equality, under which 0.0 and -0.0 are the same coordinate.
    const auto same_point = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
    for (const crossing_sets::Pair& p : k.pairs) {
      const Intersection given = segment_intersection::intersection(p.l1, p.l2);
      // Starts at 1 because variant 0 is the pair as given. The three bits are the fields of
      // Order: variant 5, for example, swaps the segments and reverses the second.
      for (unsigned variant = 1; variant < 8; ++variant) {
        const Order o{(variant & 1U) != 0, (variant & 2U) != 0, (variant & 4U) != 0};
        const crossing_sets::Pair q = in_order(p, o);
        const Intersection r = segment_intersection::intersection(q.l1, q.l2);
        failures.checked();
        // An overlap is a stretch with two ends, and a reordering may report them the other way
        // round; for the other kinds `point` and `end` must each match in place.
        const bool points = (same_point(r.point, given.point) && same_point(r.end, given.end)) ||
                            (r.kind == IntersectionKind::overlap &&
                             same_point(r.point, given.end) && same_point(r.end, given.point));
        if (r.kind != given.kind || !points ||
            r.endpoints != endpoints_in_order(given.endpoints, o)) {
          failures.add(shown(q) + ": " + shown(r) + ", given " + shown(given));
        }
      }
    }
    EXPECT_TRUE(failures.none("answers change with the order"));
  });
}

// The one-pair answers, asked for in the same mode, are the reference here; whether those are
// right is for the tests above.
TEST(BatchIntersectionsAreTheOnePairAnswers, OnEverySetInEveryRoundingMode) {
  in_every_mode(unknown_sets(), [](const Known& k) {
    std::vector<Segment> first;
    std::vector<Segment> second;
    for (const crossing_sets::Pair& p : k.pairs) {
      first.push_back(p.l1);
      second.push_back(p.l2);
    }
    // Sized beforehand, since the batch writes through a bare pointer, one answer for each pair.
    std::vector<Intersection> out(first.size());
    segment_intersection::intersection_batch(first.data(), second.data(), first.size(), out.data());
    Failures failures;
    for (std::size_t i = 0; i < first.size(); ++i) {
      failures.checked();
      const Intersection one = segment_intersection::intersection(first[i], second[i]);
      if (!same_answer(out[i], one)) {
        failures.add(shown(k.pairs[i]) + ": batch " + shown(out[i]) + ", one pair " + shown(one));
      }
    }
    EXPECT_TRUE(failures.none("batch answers are not the one-pair answers"));
  });
}

// A NaN or an infinity anywhere leaves nothing in common, in every mode.
TEST(KindIsExactGeometrys, NothingInCommonWithANonFiniteSegment) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With finite coordinates this segment and `other` cross at (1, 1), so an answer of `none` can
  // only come from the bad coordinate.
  const Segment crossing{{0, 0}, {2, 2}};
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    SCOPED_TRACE(mode.name);
    ASSERT_TRUE(rounding_modes::supported(mode));
    const rounding_modes::Rounding rounding(mode);
    for (const double bad : {inf, -inf, nan}) {
      for (int coordinate = 0; coordinate < 4; ++coordinate) {
        // Made afresh for each coordinate, so that exactly one of the four is bad at a time.
        Segment other{{0, 2}, {2, 0}};
        const std::array<double*, 4> at = {&other.p1.x, &other.p1.y, &other.p2.x, &other.p2.y};
        *at[static_cast<std::size_t>(coordinate)] = bad;
        // The bad segment is tried in second place, in first place, and against itself, where both
        // arguments hold the bad value and a finite segment would overlap itself.
        EXPECT_EQ(segment_intersection::intersection(crossing, other).kind, IntersectionKind::none);
        EXPECT_EQ(segment_intersection::intersection(other, crossing).kind, IntersectionKind::none);
        EXPECT_EQ(segment_intersection::intersection(other, other).kind, IntersectionKind::none);
      }
    }
  }
}

}  // namespace
