// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The batch forms against the one-pair (and one-point) functions, bit for
// bit: on the sets of pairs the benchmark measures and on pairs of special
// values, in each rounding mode this platform can set, at every count and
// offset the lanes' tails can meet; each path the library has (one pair at
// a time, two lanes, four), each forced where the static library lets a
// test reach it, and a path this CPU lacks reported as skipped.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "failures.hpp"
#include "pair_sets.hpp"
#include "printers.hpp"
#include "rounding_modes.hpp"

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
#include "geometry/batch_entries.hpp"
#endif

namespace {

using segment_intersection::CheckedIntersection;
using segment_intersection::Point;
using segment_intersection::Segment;

// A batch form: all three verdicts at once, on the pairs of two arrays,
// and the exact side of each point of an array against each segment of
// another.
struct Batch {
  void (*rule)(const Segment*, const Segment*, std::size_t, bool*);
  void (*checked)(const Segment*, const Segment*, std::size_t, CheckedIntersection*);
  void (*exact)(const Segment*, const Segment*, std::size_t, bool*);
  void (*sides)(const Segment*, const Point*, std::size_t, int*);
};

// The answers a batch form writes, as many bools as pairs, which a
// std::vector<bool> does not hold.
using Bools = std::unique_ptr<bool[]>;  // NOLINT(modernize-avoid-c-arrays)

Bools bools(std::size_t n) {
  return std::make_unique<bool[]>(n);  // NOLINT(modernize-avoid-c-arrays)
}

// Pairs as two arrays, the first segments and the second.
struct Pairs {
  std::vector<Segment> first;
  std::vector<Segment> second;
};

Pairs of_set(pair_sets::Set set, int count) {
  Pairs pairs;
  for (const pair_sets::Pair& p : pair_sets::pairs(set, count, 20261221)) {
    pairs.first.push_back(p.l1);
    pairs.second.push_back(p.l2);
  }
  return pairs;
}

// Segments of special values: signed zeros, the smallest subnormal and
// normal magnitudes, small integers, the largest doubles, infinities and
// NaN; with shared endpoints and segments of zero length among them.
Pairs of_special_values(int count) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      std::numeric_limits<double>::denorm_min(),
                                      -std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::min(),
                                      1.0,
                                      -1.0,
                                      2.0,
                                      3.0,
                                      0.5,
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      0x1p1023,
                                      kInf,
                                      -kInf,
                                      std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(29);
  const auto value = [&] { return values[static_cast<std::size_t>(random() % values.size())]; };
  const auto point = [&] { return Point{value(), value()}; };
  Pairs pairs;
  for (int i = 0; i < count; ++i) {
    const Segment l1{point(), point()};
    Segment l2{point(), point()};
    switch (random() % 4) {
      case 0:
        l2.p1 = l1.p2;  // a shared endpoint
        break;
      case 1:
        l2.p2 = l2.p1;  // zero length
        break;
      default:
        break;
    }
    pairs.first.push_back(l1);
    pairs.second.push_back(l2);
  }
  return pairs;
}

std::string describe(const Pairs& pairs, std::size_t i) {
  return "l1 " + testing::PrintToString(pairs.first[i]) + ", l2 " +
         testing::PrintToString(pairs.second[i]);
}

// The batch against the one-pair functions on every pair, in the current
// rounding mode, from each offset of the first lanes and to each count
// their tails can leave.
void check(const Batch& batch, const Pairs& pairs, Failures& failures) {
  const std::size_t n = pairs.first.size();
  const Bools rule = bools(n);
  const Bools exact = bools(n);
  std::vector<CheckedIntersection> checked(n);
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    const std::size_t count = n - offset - (offset == 1 ? 2 : 0);
    batch.rule(pairs.first.data() + offset, pairs.second.data() + offset, count, rule.get());
    batch.checked(pairs.first.data() + offset, pairs.second.data() + offset, count, checked.data());
    batch.exact(pairs.first.data() + offset, pairs.second.data() + offset, count, exact.get());
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = offset + k;
      const Segment& l1 = pairs.first[i];
      const Segment& l2 = pairs.second[i];
      const CheckedIntersection one = segment_intersection::checked_segments_intersect(l1, l2);
      failures.checked();
      if (rule[k] != segment_intersection::segments_intersect(l1, l2) ||
          checked[k].value != one.value || checked[k].certain != one.certain ||
          exact[k] != segment_intersection::exact_segments_intersect(l1, l2)) {
        failures.add(describe(pairs, i) + ", offset " + std::to_string(offset));
      }
    }
  }
  // The sides of the second segments' first endpoints against the first
  // segments, and of the first segments' second endpoints against the
  // second segments.
  std::vector<int> sides(n);
  for (const bool swapped : {false, true}) {
    const std::vector<Segment>& against = swapped ? pairs.second : pairs.first;
    std::vector<Point> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      points.push_back(swapped ? pairs.first[i].p2 : pairs.second[i].p1);
    }
    for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
      const std::size_t count = n - offset - (offset == 1 ? 2 : 0);
      batch.sides(against.data() + offset, points.data() + offset, count, sides.data());
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = offset + k;
        failures.checked();
        if (sides[k] != segment_intersection::exact_side(against[i].p1, against[i].p2, points[i])) {
          failures.add("segment " + testing::PrintToString(against[i]) + ", point " +
                       testing::PrintToString(points[i]) + ", offset " + std::to_string(offset));
        }
      }
    }
  }
  // Every count up to twice the widest lanes, and 0 with no arrays at all.
  for (std::size_t count = 0; count <= 9 && count <= n; ++count) {
    batch.rule(pairs.first.data(), pairs.second.data(), count, rule.get());
    batch.exact(pairs.first.data(), pairs.second.data(), count, exact.get());
    for (std::size_t i = 0; i < count; ++i) {
      failures.checked();
      if (rule[i] != segment_intersection::segments_intersect(pairs.first[i], pairs.second[i]) ||
          exact[i] !=
              segment_intersection::exact_segments_intersect(pairs.first[i], pairs.second[i])) {
        failures.add(describe(pairs, i) + ", count " + std::to_string(count));
      }
    }
  }
  batch.rule(nullptr, nullptr, 0, nullptr);
  batch.checked(nullptr, nullptr, 0, nullptr);
  batch.exact(nullptr, nullptr, 0, nullptr);
  batch.sides(nullptr, nullptr, 0, nullptr);
}

