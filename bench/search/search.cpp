// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Times the search for every intersecting pair on the shapes of
// tests/segment_sets.hpp (random segments, a star polygon's edges, a
// random walk, a lattice, a comb's and a spiral's edges) at 1,000 segments
// and ten times as many up to LARGEST, in one process: the library's
// for_each_intersecting_pair; and, when built with CGAL,
// box_self_intersection_d over the segments' boxes with do_intersect on
// each pair of overlapping boxes (filtered exact predicates, Epick), whose
// count of pairs must be the library's, and the sweep of
// compute_intersection_points over Arr_segment_traits_2 (exact
// constructions, Epeck), which reports points, not pairs, for its time
// alone. Then whether the star, the comb and the spiral are simple rings,
// at 10,000 vertices and ten times as many up to LARGEST: the library's
// is_simple_ring, CGAL's is_simple_2 (Epick) and GEOS's isSimple, each of
// which must call them simple. Each is the median of RUNS runs, the
// contenders taking turns; a contender that took over six seconds at one
// size is left out of the next, ten times larger, and the library's shape
// with it.
//
//   search [LARGEST [RUNS]]     1,000,000 and 3 by default
//
// Prints milliseconds and the ratios to the peers.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <segment-intersection/search.hpp>

#include "segment_sets.hpp"

#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/Surface_sweep_2_algorithms.h>
#include <CGAL/box_intersection_d.h>
#endif

#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
#include <geos_c.h>
#endif

namespace {

using segment_intersection::Segment;

// A contender: what it counts (pairs, or points for the sweep), and the
// median of its runs in milliseconds; a negative time when left out.
struct Contender {
  std::string name;
  std::function<std::size_t()> run;
  std::vector<double> times;
  std::size_t count = 0;
  bool left_out = false;

