// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Times the intersection verdicts on the four sets of pairs the exact
// answers are tested on (tests/pair_sets.hpp), 1,000,000 pairs a set, each
// function the best of 5 runs over the whole set, in one process: the rule
// (segments_intersect), the checked verdict, the exact one, and CGAL's
// do_intersect with its filtered exact predicates
// (Exact_predicates_inexact_constructions_kernel) when built with it, the
// functions taking turns run by run.
// Prints nanoseconds per pair and the ratios, and fails when the exact
// verdicts and CGAL's disagree on any pair.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "pair_sets.hpp"

#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>
#endif

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 5;

using pair_sets::Pair;

// One function timed: its verdicts on a set, one a pair, and the fastest
// of its runs in nanoseconds per pair.
struct Timed {
  std::function<void(std::vector<char>&)> verdicts;
  std::vector<char> out;
  double best;
};

// Runs each function over the set kRuns times, the functions taking turns
// so that a slower spell of the machine falls on all of them alike.
void time_in_turns(std::vector<Timed*> timed) {
  for (int run = 0; run < kRuns; ++run) {
    for (Timed* t : timed) {
      const auto started = std::chrono::steady_clock::now();
      t->verdicts(t->out);
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - started;
      t->best = std::min(t->best, took.count() / static_cast<double>(t->out.size()));
    }
  }
}

struct Row {
  std::string set;
  double rule;
  double checked;
  double exact;
  double cgal;  // 0 when not measured
  long disagreements;
};

Row measure(pair_sets::Set set) {
  const std::vector<Pair> pairs = pair_sets::pairs(set, kPairs, 20261220);
  const std::size_t n = pairs.size();
  Timed rule{[&](std::vector<char>& out) {
               for (std::size_t i = 0; i < n; ++i) {
                 out[i] =
                     segment_intersection::segments_intersect(pairs[i].l1, pairs[i].l2) ? 1 : 0;
               }
             },
             std::vector<char>(n), 1e300};
  Timed checked{[&](std::vector<char>& out) {
                  for (std::size_t i = 0; i < n; ++i) {
                    const segment_intersection::CheckedIntersection c =
                        segment_intersection::checked_segments_intersect(pairs[i].l1, pairs[i].l2);
                    out[i] = static_cast<char>((c.value ? 1 : 0) | (c.certain ? 2 : 0));
                  }
                },
                std::vector<char>(n), 1e300};
  Timed exact{
      [&](std::vector<char>& out) {
        for (std::size_t i = 0; i < n; ++i) {
          out[i] = segment_intersection::exact_segments_intersect(pairs[i].l1, pairs[i].l2) ? 1 : 0;
        }
      },
      std::vector<char>(n), 1e300};
  std::vector<Timed*> timed{&rule, &checked, &exact};
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
  using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  std::vector<Kernel::Segment_2> l1s;
  std::vector<Kernel::Segment_2> l2s;
  for (const Pair& p : pairs) {
    l1s.emplace_back(Kernel::Point_2(p.l1.p1.x, p.l1.p1.y), Kernel::Point_2(p.l1.p2.x, p.l1.p2.y));
    l2s.emplace_back(Kernel::Point_2(p.l2.p1.x, p.l2.p1.y), Kernel::Point_2(p.l2.p2.x, p.l2.p2.y));
  }
  Timed cgal{[&](std::vector<char>& out) {
               for (std::size_t i = 0; i < n; ++i) {
                 out[i] = CGAL::do_intersect(l1s[i], l2s[i]) ? 1 : 0;
               }
             },
             std::vector<char>(n), 1e300};
  timed.push_back(&cgal);
#endif
  time_in_turns(timed);
  Row row{pair_sets::name(set), rule.best, checked.best, exact.best, 0, 0};
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
  row.cgal = cgal.best;
  for (std::size_t i = 0; i < n; ++i) {
    row.disagreements += cgal.out[i] != exact.out[i] ? 1 : 0;
  }
#endif
  return row;
}

}  // namespace

int main() {
  std::vector<Row> rows;
  for (const pair_sets::Set set : pair_sets::kSets) {
    rows.push_back(measure(set));
  }
  std::printf("ns per pair, best of %d runs of %d pairs\n\n", kRuns, kPairs);
  std::printf(
      "| set | rule | checked | exact | CGAL | exact / CGAL | exact / rule | checked / rule |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  long disagreements = 0;
  for (const Row& r : rows) {
    if (r.cgal > 0) {
      std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |\n", r.set.c_str(),
                  r.rule, r.checked, r.exact, r.cgal, r.exact / r.cgal, r.exact / r.rule,
                  r.checked / r.rule);
    } else {
      std::printf("| %s | %.1f | %.1f | %.1f | | | %.2f | %.2f |\n", r.set.c_str(), r.rule,
                  r.checked, r.exact, r.exact / r.rule, r.checked / r.rule);
    }
    disagreements += r.disagreements;
  }
  if (disagreements > 0) {
    std::fprintf(stderr, "the exact verdicts and CGAL's disagree on %ld pairs\n", disagreements);
    return 1;
  }
  return 0;
}