// Pairs a set: fewer where the tests run under an emulator, whose every
// instruction costs tens of the host's.
#if defined(SEGMENT_INTERSECTION_TESTS_UNDER_EMULATOR)
constexpr int kPairsOfASet = 2001;
#else
constexpr int kPairsOfASet = 10001;
#endif

// The batch on the sets and on special values, in every mode; and on
// one array given as both, its pairs each a segment with itself.
void check_everywhere(const Batch& batch) {
  std::vector<Pairs> all;
  all.reserve(pair_sets::kSets.size() + 1);
  for (const pair_sets::Set set : pair_sets::kSets) {
    all.push_back(of_set(set, kPairsOfASet));
  }
  all.push_back(of_special_values(4 * kPairsOfASet));
  for (const rounding_modes::Mode& mode : rounding_modes::all()) {
    if (!rounding_modes::supported(mode)) {
      continue;
    }
    SCOPED_TRACE(std::string("rounding ") + mode.name);
    const rounding_modes::Rounding rounding(mode);
    Failures failures;
    for (const Pairs& pairs : all) {
      check(batch, pairs, failures);
    }
    const Pairs& one_array = all.back();
    const Bools same = bools(one_array.first.size());
    batch.exact(one_array.first.data(), one_array.first.data(), one_array.first.size(), same.get());
    for (std::size_t i = 0; i < one_array.first.size(); ++i) {
      failures.checked();
      if (same[i] !=
          segment_intersection::exact_segments_intersect(one_array.first[i], one_array.first[i])) {
        failures.add("one array as both: " + testing::PrintToString(one_array.first[i]));
      }
    }
    EXPECT_TRUE(failures.none("batch answers differ from the one-pair answers"));
  }
}

TEST(BatchAnswersAreTheOnePairAnswers, AsTheLibraryChoosesThePath) {
  check_everywhere({segment_intersection::segments_intersect_batch,
                    segment_intersection::checked_segments_intersect_batch,
                    segment_intersection::exact_segments_intersect_batch,
                    segment_intersection::exact_side_batch});
}

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
namespace entries = segment_intersection::batch_entries;

template <entries::Path kPath>
Batch on_path() {
  return {
      [](const Segment* first, const Segment* second, std::size_t count, bool* out) {
        entries::segments_intersect(kPath, first, second, count, out);
      },
      [](const Segment* first, const Segment* second, std::size_t count, CheckedIntersection* out) {
        entries::checked_segments_intersect(kPath, first, second, count, out);
      },
      [](const Segment* first, const Segment* second, std::size_t count, bool* out) {
        entries::exact_segments_intersect(kPath, first, second, count, out);
      },
      [](const Segment* segments, const Point* points, std::size_t count, int* out) {
        entries::exact_side(kPath, segments, points, count, out);
      }};
}

TEST(BatchAnswersAreTheOnePairAnswers, OnePairAtATime) {
  check_everywhere(on_path<entries::Path::one_pair_at_a_time>());
}

TEST(BatchAnswersAreTheOnePairAnswers, TwoLanes) {
  if (!entries::available(entries::Path::two_lanes)) {
    GTEST_SKIP() << "this platform has no two lanes of doubles the library uses";
  }
  check_everywhere(on_path<entries::Path::two_lanes>());
}

// The library offers a path exactly where the CPU has what it needs.
TEST(BatchAnswersAreTheOnePairAnswers, OnlyPathsTheCpuHas) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  EXPECT_EQ(entries::available(entries::Path::four_lanes), __builtin_cpu_supports("avx2") != 0);
#else
  EXPECT_FALSE(entries::available(entries::Path::four_lanes));
#endif
  EXPECT_TRUE(entries::available(entries::Path::one_pair_at_a_time));
}

TEST(BatchAnswersAreTheOnePairAnswers, FourLanes) {
  if (!entries::available(entries::Path::four_lanes)) {
    GTEST_SKIP() << "this CPU, or this platform, has no AVX2";
  }
  check_everywhere(on_path<entries::Path::four_lanes>());
}
#endif

}  // namespace
