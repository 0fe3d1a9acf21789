// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Times where and how two segments meet on the sets of tests/crossing_sets.hpp,
// in one process, each contender the best of 5 runs over the whole set,
// the contenders taking turns run by run: the library's intersection(), one
// pair a call and in a batch; and, where built with them, CGAL's
// intersection() on the kernel with exact predicates and inexact
// constructions and on the exact one (then CGAL::to_double), GEOS's
// LineIntersector, and Boost.Geometry's intersection() of two segments.
// The exact kernel takes PAIRS / 10 pairs a set, its time being a hundred
// times the others'.
//
//   meet [PAIRS]     100,000 by default
//
// Prints nanoseconds per pair, the ratios to each peer, and how far each
// peer's point of a crossing lies from the library's, which is the nearest
// double (the tests check that against MPFR): the most units in the last
// place on either coordinate, and the share of crossings whose point is not
// the nearest, or that the peer does not see as one point. Fails when the
// exact kernel and the library disagree on whether a pair meets in
// nothing, one point or a stretch.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

#include "arguments.hpp"
#include "crossing_sets.hpp"

#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
#include <geos_c.h>
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_BOOST)
#include <boost/geometry.hpp>
#endif

namespace {

constexpr int kRuns = 5;

using crossing_sets::Pair;
using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

// What a contender answers of a pair: nothing, a point, or a stretch, and
// the point.
enum class Shape : std::uint8_t { nothing, point, stretch };

struct Answer {
  Shape shape;
  Point point;
};

Shape shape_of(IntersectionKind kind) {
  switch (kind) {
    case IntersectionKind::none:
      return Shape::nothing;
    case IntersectionKind::crossing:
    case IntersectionKind::touch:
      return Shape::point;
    case IntersectionKind::overlap:
      return Shape::stretch;
  }
  return Shape::nothing;
}

// One contender: its answers on a set, and the fastest of its runs in
// nanoseconds per pair.
struct Timed {
  std::string name;
  std::size_t count;  // pairs it is timed on: the first `count` of the set
  std::function<void(const std::vector<Pair>&, std::size_t, std::vector<Answer>&)> answer;
  std::vector<Answer> out;
  double best;
};

void time_in_turns(const std::vector<Pair>& pairs, std::vector<Timed>& timed) {
  for (int run = 0; run < kRuns; ++run) {
    for (Timed& t : timed) {
      t.out.resize(t.count);
      const auto started = std::chrono::steady_clock::now();
      t.answer(pairs, t.count, t.out);
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - started;
      t.best = std::min(t.best, took.count() / static_cast<double>(t.count));
    }
  }
}

// The distance of two doubles in units in the last place: their places in
// the order of the doubles apart.
double ulps_apart(double a, double b) {
  const auto ordered = [](double v) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? INT64_MIN - bits : bits;
  };
  if (std::isnan(a) || std::isnan(b)) {
    return INFINITY;
  }
  return std::fabs(static_cast<double>(ordered(a)) - static_cast<double>(ordered(b)));
}

struct Accuracy {
  double most_ulps;  // on crossings the peer sees as one point
  long not_nearest;  // crossings whose point is not the library's
  long not_a_point;  // crossings the peer sees as nothing or a stretch
  long crossings;
};

Accuracy accuracy(const std::vector<Answer>& library, const std::vector<Intersection>& kinds,
                  const Timed& peer) {
  Accuracy a{0, 0, 0, 0};
  for (std::size_t i = 0; i < peer.count; ++i) {
    if (kinds[i].kind != IntersectionKind::crossing) {
      continue;
    }
    ++a.crossings;
    if (peer.out[i].shape != Shape::point) {
      ++a.not_a_point;
      continue;
    }
    const double ulps = std::max(ulps_apart(peer.out[i].point.x, library[i].point.x),
                                 ulps_apart(peer.out[i].point.y, library[i].point.y));
    a.most_ulps = std::max(a.most_ulps, ulps);
    a.not_nearest += ulps != 0 ? 1 : 0;
  }
  return a;
}

// The pairs of a set as the batch takes them: two arrays.
struct Arrays {
  std::vector<Segment> first;
  std::vector<Segment> second;
};

