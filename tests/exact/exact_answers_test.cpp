// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The exact answers and the certificate of the checked answers against
// rational arithmetic (GMP), on the sets of pairs the benchmark
// measures, in each of the four rounding modes.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "exact_geometry.hpp"
#include "failures.hpp"
#include "known_sets.hpp"
#include "segment_orders.hpp"

namespace {

using known_sets::describe;
using known_sets::in_every_mode;
using known_sets::Known;
using known_sets::Pair;
using known_sets::Segment;
using known_sets::Triple;

// Each triple is asked one at a time and its segment and point are set aside, so that the same
// questions can then go through the batch. The expected answers come from `Known`, where they are
// stored at the triple's own index. The three tallies are kept apart so that a failure says which
// function is wrong.
TEST(ExactForEveryFiniteDouble, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures orientations;
    Failures sides;
    Failures verdicts;
    // These two stay in step with `k.triples`: entry i of both, of `batch` and of `k.side` belong
    // to the same triple, which is what lets the later loop compare by index alone.
    std::vector<Segment> segments;
    std::vector<segment_intersection::Point> points;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      orientations.checked();
      const int answer = segment_intersection::exact_orientation(t.start, t.end, t.point);
      if (answer != k.orientation[i]) {
        orientations.add(describe(t) + ": " + std::to_string(answer) + ", exact " +
                         std::to_string(k.orientation[i]));
      }
      sides.checked();
      const int side = segment_intersection::exact_side(t.start, t.end, t.point);
      if (side != k.side[i]) {
        sides.add(describe(t) + ": side " + std::to_string(side) + ", exact " +
                  std::to_string(k.side[i]));
      }
      segments.push_back({t.start, t.end});
      points.push_back(t.point);
    }
    // The batch's output starts at 2, which is no side's value (-1, 0 or +1), so an entry the
    // batch leaves unwritten shows up as a failure instead of passing for a zero.
    std::vector<int> batch(k.triples.size(), 2);
    segment_intersection::exact_side_batch(segments.data(), points.data(), segments.size(),
                                           batch.data());
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // Counted in the same tally as the single answers, so each triple adds two checks to
      // `sides`.
      sides.checked();
      if (batch[i] != k.side[i]) {
        sides.add(describe(k.triples[i]) + ": batch side " + std::to_string(batch[i]) + ", exact " +
                  std::to_string(k.side[i]));
      }
    }
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      verdicts.checked();
      if (segment_intersection::exact_segments_intersect(k.pairs[i].l1, k.pairs[i].l2) !=
          k.intersect[i]) {
        verdicts.add(describe(k.pairs[i]));
      }
    }
    EXPECT_TRUE(orientations.none("orientations are not exact geometry's"));
    EXPECT_TRUE(sides.none("sides are not exact geometry's"));
    EXPECT_TRUE(verdicts.none("verdicts are not exact geometry's"));
  });
}

// The expected verdict is the one worked out for the pair as it was made; each reordering is held
// to that same value, since swapping segments or reversing one leaves the set of shared points as
// it was.
TEST(ExactVerdictsIgnoreOrderAndDirection, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures verdicts;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      segment_orders::for_every_order(
          k.pairs[i].l1, k.pairs[i].l2, [&](const Segment& l1, const Segment& l2) {
            verdicts.checked();
            if (segment_intersection::exact_segments_intersect(l1, l2) != k.intersect[i]) {
              // Describes the pair in the order that failed, not the order of `k.pairs[i]`, so the
              // message can be replayed as it stands.
              verdicts.add(describe(Pair{l1, l2}));
            }
          });
    }
    EXPECT_TRUE(verdicts.none("verdicts change with the order"));
  });
}