  double median() const {
    if (times.empty()) {
      return -1;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

void time_in_turns(std::vector<Contender*>& contenders, int runs) {
  for (int run = 0; run < runs; ++run) {
    for (Contender* c : contenders) {
      if (c->left_out) {
        continue;
      }
      const auto started = std::chrono::steady_clock::now();
      c->count = c->run();
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - started;
      c->times.push_back(took.count());
    }
  }
}

// A time in milliseconds, or "not run" where it was not measured.
std::string shown(double ms) {
  char text[32];
  if (ms < 0) {
    std::snprintf(text, sizeof text, "not run");
  } else {
    std::snprintf(text, sizeof text, "%.1f", ms);
  }
  return text;
}

// The ratio of two times, blank where the second was not measured.
std::string ratio(double time, double peer) {
  if (peer <= 0) {
    return "";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", time / peer);
  return text;
}

std::size_t library_pairs(const std::vector<Segment>& segments) {
  std::size_t pairs = 0;
  segment_intersection::for_each_intersecting_pair(segments.data(), segments.size(),
                                                   [&](std::size_t, std::size_t) { ++pairs; });
  return pairs;
}

#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
using Epick = CGAL::Exact_predicates_inexact_constructions_kernel;
using Epeck = CGAL::Exact_predicates_exact_constructions_kernel;

std::size_t cgal_box_pairs(const std::vector<Epick::Segment_2>& segments) {
  using Box = CGAL::Box_intersection_d::Box_with_handle_d<double, 2, const Epick::Segment_2*>;
  std::vector<Box> boxes;
  boxes.reserve(segments.size());
  for (const Epick::Segment_2& s : segments) {
    boxes.emplace_back(s.bbox(), &s);
  }
  std::size_t pairs = 0;
  CGAL::box_self_intersection_d(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
    pairs += CGAL::do_intersect(*a.handle(), *b.handle()) ? 1 : 0;
  });
  return pairs;
}

std::size_t cgal_sweep_points(
    const std::vector<CGAL::Arr_segment_traits_2<Epeck>::Curve_2>& curves) {
  std::vector<Epeck::Point_2> points;
  CGAL::compute_intersection_points(curves.begin(), curves.end(), std::back_inserter(points));
  return points.size();
}
#endif

#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
// A ring as GEOS holds it, closed by its first vertex repeated, made
// before the clock starts; GEOS's C interface, the one Debian's package
// offers.
struct GeosRing {
  GEOSContextHandle_t geos = GEOS_init_r();
  GEOSGeometry* ring = nullptr;

  explicit GeosRing(const std::vector<segment_intersection::Point>& vertices) {
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(geos, static_cast<unsigned>(vertices.size() + 1), 2);
    for (std::size_t i = 0; i <= vertices.size(); ++i) {
      const segment_intersection::Point& p = vertices[i % vertices.size()];
      GEOSCoordSeq_setXY_r(geos, sequence, static_cast<unsigned>(i), p.x, p.y);
    }
    ring = GEOSGeom_createLinearRing_r(geos, sequence);
  }
  GeosRing(const GeosRing&) = delete;
  GeosRing& operator=(const GeosRing&) = delete;
  ~GeosRing() {
    GEOSGeom_destroy_r(geos, ring);
    GEOS_finish_r(geos);
  }
};
#endif

// Whether each ring of the shapes is simple, by the library, by CGAL's
// is_simple_2 and by GEOS's isSimple, at 10,000 vertices and ten times as
// many up to `largest`; false when a peer's answer is not the library's.
bool time_simple_rings(std::size_t largest, int runs) {
  struct RingRow {
    std::string shape;
    std::size_t n;
    double library;
    double cgal;
    double geos;
  };
  std::vector<RingRow> rows;
  bool agree = true;
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kStar, segment_sets::Shape::kComb, segment_sets::Shape::kSpiral}) {
    bool cgal_too_slow = false;
    bool geos_too_slow = false;
    for (std::size_t n = 10000; n <= largest; n *= 10) {
      const std::vector<segment_intersection::Point> ring =
          shape == segment_sets::Shape::kStar   ? segment_sets::star_vertices(n, 20261221)
          : shape == segment_sets::Shape::kComb ? segment_sets::comb_vertices(n, 20261221)
                                                : segment_sets::spiral_vertices(n);
      Contender library{"library", [&] {
                          return static_cast<std::size_t>(
                              segment_intersection::is_simple_ring(ring.data(), ring.size()));
                        }};
      std::vector<Contender*> contenders{&library};
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
      std::vector<Epick::Point_2> points;
      points.reserve(ring.size());
      for (const segment_intersection::Point& p : ring) {
        points.emplace_back(p.x, p.y);
      }
      Contender cgal{"CGAL", [&] {
                       return static_cast<std::size_t>(
                           CGAL::is_simple_2(points.begin(), points.end(), Epick()));
                     }};
      cgal.left_out = cgal_too_slow;
      contenders.push_back(&cgal);
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
      const GeosRing geos_ring(ring);
      Contender geos{
          "GEOS", [&] {
            return static_cast<std::size_t>(GEOSisSimple_r(geos_ring.geos, geos_ring.ring) == 1);
          }};
      geos.left_out = geos_too_slow;
      contenders.push_back(&geos);
#endif
      time_in_turns(contenders, runs);
      RingRow row{segment_sets::name(shape), ring.size(), library.median(), -1, -1};
      agree = agree && library.count == 1;
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
      row.cgal = cgal.median();
      agree = agree && (cgal.left_out || cgal.count == library.count);
      cgal_too_slow = cgal_too_slow || row.cgal > 6000;
#endif
#if defined(SEGMENT_INTERSECTION_BENCH_GEOS)
      row.geos = geos.median();
      agree = agree && (geos.left_out || geos.count == library.count);
      geos_too_slow = geos_too_slow || row.geos > 6000;
#endif
      rows.push_back(row);
    }
  }
  std::printf(
      "\nIs this ring simple: ms, median of %d runs (not run: over 6 s at a tenth of the "
      "size)\n\n",
      runs);
  std::printf(
      "| ring | N | library | CGAL is_simple_2 | GEOS isSimple | library / CGAL | "
      "library / GEOS |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const RingRow& r : rows) {
    std::printf("| %s | %zu | %.1f | %s | %s | %s | %s |\n", r.shape.c_str(), r.n, r.library,
                shown(r.cgal).c_str(), shown(r.geos).c_str(), ratio(r.library, r.cgal).c_str(),
                ratio(r.library, r.geos).c_str());
  }
  return agree;
}

struct Row {
  std::string shape;
  std::size_t n;
  std::size_t pairs;
  double library;
  double boxes;  // -1 when not measured
  double sweep;
  bool agrees;
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t largest = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<Row> rows;
  bool all_agree = true;
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice, segment_sets::Shape::kComb, segment_sets::Shape::kSpiral}) {
    bool library_too_slow = false;
    bool boxes_too_slow = false;
    bool sweep_too_slow = false;
    for (std::size_t n = 1000; n <= largest && !library_too_slow; n *= 10) {
      const std::vector<Segment> segments = segment_sets::of(shape, n, 20261221);
      Contender library{"library", [&] { return library_pairs(segments); }};
      std::vector<Contender*> contenders{&library};
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
      std::vector<Epick::Segment_2> epick;
      std::vector<CGAL::Arr_segment_traits_2<Epeck>::Curve_2> epeck;
      for (const Segment& s : segments) {
        epick.emplace_back(Epick::Point_2(s.p1.x, s.p1.y), Epick::Point_2(s.p2.x, s.p2.y));
        epeck.emplace_back(Epeck::Point_2(s.p1.x, s.p1.y), Epeck::Point_2(s.p2.x, s.p2.y));
      }
      Contender boxes{"boxes", [&] { return cgal_box_pairs(epick); }};
      Contender sweep{"sweep", [&] { return cgal_sweep_points(epeck); }};
      boxes.left_out = boxes_too_slow;
      sweep.left_out = sweep_too_slow;
      contenders.push_back(&boxes);
      contenders.push_back(&sweep);
#endif
      time_in_turns(contenders, runs);
      Row row{segment_sets::name(shape), n, library.count, library.median(), -1, -1, true};
#if defined(SEGMENT_INTERSECTION_BENCH_CGAL)
      row.boxes = boxes.median();
      row.sweep = sweep.median();
      if (!boxes.left_out) {
        row.agrees = boxes.count == library.count;
        all_agree = all_agree && row.agrees;
      }
      boxes_too_slow = boxes_too_slow || row.boxes > 6000;
      sweep_too_slow = sweep_too_slow || row.sweep > 6000;
#endif
      library_too_slow = row.library > 6000;
      rows.push_back(row);
    }
  }
  std::printf(
      "Every intersecting pair: ms, median of %d runs (not run: over 6 s at a tenth of the "
      "size)\n\n",
      runs);
  std::printf(
      "| set | N | pairs | library | CGAL boxes + do_intersect | CGAL sweep | library / faster "
      "CGAL |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    double faster = -1;
    for (const double t : {r.boxes, r.sweep}) {
      if (t >= 0 && (faster < 0 || t < faster)) {
        faster = t;
      }
    }
    std::printf("| %s | %zu | %zu%s | %.1f | %s | %s | %s |\n", r.shape.c_str(), r.n, r.pairs,
                r.agrees ? "" : " (CGAL counts other pairs)", r.library, shown(r.boxes).c_str(),
                shown(r.sweep).c_str(), ratio(r.library, faster).c_str());
  }
  if (!all_agree) {
    std::fprintf(stderr, "the library's pairs and CGAL's count differ\n");
    return 1;
  }
  if (!time_simple_rings(largest, runs)) {
    std::fprintf(stderr, "a ring is not simple by the library or a peer says otherwise\n");
    return 1;
  }
  return 0;
}
