// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The sets of pairs the benchmark measures, with exact geometry's
// answers worked out once in rational arithmetic (GMP), which needs no
// rounding mode, and a way to check each in each of the four modes.
//
// The number of pairs of each set is 25,000, or what the environment
// variable SEGMENT_INTERSECTION_EXACT_PAIRS says, for a longer run by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "exact_geometry.hpp"
#include "pair_sets.hpp"
#include "printers.hpp"
#include "rounding_modes.hpp"

namespace known_sets {

using pair_sets::Pair;
using pair_sets::Set;
using segment_intersection::Point;
using segment_intersection::Segment;

inline int pairs_per_set() {
  const char* given = std::getenv("SEGMENT_INTERSECTION_EXACT_PAIRS");
  if (given == nullptr) {
    return 25000;
  }
  return std::atoi(given);
}

// One orientation question: the point against the directed segment.
struct Triple {
  Point start;
  Point end;
  Point point;
};

// The four triples a pair's verdict can ask about.
inline std::vector<Triple> triples_of(const Pair& pair) {
  return {{pair.l1.p1, pair.l1.p2, pair.l2.p1},
          {pair.l1.p1, pair.l1.p2, pair.l2.p2},
          {pair.l2.p1, pair.l2.p2, pair.l1.p1},
          {pair.l2.p1, pair.l2.p2, pair.l1.p2}};
}

// A set with exact geometry's answers, worked out once.
struct Known {
  std::vector<Pair> pairs;
  std::vector<Triple> triples;
  std::vector<int> orientation;  // for each triple
  std::vector<int> side;         // for each triple
  std::vector<bool> intersect;   // for each pair
};

inline Known known(Set set) {
  Known k;
  k.pairs = pair_sets::pairs(set, pairs_per_set(), 20261220);
  for (const Pair& pair : k.pairs) {
    for (const Triple& t : triples_of(pair)) {
      k.triples.push_back(t);
      k.orientation.push_back(exact_geometry::orientation(t.start, t.end, t.point));
      k.side.push_back(exact_geometry::side(t.start, t.end, t.point));
    }
    k.intersect.push_back(exact_geometry::segments_intersect(pair.l1, pair.l2));
  }
  return k;
}

inline const std::vector<Known>& known_sets() {
  static const std::vector<Known> sets = [] {
    std::vector<Known> made;
    made.reserve(pair_sets::kSets.size());
    for (const Set set : pair_sets::kSets) {
      made.push_back(known(set));
    }
    return made;
  }();
  return sets;
}

inline std::string describe(const Triple& t) {
  return "segment " + testing::PrintToString(Segment{t.start, t.end}) + ", point " +
         testing::PrintToString(t.point);
}

inline std::string describe(const Pair& p) {
  return "l1 " + testing::PrintToString(p.l1) + ", l2 " + testing::PrintToString(p.l2);
}

// Runs `check(set, mode)` for each set in each rounding mode, the mode set
// while it runs.
template <typename Check>
void in_every_mode(const Check& check) {
  for (std::size_t s = 0; s < pair_sets::kSets.size(); ++s) {
    for (const rounding_modes::Mode& mode : rounding_modes::all()) {
      SCOPED_TRACE(pair_sets::name(pair_sets::kSets[s]) + ", rounding " + mode.name);
      ASSERT_TRUE(rounding_modes::supported(mode));
      const rounding_modes::Rounding rounding(mode);
      check(known_sets()[s]);
    }
  }
}

}  // namespace known_sets