// Pairs whose coordinates are the largest doubles, the smallest, and
// values of 2^-1000 and 2^1000 beside them: differences that overflow, or
// that rounding down or toward zero holds at the largest double, and cross
// terms that leave the filter's range, in every mode; the exact verdicts,
// one pair at a time and in a batch, and the checked ones' certainty.
TEST(ExactForEveryFiniteDouble, OnPairsNearTheLimitsInEveryRoundingMode) {
  // For example, 0x1.8p1023 less -0x1.8p1023 is 1.5 * 2^1024, past DBL_MAX: to nearest and upward
  // it becomes infinity, downward and toward zero it stays at DBL_MAX.
  const std::vector<double> values = {
      DBL_MAX, -DBL_MAX, 0x1p-1000, -0x1p-1000, 0x1.8p-1000, -0x1.8p-1000, 0, 1,
      -1,      0x1p1000, -0x1p1000, 0x1.8p1023, -0x1.8p1023, 0x1p-1074,    3};
  // The fixed seed gives the same pairs on each run, and the braces below evaluate their calls
  // from left to right, so the coordinates are drawn in a fixed order too.
  std::mt19937_64 random(31);
  const auto value = [&] { return values[random() % values.size()]; };
  std::vector<Segment> first;
  std::vector<Segment> second;
  std::vector<bool> exact;
  for (int i = 0; i < 50000; ++i) {
    first.push_back({{value(), value()}, {value(), value()}});
    second.push_back({{value(), value()}, {value(), value()}});
    // Worked out once, before the loop sets a rounding mode, and then compared with the answers of
    // every mode.
    exact.push_back(exact_geometry::segments_intersect(first.back(), second.back()));
  }
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    SCOPED_TRACE(mode.name);
    ASSERT_TRUE(rounding_modes::supported(mode));
    // Named so that it lives to the end of the loop's body; an unnamed temporary would be
    // destroyed at the end of this statement, before the calls below run.
    const rounding_modes::Rounding rounding(mode);
    // The batch writes bools, which a std::vector<bool> does not hold.
    // NOLINTNEXTLINE(modernize-avoid-c-arrays)
    const std::unique_ptr<bool[]> batch_out = std::make_unique<bool[]>(first.size());
    segment_intersection::exact_segments_intersect_batch(first.data(), second.data(), first.size(),
                                                         batch_out.get());
    Failures failures;
    for (std::size_t i = 0; i < first.size(); ++i) {
      failures.checked();
      const segment_intersection::CheckedIntersection checked =
          segment_intersection::checked_segments_intersect(first[i], second[i]);
      // The single and the batch verdict must both match, but a checked answer counts only when it
      // claims certainty: an uncertain one passes whatever its value.
      if (segment_intersection::exact_segments_intersect(first[i], second[i]) != exact[i] ||
          batch_out[i] != exact[i] || (checked.certain && checked.value != exact[i])) {
        failures.add(describe(Pair{first[i], second[i]}));
      }
    }
    EXPECT_TRUE(failures.none("verdicts near the limits are not exact geometry's"));
  }
}

// No certain answer is wrong, in any mode.
TEST(CertainAnswersAreExact, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures lies;
    // Printed only when the expectation fails, beside the failures. It is no threshold: a mode in
    // which few answers are certain still passes.
    long certain = 0;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      const segment_intersection::CheckedOrientation checked =
          segment_intersection::checked_orientation(t.start, t.end, t.point);
      lies.checked();
      if (checked.certain) {
        ++certain;
        if (checked.value != k.orientation[i]) {
          lies.add(describe(t));
        }
      }
    }
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      const segment_intersection::CheckedIntersection checked =
          segment_intersection::checked_segments_intersect(k.pairs[i].l1, k.pairs[i].l2);
      // Uncertain answers are counted as checked too, so the tally is of questions asked and
      // `certain` is of those that could fail.
      lies.checked();
      if (checked.certain) {
        ++certain;
        if (checked.value != k.intersect[i]) {
          lies.add(describe(k.pairs[i]));
        }
      }
    }
    EXPECT_TRUE(lies.none("certain answers are not exact geometry's"))
        << ", " << certain << " certain";
  });
}

}  // namespace