std::vector<Timed> contenders(std::size_t count, const Arrays& arrays) {
  std::vector<Timed> timed;
  timed.push_back({"library",
                   count,
                   [](const std::vector<Pair>& pairs, std::size_t n, std::vector<Answer>& out) {
                     for (std::size_t i = 0; i < n; ++i) {
                       const Intersection r =
                           segment_intersection::intersection(pairs[i].l1, pairs[i].l2);
                       out[i] = {shape_of(r.kind), r.point};
                     }
                   },
                   {},
                   1e300});
  timed.push_back({"library, batch",
                   count,
                   [&arrays](const std::vector<Pair>&, std::size_t n, std::vector<Answer>& out) {
                     static std::vector<Intersection> results;
                     results.resize(n);
                     segment_intersection::intersection_batch(
                         arrays.first.data(), arrays.second.data(), n, results.data());
                     for (std::size_t i = 0; i < n; ++i) {
                       out[i] = {shape_of(results[i].kind), results[i].point};
                     }
                   },
                   {},
                   1e300});
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
  const auto cgal = [](auto kernel, const std::vector<Pair>& pairs, std::size_t n,
                       std::vector<Answer>& out) {
    using Kernel = decltype(kernel);
    using P = typename Kernel::Point_2;
    using S = typename Kernel::Segment_2;
    for (std::size_t i = 0; i < n; ++i) {
      const S a(P(pairs[i].l1.p1.x, pairs[i].l1.p1.y), P(pairs[i].l1.p2.x, pairs[i].l1.p2.y));
      const S b(P(pairs[i].l2.p1.x, pairs[i].l2.p1.y), P(pairs[i].l2.p2.x, pairs[i].l2.p2.y));
      const auto r = CGAL::intersection(a, b);
      out[i] = {Shape::nothing, {0, 0}};
      if (r) {
        if (const P* p = boost::get<P>(&*r)) {
          out[i] = {Shape::point, {CGAL::to_double(p->x()), CGAL::to_double(p->y())}};
        } else if (const S* s = boost::get<S>(&*r); s != nullptr && s->is_degenerate()) {
          // A segment of zero length, which CGAL gives as a segment.
          out[i] = {Shape::point,
                    {CGAL::to_double(s->source().x()), CGAL::to_double(s->source().y())}};
        } else {
          out[i] = {Shape::stretch, {0, 0}};
        }
      }
    }
  };
  timed.push_back({"CGAL Epick",
                   count,
                   [cgal](const std::vector<Pair>& pairs, std::size_t n, std::vector<Answer>& out) {
                     cgal(CGAL::Exact_predicates_inexact_constructions_kernel{}, pairs, n, out);
                   },
                   {},
                   1e300});
  timed.push_back({"CGAL Epeck",
                   std::max<std::size_t>(1, count / 10),
                   [cgal](const std::vector<Pair>& pairs, std::size_t n, std::vector<Answer>& out) {
                     cgal(CGAL::Exact_predicates_exact_constructions_kernel{}, pairs, n, out);
                   },
                   {},
                   1e300});
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
  // Through GEOS's C interface, the one Debian's package offers, whose
  // segment intersection is its LineIntersector's: one point, or none
  // (for a stretch, one of its points).
  timed.push_back(
      {"GEOS",
       count,
       [](const std::vector<Pair>& pairs, std::size_t n, std::vector<Answer>& out) {
         static const GEOSContextHandle_t geos = GEOS_init_r();
         for (std::size_t i = 0; i < n; ++i) {
           const Pair& p = pairs[i];
           double x = 0;
           double y = 0;
           const int found =
               GEOSSegmentIntersection_r(geos, p.l1.p1.x, p.l1.p1.y, p.l1.p2.x, p.l1.p2.y,
                                         p.l2.p1.x, p.l2.p1.y, p.l2.p2.x, p.l2.p2.y, &x, &y);
           out[i] = found == 1 ? Answer{Shape::point, {x, y}} : Answer{Shape::nothing, {0, 0}};
         }
       },
       {},
       1e300});
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_BOOST)
  timed.push_back(
      {"Boost.Geometry",
       count,
       [](const std::vector<Pair>& pairs, std::size_t n, std::vector<Answer>& out) {
         namespace bg = boost::geometry;
         using P = bg::model::d2::point_xy<double>;
         using S = bg::model::segment<P>;
         std::vector<P> points;
         for (std::size_t i = 0; i < n; ++i) {
           const S a(P(pairs[i].l1.p1.x, pairs[i].l1.p1.y), P(pairs[i].l1.p2.x, pairs[i].l1.p2.y));
           const S b(P(pairs[i].l2.p1.x, pairs[i].l2.p1.y), P(pairs[i].l2.p2.x, pairs[i].l2.p2.y));
           points.clear();
           bg::intersection(a, b, points);
           if (points.empty()) {
             out[i] = {Shape::nothing, {0, 0}};
           } else if (points.size() == 1) {
             out[i] = {Shape::point, {points[0].x(), points[0].y()}};
           } else {
             out[i] = {Shape::stretch, {0, 0}};
           }
         }
       },
       {},
       1e300});
