// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Times the intersection verdicts on the sets of pairs the exact
// answers are tested on (tests/pair_sets.hpp), in one process, each
// function the best of 5 runs over the whole set, the functions taking
// turns run by run:
//
// - one pair a call: the rule (segments_intersect), the checked verdict,
//   the exact one, the textbook's verdict on an adaptive orient2d written
//   from Shewchuk's paper (adaptive_orient2d.hpp), whose answers that are
//   not the exact verdict's are counted, and CGAL's do_intersect with its
//   filtered exact predicates (Exact_predicates_inexact_constructions_kernel)
//   when built with it, on PAIRS pairs of each set;
// - many pairs a call: the batch forms, on each path the CPU has (two
//   lanes, and four where it has AVX2), at 1,000 pairs a call (cycling
//   through every thousand of the largest array, so that no branch
//   predictor learns one), at 100,000 and at LARGEST pairs a call, beside
//   a plain streaming read of the same arrays that writes a byte a pair,
//   the memory floor, on each set, with the ratio of each to a call for
//   each pair on the same arrays.
//
//   predicates [PAIRS [LARGEST]]     1,000,000 and 10,000,000 by default
//
// Prints nanoseconds per pair and the ratios. Fails when the exact
// verdicts and CGAL's disagree on a pair, or a batch form and its one-pair
// function on one.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "adaptive_orient2d.hpp"
#include "arguments.hpp"
#include "geometry/batch_entries.hpp"
#include "pair_sets.hpp"

#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>
#endif

