// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The exact answers and the certificate of the checked answers against
// rational arithmetic (GMP), on the four sets of pairs the benchmark
// measures, in each of the four rounding modes.

#include <gtest/gtest.h>

#include <cstddef>

#include <segment-intersection/segment.hpp>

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

TEST(ExactForEveryFiniteDouble, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures orientations;
    Failures verdicts;
    for (std::size_t i = 0; i < k.triples.size(); ++i) {
      const Triple& t = k.triples[i];
      orientations.checked();
      const int answer = segment_intersection::exact_orientation(t.start, t.end, t.point);
      if (answer != k.orientation[i]) {
        orientations.add(describe(t) + ": " + std::to_string(answer) + ", exact " +
                         std::to_string(k.orientation[i]));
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
    EXPECT_TRUE(verdicts.none("verdicts are not exact geometry's"));
  });
}

TEST(ExactVerdictsIgnoreOrderAndDirection, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures verdicts;
    for (std::size_t i = 0; i < k.pairs.size(); ++i) {
      segment_orders::for_every_order(
          k.pairs[i].l1, k.pairs[i].l2, [&](const Segment& l1, const Segment& l2) {
            verdicts.checked();
            if (segment_intersection::exact_segments_intersect(l1, l2) != k.intersect[i]) {
              verdicts.add(describe(Pair{l1, l2}));
            }
          });
    }
    EXPECT_TRUE(verdicts.none("verdicts change with the order"));
  });
}

// No certain answer is wrong, in any mode.
TEST(CertainAnswersAreExact, OnEverySetInEveryRoundingMode) {
  in_every_mode([](const Known& k) {
    Failures lies;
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