#endif
  return timed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = count_argument(argc, argv, 1, 100000);
  std::printf(
      "Where two segments meet: ns per pair, best of %d runs of %zu pairs a set (CGAL "
      "Epeck: %zu)\n\n",
      kRuns, count, std::max<std::size_t>(1, count / 10));
  std::vector<std::string> names;
  for (const Timed& t : contenders(1, Arrays{})) {
    names.push_back(t.name);
  }
  std::printf("| set |");
  for (const std::string& n : names) {
    std::printf(" %s |", n.c_str());
  }
  for (std::size_t k = 2; k < names.size(); ++k) {
    std::printf(" library / %s |", names[k].c_str());
  }
  std::printf("\n|---|");
  for (std::size_t k = 0; k < names.size() + (names.size() > 2 ? names.size() - 2 : 0); ++k) {
    std::printf("---|");
  }
  std::printf("\n");
  std::vector<std::string> accuracy_rows;
  long disagreements = 0;
  for (const crossing_sets::Set set : crossing_sets::kSets) {
    const std::vector<Pair> pairs = crossing_sets::pairs(set, static_cast<int>(count), 20270103);
    Arrays arrays;
    for (const Pair& p : pairs) {
      arrays.first.push_back(p.l1);
      arrays.second.push_back(p.l2);
    }
    std::vector<Timed> timed = contenders(count, arrays);
    time_in_turns(pairs, timed);
    std::vector<Intersection> kinds(count);
    for (std::size_t i = 0; i < count; ++i) {
      kinds[i] = segment_intersection::intersection(pairs[i].l1, pairs[i].l2);
    }
    std::printf("| %s |", crossing_sets::name(set).c_str());
    for (const Timed& t : timed) {
      std::printf(" %.1f |", t.best);
    }
    for (std::size_t k = 2; k < timed.size(); ++k) {
      std::printf(" %.2f |", timed[0].best / timed[k].best);
    }
    std::printf("\n");
    std::string row = "| " + crossing_sets::name(set) + " |";
    for (std::size_t k = 2; k < timed.size(); ++k) {
      const Accuracy a = accuracy(timed[0].out, kinds, timed[k]);
      char cell[160];
      if (a.crossings == 0) {
        std::snprintf(cell, sizeof cell, " no crossings |");
      } else {
        std::snprintf(cell, sizeof cell, " %.3g ulps; %.1f%% not nearest, %.1f%% not a point |",
                      a.most_ulps, 100.0 * static_cast<double>(a.not_nearest) / a.crossings,
                      100.0 * static_cast<double>(a.not_a_point) / a.crossings);
      }
      row += cell;
      if (timed[k].name == "CGAL Epeck") {
        for (std::size_t i = 0; i < timed[k].count; ++i) {
          if (timed[k].out[i].shape != timed[0].out[i].shape) {
            if (disagreements++ < 5) {
              std::fprintf(
                  stderr, "%s: (%a, %a)-(%a, %a) and (%a, %a)-(%a, %a): CGAL %d, library %d\n",
                  crossing_sets::name(set).c_str(), pairs[i].l1.p1.x, pairs[i].l1.p1.y,
                  pairs[i].l1.p2.x, pairs[i].l1.p2.y, pairs[i].l2.p1.x, pairs[i].l2.p1.y,
                  pairs[i].l2.p2.x, pairs[i].l2.p2.y, static_cast<int>(timed[k].out[i].shape),
                  static_cast<int>(timed[0].out[i].shape));
            }
          }
        }
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      disagreements +=
          timed[1].out[i].shape != timed[0].out[i].shape ||
                  std::memcmp(&timed[1].out[i].point, &timed[0].out[i].point, sizeof(Point)) != 0
              ? 1
              : 0;
    }
    accuracy_rows.push_back(row);
  }
  if (names.size() > 2) {
    std::printf(
        "\nHow far each peer's point of a crossing lies from the nearest double: the most "
        "units in the last place, and the share of crossings\n\n| set |");
    for (std::size_t k = 2; k < names.size(); ++k) {
      std::printf(" %s |", names[k].c_str());
    }
    std::printf("\n|---|");
    for (std::size_t k = 2; k < names.size(); ++k) {
      std::printf("---|");
    }
    std::printf("\n");
    for (const std::string& r : accuracy_rows) {
      std::printf("%s\n", r.c_str());
    }
  }
  if (disagreements > 0) {
    std::fprintf(stderr,
                 "the library disagrees with CGAL's exact kernel, or its batch with its one-pair "
                 "answers, on %ld pairs\n",
                 disagreements);
    return 1;
  }
  return 0;
}