namespace {

constexpr int kRuns = 5;

using pair_sets::Pair;
using segment_intersection::CheckedIntersection;
using segment_intersection::Segment;
namespace entries = segment_intersection::batch_entries;

// One function timed: its verdicts on a set, one a pair, and the fastest
// of its runs in nanoseconds per pair.
struct Timed {
  std::function<void(std::vector<char>&)> verdicts;
  std::vector<char> out;
  double best;
};

// Runs each function over the set kRuns times, the functions taking turns
// so that a slower spell of the machine falls on all of them alike.
void time_in_turns(const std::vector<Timed*>& timed) {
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

// ---- One pair a call ----

struct Row {
  std::string set;
  double rule;
  double checked;
  double exact;
  double cgal;  // 0 when not measured
  long disagreements;
  double orient2d;      // the verdict on the adaptive orient2d
  long orient2d_wrong;  // its answers that are not exact geometry's
};

Row measure(pair_sets::Set set, int count) {
  const std::vector<Pair> pairs = pair_sets::pairs(set, count, 20261220);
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
                    const CheckedIntersection c =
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
  Timed orient2d{[&](std::vector<char>& out) {
                   for (std::size_t i = 0; i < n; ++i) {
                     out[i] =
                         adaptive_orient2d::segments_intersect(pairs[i].l1, pairs[i].l2) ? 1 : 0;
                   }
                 },
                 std::vector<char>(n), 1e300};
  std::vector<Timed*> timed{&rule, &checked, &exact, &orient2d};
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
  Row row{pair_sets::name(set), rule.best, checked.best, exact.best, 0, 0, orient2d.best, 0};
  for (std::size_t i = 0; i < n; ++i) {
    row.orient2d_wrong += orient2d.out[i] != exact.out[i] ? 1 : 0;
  }
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
  row.cgal = cgal.best;
  for (std::size_t i = 0; i < n; ++i) {
    row.disagreements += cgal.out[i] != exact.out[i] ? 1 : 0;
  }
#endif
  return row;
}

// ---- Many pairs a call ----

struct Arrays {
  std::vector<Segment> first;
  std::vector<Segment> second;
};

Arrays arrays_of(pair_sets::Set set, std::size_t count) {
  Arrays arrays;
  arrays.first.reserve(count);
  arrays.second.reserve(count);
  for (const Pair& p : pair_sets::pairs(set, static_cast<int>(count), 20261221)) {
    arrays.first.push_back(p.l1);
    arrays.second.push_back(p.l2);
  }
  return arrays;
}

// A read of every coordinate of every pair, once, and a byte written a
// pair: what any batch form must at least do.
void streaming_read(const Segment* first, const Segment* second, std::size_t count, bool* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const double sum = first[i].p1.x + first[i].p1.y + first[i].p2.x + first[i].p2.y +
                       second[i].p1.x + second[i].p1.y + second[i].p2.x + second[i].p2.y;
    out[i] = sum > 0;
  }
}

// Calls `f` on the whole of the arrays' first `total` pairs, `per_call` at a
// time.
template <typename Out, typename F>
void in_calls(const Arrays& a, std::size_t total, std::size_t per_call, Out* out, const F& f) {
  for (std::size_t i = 0; i < total; i += per_call) {
    const std::size_t count = std::min(per_call, total - i);
    f(a.first.data() + i, a.second.data() + i, count, out + i);
  }
}

struct BatchRow {
  std::string set;
  std::size_t per_call;
  std::string path;
  double floor;
  double rule;
  double checked;
  double exact;
};

struct Path {
  const char* name;
  entries::Path path;
};

// The batch forms on each path at one size of call, against the floor, on
// `total` pairs; a disagreement with the one-pair functions counts.
std::vector<BatchRow> measure_batches(pair_sets::Set set, const Arrays& a, std::size_t total,
                                      std::size_t per_call, const std::vector<Path>& paths,
                                      long& disagreements) {
  const std::size_t n = total;
  std::vector<BatchRow> rows;
  const auto bools = std::make_unique<bool[]>(n);
  const auto checks = std::make_unique<CheckedIntersection[]>(n);
  for (const Path& p : paths) {
    Timed floor{[&](std::vector<char>&) { in_calls(a, n, per_call, bools.get(), streaming_read); },
                std::vector<char>(n), 1e300};
    Timed rule{[&](std::vector<char>&) {
                 in_calls(a, n, per_call, bools.get(),
                          [&](const Segment* f, const Segment* s, std::size_t c, bool* o) {
                            entries::segments_intersect(p.path, f, s, c, o);
                          });
               },
               std::vector<char>(n), 1e300};
    Timed checked{
        [&](std::vector<char>&) {
          in_calls(a, n, per_call, checks.get(),
                   [&](const Segment* f, const Segment* s, std::size_t c, CheckedIntersection* o) {
                     entries::checked_segments_intersect(p.path, f, s, c, o);
                   });
        },
        std::vector<char>(n), 1e300};
    Timed exact{[&](std::vector<char>&) {
                  in_calls(a, n, per_call, bools.get(),
                           [&](const Segment* f, const Segment* s, std::size_t c, bool* o) {
                             entries::exact_segments_intersect(p.path, f, s, c, o);
                           });
                },
                std::vector<char>(n), 1e300};
    time_in_turns({&floor, &rule, &checked, &exact});
    // The last run's answers, each against its one-pair function.
    for (std::size_t i = 0; i < n; i += 1 + i / 64) {
      const CheckedIntersection one =
          segment_intersection::checked_segments_intersect(a.first[i], a.second[i]);
      disagreements +=
          (bools[i] != segment_intersection::exact_segments_intersect(a.first[i], a.second[i]) ||
           checks[i].value != one.value || checks[i].certain != one.certain)
              ? 1
              : 0;
    }
    rows.push_back(
        {pair_sets::name(set), per_call, p.name, floor.best, rule.best, checked.best, exact.best});
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t pairs = count_argument(argc, argv, 1, 1000000);
  const std::size_t largest = count_argument(argc, argv, 2, 10000000);

  std::vector<Row> rows;
  for (const pair_sets::Set set : pair_sets::kSets) {
    rows.push_back(measure(set, static_cast<int>(pairs)));
  }
  std::printf("One pair a call: ns per pair, best of %d runs of %zu pairs\n\n", kRuns, pairs);
  std::printf(
      "| set | rule | checked | exact | CGAL | adaptive orient2d | exact / CGAL | exact / "
      "adaptive orient2d | exact / rule | checked / rule | adaptive orient2d wrong |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  long disagreements = 0;
  for (const Row& r : rows) {
    char cgal[64] = "| |";
    if (r.cgal > 0) {
      std::snprintf(cgal, sizeof cgal, "| %.1f |", r.cgal);
    }
    char cgal_ratio[32] = "";
    if (r.cgal > 0) {
      std::snprintf(cgal_ratio, sizeof cgal_ratio, "%.2f", r.exact / r.cgal);
    }
    std::printf("| %s | %.1f | %.1f | %.1f %s %.1f | %s | %.2f | %.2f | %.2f | %ld of %zu |\n",
                r.set.c_str(), r.rule, r.checked, r.exact, cgal, r.orient2d, cgal_ratio,
                r.exact / r.orient2d, r.exact / r.rule, r.checked / r.rule, r.orient2d_wrong,
                pairs);
    disagreements += r.disagreements;
  }
  if (disagreements > 0) {
    std::fprintf(stderr, "the exact verdicts and CGAL's disagree on %ld pairs\n", disagreements);
    return 1;
  }

  // A call for each pair first, the path the others are measured against.
  std::vector<Path> paths{{"a call for each pair", entries::Path::one_pair_at_a_time}};
  if (entries::available(entries::Path::two_lanes)) {
    paths.push_back({"two lanes (SSE2)", entries::Path::two_lanes});
  }
  if (entries::available(entries::Path::four_lanes)) {
    paths.push_back({"four lanes (AVX2)", entries::Path::four_lanes});
  }
  std::printf(
      "\nMany pairs a call: ns per pair, best of %d runs over %zu pairs, beside a call for "
      "each pair on the same arrays\n\n",
      kRuns, largest);
  std::printf(
      "| set | pairs a call | path | floor | rule | checked | exact | rule / floor | exact / "
      "floor | rule / a call each | checked / a call each | exact / a call each |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  long batch_disagreements = 0;
  for (const pair_sets::Set set : pair_sets::kSets) {
    const Arrays a = arrays_of(set, largest);
    std::vector<std::size_t> sizes;
    for (const std::size_t per_call : {std::size_t{1000}, std::size_t{100000}, largest}) {
      if (per_call <= largest && std::find(sizes.begin(), sizes.end(), per_call) == sizes.end()) {
        sizes.push_back(per_call);
      }
    }
    for (const std::size_t per_call : sizes) {
      const std::vector<BatchRow> measured =
          measure_batches(set, a, largest, per_call, paths, batch_disagreements);
      const BatchRow& each = measured.front();
      for (const BatchRow& r : measured) {
        std::printf(
            "| %s | %zu | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n",
            r.set.c_str(), r.per_call, r.path.c_str(), r.floor, r.rule, r.checked, r.exact,
            r.rule / r.floor, r.exact / r.floor, r.rule / each.rule, r.checked / each.checked,
            r.exact / each.exact);
      }
    }
  }
  if (batch_disagreements > 0) {
    std::fprintf(stderr, "the batch forms and the one-pair functions disagree on %ld pairs\n",
                 batch_disagreements);
    return 1;
  }
  return 0;
}
