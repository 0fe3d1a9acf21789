// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The search for intersecting pairs against a loop over every pair, on
// small and degenerate sets and on the benchmark's shapes at sizes where
// the search builds its grid; the edges of polylines and rings, with their
// consecutive edges excused for their shared vertex only, against integer
// arithmetic; and what it does with NaN, infinities, no segments and a
// callback that throws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>

#include "bits.hpp"
#include "printers.hpp"
#include "segment_sets.hpp"

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
#include "geometry/search_entries.hpp"
#endif

namespace {

using segment_intersection::Point;
using segment_intersection::Segment;
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Under an emulator, the tests that compare with a loop over every pair
// take fewer and smaller sets.
#if defined(SEGMENT_INTERSECTION_TESTS_UNDER_EMULATOR)
constexpr std::size_t kFewer = 4;
#else
constexpr std::size_t kFewer = 1;
#endif

bool finite(const Segment& s) {
  return std::isfinite(s.p1.x) && std::isfinite(s.p1.y) && std::isfinite(s.p2.x) &&
         std::isfinite(s.p2.y);
}

// Every pair of finite segments, in order, by exact_segments_intersect().
Pairs every_pair_tried(const std::vector<Segment>& segments) {
  Pairs pairs;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      if (finite(segments[i]) && finite(segments[j]) &&
          segment_intersection::exact_segments_intersect(segments[i], segments[j])) {
        pairs.emplace_back(i, j);
      }
    }
  }
  return pairs;
}

Pairs searched(const std::vector<Segment>& segments) {
  Pairs pairs;
  segment_intersection::for_each_intersecting_pair(
      segments.data(), segments.size(),
      [&](std::size_t i, std::size_t j) { pairs.emplace_back(i, j); });
  return pairs;
}

void expect_every_pair_once(const std::vector<Segment>& segments, const std::string& name) {
  SCOPED_TRACE(name + ", " + std::to_string(segments.size()) + " segments");
  const Pairs expected = every_pair_tried(segments);
  EXPECT_EQ(searched(segments), expected);
  const segment_intersection::FoundPair first =
      segment_intersection::find_intersecting_pair(segments.data(), segments.size());
  EXPECT_EQ(first.found, !expected.empty());
  if (first.found) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), std::make_pair(first.i, first.j)),
              expected.end())
        << "found " << first.i << ", " << first.j;
  }
}

// Sets that real data holds, small and large enough for the grid.
std::vector<std::pair<std::string, std::vector<Segment>>> degenerate_sets() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  std::vector<std::pair<std::string, std::vector<Segment>>> sets;
  sets.emplace_back("none", std::vector<Segment>{});
  sets.emplace_back("one", std::vector<Segment>{{{0, 0}, {1, 1}}});
  sets.emplace_back("one of zero length", std::vector<Segment>{{{1, 1}, {1, 1}}});
  std::vector<Segment> duplicates(40, Segment{{0, 0}, {1, 2}});
  duplicates.push_back({{5, 5}, {6, 6}});
  sets.emplace_back("duplicates", duplicates);
  std::vector<Segment> pencil;
  pencil.reserve(60);
  for (int k = 0; k < 60; ++k) {
    pencil.push_back({{-k - 1.0, 3.0 * k}, {k + 1.0, -3.0 * k}});  // all through the origin
  }
  sets.emplace_back("through one point", pencil);
  std::vector<Segment> runs;
  runs.reserve(150);
  for (int k = 0; k < 50; ++k) {
    runs.push_back({{0, k % 7 * 1.0}, {10, k % 7 * 1.0}});           // horizontal, on 7 lines
    runs.push_back({{k % 9 * 1.0, 0}, {k % 9 * 1.0, 3.0 + k % 4}});  // vertical
    runs.push_back({{k * 1.0, 20}, {k + 1.0, 20}});                  // end to end on one line
  }
  sets.emplace_back("vertical and horizontal runs", runs);
  std::vector<Segment> points;
  points.reserve(46);
  for (int k = 0; k < 45; ++k) {
    points.push_back({{k % 5 * 1.0, k % 3 * 1.0}, {k % 5 * 1.0, k % 3 * 1.0}});
  }
  points.push_back({{0, 0}, {4, 2}});
  sets.emplace_back("segments of zero length", points);
  std::vector<Segment> magnitudes;
  magnitudes.reserve(84);
  std::mt19937_64 random(3);
  for (int k = 0; k < 80; ++k) {
    const auto value = [&] {
      const double v = std::ldexp(1.0 + static_cast<double>(random() % 1024) / 1024,
                                  static_cast<int>(random() % 2098) - 1074);
      return random() % 2 != 0 ? -v : v;
    };
    magnitudes.push_back({{value(), value()}, {value(), value()}});
  }
  magnitudes.push_back({{-huge, -huge}, {huge, huge}});
  magnitudes.push_back({{-huge, huge}, {huge, -huge}});
  magnitudes.push_back({{tiny, 0}, {-tiny, 0}});
  magnitudes.push_back({{0, tiny}, {0, -tiny}});
  sets.emplace_back("from the subnormals to the largest doubles", magnitudes);
  // Segments parallel to the axes on a lattice a unit of the last place
  // apart, with one far off: the grid's boxes, floats rounded outwards,
  // overlap where the segments' do not.
  std::vector<Segment> ulps_apart;
  ulps_apart.reserve(81);
  constexpr double kUlp = 0x1p-52;
  const auto on_lattice = [&] { return 1 + static_cast<double>(random() % 16) * kUlp; };
  for (int k = 0; k < 80; ++k) {
    const Point p{on_lattice(), on_lattice()};
    const double length = static_cast<double>(random() % 3) * kUlp;
    ulps_apart.push_back({p, k % 2 == 0 ? Point{p.x + length, p.y} : Point{p.x, p.y + length}});
  }
  ulps_apart.push_back({{-1000, -1000}, {-999, -1000}});
  sets.emplace_back("parallel to the axes, a unit of the last place apart", ulps_apart);
  // Segments that end inside others, from above and from below, and
  // points on their lines past their ends, which only a segment the search
  // still held after its end would meet: once the segment it ended on has
  // ended too, a search for the point reaches where it was.
  std::vector<Segment> ends_inside;
  ends_inside.reserve(30);
  for (int k = 0; k < 10; ++k) {
    const double y = 3.0 * k;
    const double from = k % 2 == 0 ? 1 : -1;
    ends_inside.push_back({{0, y}, {5.5, y}});
    ends_inside.push_back({{4, y + from}, {5, y}});
    ends_inside.push_back({{6, y - from}, {6, y - from}});
  }
  sets.emplace_back("ending inside others", ends_inside);
  std::vector<Segment> broken = segment_sets::random_segments(60, 5);
  broken[3].p1.x = nan;
  broken[10].p2.y = kInf;
  broken[20] = {{-kInf, 0.5}, {kInf, 0.5}};
  broken[40] = {{nan, nan}, {nan, nan}};
  sets.emplace_back("with NaN and infinities", broken);
  return sets;
}

TEST(TheSearchFindsEveryPairOnce, OnSmallAndDegenerateSets) {
  for (const auto& [name, segments] : degenerate_sets()) {
    expect_every_pair_once(segments, name);
  }
}

TEST(TheSearchFindsEveryPairOnce, OnTheBenchmarksShapes) {
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice}) {
    for (const std::size_t n : {std::size_t{33}, std::size_t{250}, std::size_t{1500}}) {
      expect_every_pair_once(segment_sets::of(shape, n, 11), segment_sets::name(shape));
    }
  }
  // A star's edges scaled into the subnormals and out to the largest
  // doubles: the grid's arithmetic must neither overflow nor lose them.
  for (const double scale : {0x1p-1060, 0x1p1000}) {
    std::vector<Segment> star = segment_sets::of(segment_sets::Shape::kStar, 400, 13);
    for (Segment& s : star) {
      s = {{s.p1.x * scale, s.p1.y * scale}, {s.p2.x * scale, s.p2.y * scale}};
    }
    expect_every_pair_once(star, "star, scaled by " + std::to_string(std::ilogb(scale)));
  }
}

TEST(TheSearchFindsEveryPairOnce, ReachesTheCallerAsItGoes) {
  const std::vector<Segment> segments = segment_sets::of(segment_sets::Shape::kLattice, 500, 17);
  // The function pointer and the context, as a caller in C would.
  struct Count {
    std::size_t pairs = 0;
  } count;
  segment_intersection::for_each_intersecting_pair(
      segments.data(), segments.size(),
      [](void* context, std::size_t, std::size_t) { ++static_cast<Count*>(context)->pairs; },
      &count);
  EXPECT_EQ(count.pairs, every_pair_tried(segments).size());
  EXPECT_GT(count.pairs, 0U);
  // A callback that throws ends the search, and the exception reaches the
  // caller; no more pairs come.
  std::size_t calls = 0;
  EXPECT_THROW(
      segment_intersection::for_each_intersecting_pair(segments.data(), segments.size(),
                                                       [&](std::size_t, std::size_t) {
                                                         ++calls;
                                                         throw std::runtime_error("enough");
                                                       }),
      std::runtime_error);
  EXPECT_EQ(calls, 1U);
  segment_intersection::for_each_intersecting_pair(
      nullptr, 0, [](std::size_t, std::size_t) { ADD_FAILURE() << "no segments, no pairs"; });
  EXPECT_FALSE(segment_intersection::find_intersecting_pair(nullptr, 0).found);
}

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
// The grid holds at most six entries a segment, whatever the shape.
TEST(TheSearchFindsEveryPairOnce, WithinItsMemory) {
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice}) {
    const std::vector<Segment> segments = segment_sets::of(shape, 20000, 19);
    const segment_intersection::search_entries::GridShape grid =
        segment_intersection::search_entries::grid_shape(segments.data(), segments.size());
    SCOPED_TRACE(segment_sets::name(shape));
    EXPECT_LE(grid.entries, 6 * segments.size());
    EXPECT_LE(static_cast<std::size_t>(grid.across) * static_cast<std::size_t>(grid.down),
              2 * segments.size());
    EXPECT_GT(grid.across * grid.down, 1);
  }
}
#endif

// ---- Polylines and rings ----

struct IntPoint {
  std::int64_t x;
  std::int64_t y;
};

std::vector<Point> points_of(const std::vector<IntPoint>& vertices) {
  std::vector<Point> points;
  points.reserve(vertices.size());
  for (const IntPoint& v : vertices) {
    points.push_back({static_cast<double>(v.x), static_cast<double>(v.y)});
  }
  return points;
}

// The pairs of edges, worked out in integers: every pair that intersects,
// but consecutive edges p-q, q-r that have only q in common, which is when
// one has zero length, or p, q and r are not on one line, or p and r lie on
// opposite sides of q.
Pairs edge_pairs_expected(const std::vector<IntPoint>& v, bool closed) {
  const std::size_t n = v.size() < 2 ? 0 : (closed ? v.size() : v.size() - 1);
  const auto edge = [&](std::size_t i) {
    return Segment{{static_cast<double>(v[i].x), static_cast<double>(v[i].y)},
                   {static_cast<double>(v[(i + 1) % v.size()].x),
                    static_cast<double>(v[(i + 1) % v.size()].y)}};
  };
  const auto only_the_vertex = [&](const IntPoint& p, const IntPoint& q, const IntPoint& r) {
    const std::int64_t ux = p.x - q.x;
    const std::int64_t uy = p.y - q.y;
    const std::int64_t wx = r.x - q.x;
    const std::int64_t wy = r.y - q.y;
    const bool zero_length = (ux == 0 && uy == 0) || (wx == 0 && wy == 0);
    return zero_length || ux * wy - uy * wx != 0 || ux * wx + uy * wy < 0;
  };
  Pairs pairs;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!segment_intersection::exact_segments_intersect(edge(i), edge(j))) {
        continue;
      }
      const bool next = j == i + 1 && !(closed && n == 2);
      const bool around = closed && n > 2 && i == 0 && j == n - 1;
      if (next && only_the_vertex(v[i], v[j], v[(j + 1) % v.size()])) {
        continue;
      }
      if (around && only_the_vertex(v[n - 1], v[0], v[1])) {
        continue;
      }
      pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

Pairs edge_pairs(const std::vector<Point>& vertices, bool closed) {
  Pairs pairs;
  segment_intersection::for_each_intersecting_edge_pair(
      vertices.data(), vertices.size(), closed,
      [&](std::size_t i, std::size_t j) { pairs.emplace_back(i, j); });
  return pairs;
}

struct RingCase {
  const char* name;
  std::vector<IntPoint> vertices;
  bool simple;
};

std::vector<RingCase> ring_cases() {
  return {
      {"a square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
      {"a triangle", {{0, 0}, {4, 0}, {0, 3}}, true},
      {"a bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
      {"an edge that doubles back", {{0, 0}, {4, 0}, {2, 0}, {2, 3}}, false},
      {"doubling back past the start", {{0, 0}, {2, 0}, {-1, 0}, {0, 3}}, false},
      {"a vertex repeated later", {{0, 0}, {2, 0}, {2, 2}, {0, 0}, {-2, 2}, {-2, 0}}, false},
      {"a vertex touching an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false},
      {"a vertex repeated next to itself", {{0, 0}, {2, 0}, {2, 0}, {2, 2}}, false},
      {"collinear vertices, straight on", {{0, 0}, {1, 0}, {2, 0}, {2, 2}}, true},
      {"two vertices", {{0, 0}, {1, 1}}, false},
      {"one vertex", {{0, 0}}, false},
      {"no vertices", {}, false},
  };
}

TEST(ConsecutiveEdgesAreExcusedForTheirVertexOnly, OnRingsAndPolylines) {
  for (const RingCase& c : ring_cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Point> vertices = points_of(c.vertices);
    EXPECT_EQ(edge_pairs(vertices, true), edge_pairs_expected(c.vertices, true));
    EXPECT_EQ(edge_pairs(vertices, false), edge_pairs_expected(c.vertices, false));
    EXPECT_EQ(segment_intersection::is_simple_ring(vertices.data(), vertices.size()), c.simple);
  }
  // Random walks of integer steps, open and closed, large enough for the
  // grid, against the same integer arithmetic.
  std::mt19937_64 random(23);
  for (int walk = 0; walk < 20; ++walk) {
    std::vector<IntPoint> vertices{{0, 0}};
    for (int step = 0; step < 60; ++step) {
      const IntPoint& at = vertices.back();
      vertices.push_back({at.x + static_cast<std::int64_t>(random() % 5) - 2,
                          at.y + static_cast<std::int64_t>(random() % 5) - 2});
    }
    const std::vector<Point> points = points_of(vertices);
    EXPECT_EQ(edge_pairs(points, true), edge_pairs_expected(vertices, true));
    EXPECT_EQ(edge_pairs(points, false), edge_pairs_expected(vertices, false));
    EXPECT_EQ(segment_intersection::is_simple_ring(points.data(), points.size()),
              edge_pairs_expected(vertices, true).empty());
  }
}

TEST(ConsecutiveEdgesAreExcusedForTheirVertexOnly, StarsAreSimpleAndWalksAreNot) {
  const std::vector<Point> star = segment_sets::star_vertices(2000, 29);
  EXPECT_TRUE(segment_intersection::is_simple_ring(star.data(), star.size()));
  // A comb and a spiral, simple; each with one vertex moved across the gap
  // to the next tooth or arm is not, by a loop over every pair of edges.
  for (std::vector<Point> ring : {segment_sets::comb_vertices(2000 / kFewer, 29),
                                  segment_sets::spiral_vertices(2000 / kFewer)}) {
    const std::vector<Segment> edges = segment_sets::ring_edges(ring);
    EXPECT_TRUE(segment_intersection::is_simple_ring(ring.data(), ring.size()));
    ring[ring.size() / 4].x += 1.5;
    ring[ring.size() / 4].y += 1.5;
    const std::vector<Segment> moved = segment_sets::ring_edges(ring);
    const Pairs pairs = every_pair_tried(moved);
    const bool only_neighbours = std::all_of(pairs.begin(), pairs.end(), [&](const auto& p) {
      return p.second == p.first + 1 || (p.first == 0 && p.second == moved.size() - 1);
    });
    EXPECT_FALSE(only_neighbours);
    EXPECT_FALSE(segment_intersection::is_simple_ring(ring.data(), ring.size()));
  }
  std::vector<Point> pinched = star;
  pinched[700] = pinched[1300];  // two vertices of the star made one
  EXPECT_FALSE(segment_intersection::is_simple_ring(pinched.data(), pinched.size()));
  std::vector<Point> broken = star;
  broken[5].x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(segment_intersection::is_simple_ring(broken.data(), broken.size()));
  // A vertex that is not finite leaves out its two edges, 699 and 700, and
  // nothing else: of the star pinched twice, the pairs without them remain.
  std::vector<Point> pinched_twice = pinched;
  pinched_twice[200] = pinched_twice[1600];
  std::vector<Point> pinched_and_broken = pinched_twice;
  pinched_and_broken[700].y = std::numeric_limits<double>::infinity();
  Pairs without_its_edges;
  for (const auto& pair : edge_pairs(pinched_twice, true)) {
    if (pair.first != 699 && pair.first != 700 && pair.second != 699 && pair.second != 700) {
      without_its_edges.push_back(pair);
    }
  }
  EXPECT_FALSE(without_its_edges.empty());
  EXPECT_EQ(edge_pairs(pinched_and_broken, true), without_its_edges);
}

// ---- The search that stops at the first pair: grid and sweep ----

#if defined(SEGMENT_INTERSECTION_TEST_ENTRIES)
namespace entries = segment_intersection::search_entries;

// The search's methods, each forced through the entries for the tests.
constexpr std::array<entries::Method, 3> kMethods{
    {entries::Method::grid, entries::Method::sweep, entries::Method::spans}};

const char* name_of(entries::Method method) {
  switch (method) {
    case entries::Method::grid:
      return "grid";
    case entries::Method::sweep:
      return "sweep";
    case entries::Method::spans:
      return "spans";
  }
  return "";
}

// Segments between points of a small lattice, so that endpoints coincide,
// lie on other segments and line up; kept only where they meet none kept
// before, so that the set has no pair, with `extra` more taken as they
// come.
std::vector<Segment> lattice_segments(std::mt19937_64& random, std::size_t tried,
                                      std::size_t extra) {
  const auto coordinate = [&] { return static_cast<double>(random() % 7); };
  std::vector<Segment> kept;
  for (std::size_t k = 0; k < tried + extra; ++k) {
    const Segment s{{coordinate(), coordinate()}, {coordinate(), coordinate()}};
    const bool meets = std::any_of(kept.begin(), kept.end(), [&](const Segment& t) {
      return segment_intersection::exact_segments_intersect(s, t);
    });
    if (!meets || k >= tried) {
      kept.push_back(s);
    }
  }
  return kept;
}

// Each method finds a pair exactly where the loop over every pair does,
// and the pair it finds is one of those.
void expect_each_method_finds_a_pair(const std::vector<Segment>& segments,
                                     const std::string& name) {
  SCOPED_TRACE(name + ", " + std::to_string(segments.size()) + " segments");
  const Pairs expected = every_pair_tried(segments);
  for (const entries::Method method : kMethods) {
    SCOPED_TRACE(name_of(method));
    const segment_intersection::FoundPair found =
        entries::find_intersecting_pair(segments.data(), segments.size(), method);
    ASSERT_EQ(found.found, !expected.empty());
    if (found.found) {
      EXPECT_NE(std::find(expected.begin(), expected.end(), std::make_pair(found.i, found.j)),
                expected.end())
          << "found " << found.i << ", " << found.j;
    }
  }
}

TEST(TheSearchFindsEveryPairOnce, EachMethodFindsAPairExactlyWhereOneMeets) {
  for (const auto& [name, segments] : degenerate_sets()) {
    expect_each_method_finds_a_pair(segments, name);
  }
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice}) {
    for (const std::size_t n : {std::size_t{33}, std::size_t{1500} / kFewer}) {
      expect_each_method_finds_a_pair(segment_sets::of(shape, n, 11), segment_sets::name(shape));
    }
  }
  // The star's edges without the pairs of neighbours, which share a vertex:
  // every other edge, which meet nothing.
  const std::vector<Segment> star = segment_sets::of(segment_sets::Shape::kStar, 3000 / kFewer, 11);
  std::vector<Segment> apart;
  for (std::size_t k = 0; k < star.size(); k += 2) {
    apart.push_back(star[k]);
  }
  expect_each_method_finds_a_pair(apart, "every other edge of a star");
  std::mt19937_64 random(41);
  for (std::size_t set = 0; set < 300 / kFewer; ++set) {
    expect_each_method_finds_a_pair(lattice_segments(random, 60, set % 3),
                                    "lattice segments " + std::to_string(set));
  }
}

// Segments between points of a small lattice, as they come: many cross at
// one point, meet at endpoints and overlap along one line.
std::vector<Segment> crowded_lattice_segments(std::mt19937_64& random, std::size_t count,
                                              unsigned side) {
  const auto coordinate = [&] { return static_cast<double>(random() % side); };
  std::vector<Segment> segments;
  segments.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    segments.push_back({{coordinate(), coordinate()}, {coordinate(), coordinate()}});
  }
  return segments;
}

// Groups of two to seven lines through nearly one point each, every
// endpoint moved by a few units of the last place: the crossings of a group
// round to the same doubles, or nearly, and are told apart only exactly.
// The groups lie apart, so that the pairs are a few a segment.
std::vector<Segment> nearly_concurrent(std::mt19937_64& random, std::size_t groups, double scale) {
  std::vector<Segment> segments;
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t column = g % 7;
    const std::size_t row = g / 7;
    const double cx = (0.5 + 3.0 * static_cast<double>(column)) * scale;
    const double cy = (0.25 + 3.0 * static_cast<double>(row)) * scale;
    for (std::size_t k = 0; k < 2 + g % 6; ++k) {
      const double angle = static_cast<double>(random() % 100000) / 100000 * 3.14159;
      const double dx = std::cos(angle) * scale;
      const double dy = std::sin(angle) * scale;
      const auto nudge = [&](double v) {
        for (auto step = static_cast<unsigned>(random() % 4); step > 0; --step) {
          v = std::nextafter(v, random() % 2 == 0 ? -1.0 : 1.0);
        }
        return v;
      };
      segments.push_back({{nudge(cx - dx), nudge(cy - dy)}, {nudge(cx + dx), nudge(cy + dy)}});
    }
  }
  return segments;
}

// Every pair, in order, whichever method finds them.
void expect_each_method_finds_every_pair(const std::vector<Segment>& segments,
                                         const std::string& name) {
  SCOPED_TRACE(name + ", " + std::to_string(segments.size()) + " segments");
  const Pairs expected = every_pair_tried(segments);
  for (const entries::Method method : kMethods) {
    EXPECT_EQ(entries::every_pair(segments.data(), segments.size(), method), expected)
        << name_of(method);
  }
}

TEST(TheSearchFindsEveryPairOnce, EachMethodFindsEveryPairInOrder) {
  for (const auto& [name, segments] : degenerate_sets()) {
    expect_each_method_finds_every_pair(segments, name);
  }
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice, segment_sets::Shape::kComb, segment_sets::Shape::kSpiral}) {
    for (const std::size_t n : {std::size_t{33}, std::size_t{1500} / kFewer}) {
      expect_each_method_finds_every_pair(segment_sets::of(shape, n, 13),
                                          segment_sets::name(shape));
    }
  }
  std::mt19937_64 random(47);
  for (std::size_t set = 0; set < 300 / kFewer; ++set) {
    expect_each_method_finds_every_pair(
        crowded_lattice_segments(random, 20 + set % 80, 3 + static_cast<unsigned>(set % 9)),
        "crowded lattice segments " + std::to_string(set));
  }
  for (const double scale : {1.0, 0x1p-30, 0x1p-1000, 0x1p1000}) {
    for (std::size_t set = 0; set < 20 / kFewer; ++set) {
      expect_each_method_finds_every_pair(nearly_concurrent(random, 1 + set * 2, scale),
                                          "nearly concurrent " + std::to_string(set));
    }
  }
}

// Rings of integer points, x-monotone and so simple, with vertical edges,
// collinear vertices and vertices on the chain opposite; then one vertex
// moved at random, which may make them meet themselves.
std::vector<IntPoint> monotone_ring(std::mt19937_64& random, int vertices) {
  std::vector<std::int64_t> xs;
  xs.reserve(static_cast<std::size_t>(vertices));
  for (int k = 0; k < vertices; ++k) {
    xs.push_back(static_cast<std::int64_t>(random() % static_cast<unsigned>(2 * vertices)));
  }
  std::sort(xs.begin(), xs.end());
  std::vector<IntPoint> lower;
  std::vector<IntPoint> upper;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const auto y = static_cast<std::int64_t>(random() % 4);
    if (k == 0 || k + 1 == xs.size() || random() % 2 == 0) {
      lower.push_back({xs[k], y});
    } else {
      upper.push_back({xs[k], y + 4 + static_cast<std::int64_t>(random() % 3)});
    }
  }
  std::vector<IntPoint> ring = lower;
  ring.insert(ring.end(), upper.rbegin(), upper.rend());
  return ring;
}

bool same_int_point(const IntPoint& a, const IntPoint& b) { return a.x == b.x && a.y == b.y; }

// A ring's vertices as its edges take them: a last vertex repeating the
// first closes the ring; taken as one, repeated vertices next to each other
// (around the ring too) are one.
std::vector<IntPoint> ring_as_taken(std::vector<IntPoint> v,
                                    segment_intersection::RepeatedVertices repeated) {
  if (repeated == segment_intersection::RepeatedVertices::as_one) {
    v.erase(std::unique(v.begin(), v.end(), same_int_point), v.end());
    while (v.size() > 1 && same_int_point(v.back(), v.front())) {
      v.pop_back();
    }
  } else if (v.size() > 1 && same_int_point(v.back(), v.front())) {
    v.pop_back();
  }
  return v;
}

// Simple, worked out in integers: three distinct vertices, and no pair of
// edges that meet.
bool simple_in_integers(const std::vector<IntPoint>& ring) {
  std::vector<IntPoint> distinct;
  for (const IntPoint& p : ring) {
    if (std::none_of(distinct.begin(), distinct.end(),
                     [&](const IntPoint& q) { return same_int_point(p, q); })) {
      distinct.push_back(p);
    }
  }
  return distinct.size() >= 3 && edge_pairs_expected(ring, true).empty();
}

TEST(ConsecutiveEdgesAreExcusedForTheirVertexOnly, EachMethodTellsSimpleRings) {
  std::mt19937_64 random(43);
  std::size_t simple = 0;
  std::size_t not_simple = 0;
  for (std::size_t ring = 0; ring < 3000 / kFewer; ++ring) {
    std::vector<IntPoint> vertices = monotone_ring(random, 8 + static_cast<int>(ring % 60));
    if (ring % 2 == 1) {
      vertices[static_cast<std::size_t>(random() % vertices.size())] = {
          static_cast<std::int64_t>(random() % 40), static_cast<std::int64_t>(random() % 8)};
    }
    const std::vector<Point> points = points_of(vertices);
    for (const auto repeated : {segment_intersection::RepeatedVertices::as_edges,
                                segment_intersection::RepeatedVertices::as_one}) {
      const bool expected = simple_in_integers(ring_as_taken(vertices, repeated));
      (expected ? simple : not_simple) += 1;
      for (const entries::Method method : kMethods) {
        EXPECT_EQ(entries::is_simple_ring(points.data(), points.size(), repeated, method), expected)
            << "ring " << ring << ", " << name_of(method)
            << (repeated == segment_intersection::RepeatedVertices::as_one ? ", as one" : "");
      }
    }
  }
  EXPECT_GT(simple, 1000 / kFewer);
  EXPECT_GT(not_simple, 1000 / kFewer);
}

TEST(ConsecutiveEdgesAreExcusedForTheirVertexOnly, EachMethodFindsEveryEdgePair) {
  std::vector<std::vector<IntPoint>> chains;
  for (const RingCase& c : ring_cases()) {
    chains.push_back(c.vertices);
  }
  std::mt19937_64 random(53);
  for (std::size_t ring = 0; ring < 600 / kFewer; ++ring) {
    std::vector<IntPoint> vertices = monotone_ring(random, 8 + static_cast<int>(ring % 60));
    for (std::size_t moved = 0; moved < ring % 4; ++moved) {
      vertices[static_cast<std::size_t>(random() % vertices.size())] = {
          static_cast<std::int64_t>(random() % 40), static_cast<std::int64_t>(random() % 8)};
    }
    chains.push_back(vertices);
  }
  for (std::size_t k = 0; k < chains.size(); ++k) {
    const std::vector<Point> points = points_of(chains[k]);
    for (const bool closed : {true, false}) {
      const Pairs expected = edge_pairs_expected(chains[k], closed);
      for (const entries::Method method : kMethods) {
        EXPECT_EQ(entries::every_edge_pair(points.data(), points.size(), closed, method), expected)
            << "chain " << k << (closed ? ", closed" : ", open") << ", " << name_of(method);
      }
    }
  }
}

// Long random segments that cross many others: the grid's cells would try
// more pairs than a sweep takes steps, but the sweep, which stops at each
// crossing, gives up to the grid, and the pairs are the same.
TEST(TheSearchFindsEveryPairOnce, WhereTheSweepGivesUpTheGridTakesOver) {
  std::mt19937_64 random(59);
  const std::size_t n = 2000 / kFewer;
  const double length = std::sqrt(60 / static_cast<double>(n));
  std::vector<Segment> segments;
  for (std::size_t k = 0; k < n; ++k) {
    const Point p{segment_sets::unit(random), segment_sets::unit(random)};
    const double angle = 2 * segment_sets::kPi * segment_sets::unit(random);
    segments.push_back({p, {p.x + length * std::cos(angle), p.y + length * std::sin(angle)}});
  }
  EXPECT_TRUE(entries::chooses_the_sweep(segments.data(), segments.size()));
  const Pairs expected = every_pair_tried(segments);
  EXPECT_GT(expected.size(), 10 * n);
  EXPECT_EQ(searched(segments), expected);
  // Swept at once, with no limit but the pairs it holds: long parallel
  // segments that fill a few cells, and copies of one short segment apart
  // from them, more pairs than eight a segment.
  const std::size_t copies = 340;
  std::vector<Segment> parallel;
  parallel.reserve(6000 + copies);
  for (int k = 0; k < 6000; ++k) {
    parallel.push_back({{0, 1.0 * k}, {6000, 1.0 * k}});
  }
  parallel.insert(parallel.end(), copies, Segment{{0, -10}, {1, -9}});
  ASSERT_TRUE(entries::sweeps_at_once(parallel.data(), parallel.size(), true));
  Pairs among_the_copies;
  for (std::size_t i = 6000; i < parallel.size(); ++i) {
    for (std::size_t j = i + 1; j < parallel.size(); ++j) {
      among_the_copies.emplace_back(i, j);
    }
  }
  EXPECT_GT(among_the_copies.size(), 8 * parallel.size());
  EXPECT_EQ(searched(parallel), among_the_copies);
}

// The sweep is taken where many long segments share cells, and the grid
// where they are short and spread.
TEST(TheSearchFindsEveryPairOnce, TheSweepIsChosenWhereTheGridWouldTryTooMany) {
  const std::vector<Segment> star = segment_sets::of(segment_sets::Shape::kStar, 20000, 19);
  EXPECT_TRUE(entries::chooses_the_sweep(star.data(), star.size()));
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice}) {
    const std::vector<Segment> segments = segment_sets::of(shape, 20000, 19);
    EXPECT_FALSE(entries::chooses_the_sweep(segments.data(), segments.size()))
        << segment_sets::name(shape);
  }
}

// Of the sweeps, that of spans takes the sets where few segments' spans in
// x overlap, and the sweep of the order the others, whichever tells it:
// the spans' sum against the width, as around a star, or their count by
// buckets of x, as where the star lies beside short segments spread far
// along x, whose sum is small. Where the sweep of spans gives up, the
// sweep of the order finds the pairs.
TEST(TheSearchFindsEveryPairOnce, WhereTheSweepOfSpansGivesUpTheSweepOfTheOrderTakesOver) {
  std::vector<Segment> segments = segment_sets::of(segment_sets::Shape::kStar, 2000 / kFewer, 19);
  const std::size_t star = segments.size();
  for (std::size_t k = 0; k < star; ++k) {
    const double x = 10 + 1000 * static_cast<double>(k);
    segments.push_back({{x, 5}, {x + 0.5, 5.25}});
  }
  ASSERT_TRUE(entries::chooses_the_sweep(segments.data(), segments.size()));
  const Pairs expected = every_pair_tried(segments);
  ASSERT_EQ(expected.size(), star);  // each edge of the star and the next
  EXPECT_EQ(searched(segments), expected);
  const segment_intersection::FoundPair found =
      segment_intersection::find_intersecting_pair(segments.data(), segments.size());
  ASSERT_TRUE(found.found);
  EXPECT_NE(std::find(expected.begin(), expected.end(), std::make_pair(found.i, found.j)),
            expected.end());
}

// Teeth of a comb, each repeated 18 times: the sweep of spans tries each
// copy against the copies before it, 8.5 pairs a segment, all of which
// meet, more than the search holds; there the grid reports them.
TEST(TheSearchFindsEveryPairOnce, WhereTheSweepOfSpansHoldsTooManyPairsTheGridTakesOver) {
  const std::size_t teeth = 200 / kFewer;
  const auto height = static_cast<double>(teeth);
  std::vector<Segment> segments;
  for (std::size_t k = 0; k < teeth; ++k) {
    const auto x = static_cast<double>(k);
    segments.insert(segments.end(), 18, Segment{{x, 0}, {x, height}});
  }
  ASSERT_TRUE(entries::chooses_the_sweep(segments.data(), segments.size()));
  const Pairs expected = every_pair_tried(segments);
  ASSERT_EQ(expected.size(), teeth * 18 * 17 / 2);
  EXPECT_EQ(searched(segments), expected);
}

// The searches may take the sweep before they place any box, where the
// grid is bound to try more pairs than the sweep's steps (and, for every
// pair, its stops at every crossing it may reach): only where the grid's
// count of them, from the boxes, says so too. Random segments from short
// to as long as the square, and from near the bound's edge, where a few
// cells hold them all, to the shapes that fill a few.
TEST(TheSearchFindsEveryPairOnce, TheSweepIsTakenAtOnceOnlyWhereItWouldBeChosen) {
  std::size_t sure = 0;
  for (const std::size_t n : {std::size_t{40}, std::size_t{300}, std::size_t{3000}}) {
    for (int k = 0; k <= 24; ++k) {
      std::vector<Segment> segments =
          segment_sets::random_segments(n, 23 + static_cast<std::uint64_t>(k));
      const double length = std::ldexp(1.0, -k / 3) / 2;
      for (Segment& s : segments) {
        const double dx = s.p2.x - s.p1.x;
        const double dy = s.p2.y - s.p1.y;
        const double scale = length / std::hypot(dx, dy);
        s.p2 = {s.p1.x + dx * scale, s.p1.y + dy * scale};
      }
      const bool chosen = entries::chooses_the_sweep(segments.data(), segments.size());
      for (const bool every_pair : {false, true}) {
        const bool surely = entries::sweeps_at_once(segments.data(), segments.size(), every_pair);
        EXPECT_TRUE(!surely || chosen) << n << " segments of length " << length;
        sure += surely ? 1 : 0;
      }
    }
  }
  EXPECT_GT(sure, 0U);
  // The shapes that fill a few cells are swept at once; the others are not.
  for (const auto& [shape, expected] :
       std::vector<std::pair<segment_sets::Shape, bool>>{{segment_sets::Shape::kStar, true},
                                                         {segment_sets::Shape::kComb, true},
                                                         {segment_sets::Shape::kSpiral, true},
                                                         {segment_sets::Shape::kRandom, false},
                                                         {segment_sets::Shape::kRandomWalk, false},
                                                         {segment_sets::Shape::kLattice, false}}) {
    const std::vector<Segment> segments = segment_sets::of(shape, 20000, 19);
    EXPECT_EQ(entries::sweeps_at_once(segments.data(), segments.size(), false), expected)
        << segment_sets::name(shape);
  }
}

// Every pair of the edges of simple polygons, swept at once: each edge and
// the next around the ring, no more.
TEST(TheSearchFindsEveryPairOnce, EveryPairSweptAtOnceOfSimplePolygons) {
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kStar, segment_sets::Shape::kComb, segment_sets::Shape::kSpiral}) {
    const std::vector<Segment> edges = segment_sets::of(shape, 40000, 19);
    SCOPED_TRACE(segment_sets::name(shape));
    EXPECT_TRUE(entries::sweeps_at_once(edges.data(), edges.size(), true));
    Pairs around;
    around.emplace_back(0, 1);
    around.emplace_back(0, edges.size() - 1);
    for (std::size_t k = 1; k + 1 < edges.size(); ++k) {
      around.emplace_back(k, k + 1);
    }
    EXPECT_EQ(searched(edges), around);
  }
}
#endif

// ---- How the pairs meet ----

// What the search with kinds reports: the pair, and how it meets.
struct Reported {
  std::size_t i;
  std::size_t j;
  segment_intersection::Intersection how;
};

bool same_report(const Reported& a, const Reported& b) {
  return a.i == b.i && a.j == b.j && a.how.kind == b.how.kind &&
         a.how.endpoints == b.how.endpoints && bits::same(a.how.point, b.how.point) &&
         bits::same(a.how.end, b.how.end);
}

// The kind bit of a pair's answer, as the search's options name it.
unsigned kind_of(const segment_intersection::Intersection& how) {
  using segment_intersection::IntersectionKind;
  if (how.kind == IntersectionKind::crossing) {
    return segment_intersection::kCrossings;
  }
  if (how.kind == IntersectionKind::overlap) {
    return segment_intersection::kOverlaps;
  }
  const bool first =
      (how.endpoints & (segment_intersection::kL1P1 | segment_intersection::kL1P2)) != 0;
  const bool second =
      (how.endpoints & (segment_intersection::kL2P1 | segment_intersection::kL2P2)) != 0;
  return first && second ? segment_intersection::kSharedEndpoints : segment_intersection::kTouches;
}

// The pairs the plain search finds, each with intersection()'s answer,
// kept where its kind is asked; the point of a crossing (0, 0) without
// kCrossingPoints.
std::vector<Reported> expected_reports(const std::vector<Segment>& segments, const Pairs& pairs,
                                       unsigned asked) {
  std::vector<Reported> expected;
  for (const auto& [i, j] : pairs) {
    segment_intersection::Intersection how =
        segment_intersection::intersection(segments[i], segments[j]);
    if ((kind_of(how) & asked) == 0) {
      continue;
    }
    if (how.kind == segment_intersection::IntersectionKind::crossing &&
        (asked & segment_intersection::kCrossingPoints) == 0) {
      how.point = how.end = Point{0, 0};
    }
    expected.push_back({i, j, how});
  }
  return expected;
}

testing::AssertionResult same_reports(const std::vector<Reported>& got,
                                      const std::vector<Reported>& expected) {
  if (got.size() != expected.size()) {
    return testing::AssertionFailure()
           << got.size() << " pairs reported, " << expected.size() << " expected";
  }
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (!same_report(got[k], expected[k])) {
      return testing::AssertionFailure()
             << "report " << k << " is (" << got[k].i << ", " << got[k].j << "), expected ("
             << expected[k].i << ", " << expected[k].j << ") or its answer differs";
    }
  }
  return testing::AssertionSuccess();
}

const std::vector<unsigned>& kinds_asked() {
  namespace s = segment_intersection;
  static const std::vector<unsigned> asked = {s::kEveryKind | s::kCrossingPoints,
                                              s::kEveryKind,
                                              s::kCrossings | s::kOverlaps | s::kCrossingPoints,
                                              s::kCrossings,
                                              s::kTouches | s::kSharedEndpoints,
                                              s::kSharedEndpoints,
                                              s::kOverlaps,
                                              0};
  return asked;
}

TEST(TheSearchReportsTheKindsAsked, OnSetsOfEveryKindOfMeeting) {
  std::vector<std::pair<std::string, std::vector<Segment>>> sets = degenerate_sets();
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kRandom, segment_sets::Shape::kStar, segment_sets::Shape::kRandomWalk,
        segment_sets::Shape::kLattice}) {
    sets.emplace_back(segment_sets::name(shape), segment_sets::of(shape, 600, 17));
  }
  for (const auto& [name, segments] : sets) {
    SCOPED_TRACE(name);
    const Pairs pairs = every_pair_tried(segments);
    for (const unsigned asked : kinds_asked()) {
      SCOPED_TRACE("asked " + std::to_string(asked));
      std::vector<Reported> got;
      segment_intersection::for_each_intersection(
          segments.data(), segments.size(), asked,
          [&](std::size_t i, std::size_t j, const segment_intersection::Intersection& how) {
            got.push_back({i, j, how});
          });
      EXPECT_TRUE(same_reports(got, expected_reports(segments, pairs, asked)));
    }
  }
}

TEST(TheSearchReportsTheKindsAsked, OfTheEdgesOfRingsAndPolylines) {
  std::mt19937_64 random(41);
  for (int walk = 0; walk < 10; ++walk) {
    std::vector<IntPoint> vertices{{0, 0}};
    for (int step = 0; step < 80; ++step) {
      const IntPoint& at = vertices.back();
      vertices.push_back({at.x + static_cast<std::int64_t>(random() % 5) - 2,
                          at.y + static_cast<std::int64_t>(random() % 5) - 2});
    }
    const std::vector<Point> points = points_of(vertices);
    for (const bool closed : {false, true}) {
      std::vector<Segment> edges;
      const std::size_t n = closed ? points.size() : points.size() - 1;
      for (std::size_t i = 0; i < n; ++i) {
        edges.push_back({points[i], points[(i + 1) % points.size()]});
      }
      const Pairs pairs = edge_pairs_expected(vertices, closed);
      for (const unsigned asked : kinds_asked()) {
        std::vector<Reported> got;
        segment_intersection::for_each_edge_intersection(
            points.data(), points.size(), closed, asked,
            [&](std::size_t i, std::size_t j, const segment_intersection::Intersection& how) {
              got.push_back({i, j, how});
            });
        EXPECT_TRUE(same_reports(got, expected_reports(edges, pairs, asked)));
      }
    }
  }
}

// ---- Rings as GIS formats store them, and many chains at once ----

// A ring stored closed, its last vertex repeating its first, is the ring
// without that vertex: the same pairs of edges, the same simplicity.
TEST(RingsAreReadAsStored, TheClosingVertexClosesTheRing) {
  std::vector<std::vector<IntPoint>> rings;
  for (const RingCase& c : ring_cases()) {
    if (c.vertices.size() >= 2) {
      rings.push_back(c.vertices);
    }
  }
  std::mt19937_64 random(43);
  for (int walk = 0; walk < 20; ++walk) {
    std::vector<IntPoint> vertices{{0, 0}};
    for (int step = 0; step < 40; ++step) {
      const IntPoint& at = vertices.back();
      vertices.push_back({at.x + static_cast<std::int64_t>(random() % 5) - 2,
                          at.y + static_cast<std::int64_t>(random() % 5) - 2});
    }
    rings.push_back(vertices);
  }
  for (const std::vector<IntPoint>& ring : rings) {
    std::vector<IntPoint> stored = ring;
    stored.push_back(ring.front());
    const std::vector<Point> open = points_of(ring);
    const std::vector<Point> closed = points_of(stored);
    SCOPED_TRACE(testing::PrintToString(open));
    EXPECT_EQ(edge_pairs(closed, true), edge_pairs(open, true));
    EXPECT_EQ(edge_pairs(closed, true), edge_pairs_expected(ring, true));
    for (const auto repeated : {segment_intersection::RepeatedVertices::as_edges,
                                segment_intersection::RepeatedVertices::as_one}) {
      EXPECT_EQ(segment_intersection::is_simple_ring(closed.data(), closed.size(), repeated),
                segment_intersection::is_simple_ring(open.data(), open.size(), repeated));
    }
  }
}

// Fewer than three distinct vertices bound nothing, stored closed or not;
// two equal vertices closed by the second are one edge of zero length.
TEST(RingsAreReadAsStored, FewerThanThreeDistinctVerticesAreNoRing) {
  const std::vector<std::vector<Point>> rings = {
      {{1, 1}, {1, 1}},
      {{2, 2}, {2, 2}, {2, 2}},
      {{0, 0}, {1, 0}, {0, 0}},
      {{0, 0}, {1, 0}, {1, 0}, {0, 0}},
      {{0, 0}, {1, 0}, {0, 0}, {1, 0}},
  };
  for (const std::vector<Point>& ring : rings) {
    SCOPED_TRACE(testing::PrintToString(ring));
    for (const auto repeated : {segment_intersection::RepeatedVertices::as_edges,
                                segment_intersection::RepeatedVertices::as_one}) {
      EXPECT_FALSE(segment_intersection::is_simple_ring(ring.data(), ring.size(), repeated));
    }
  }
  EXPECT_EQ(edge_pairs(rings[0], true), Pairs{});
}

// Repeated vertices taken as one: the ring's pairs are those of the ring
// without the repeats, its edges named by their first vertices as given.
TEST(RingsAreReadAsStored, RepeatedVerticesTakenAsOne) {
  // A square with its second corner, and its closing vertex, given twice.
  const std::vector<Point> square = {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  EXPECT_FALSE(segment_intersection::is_simple_ring(square.data(), square.size()));
  EXPECT_TRUE(segment_intersection::is_simple_ring(square.data(), square.size(),
                                                   segment_intersection::RepeatedVertices::as_one));
  // A bow tie with a repeated vertex: its one crossing, between the edges
  // that start at vertices 0 and 3 (vertex 2 repeats vertex 1).
  const std::vector<Point> bow = {{0, 0}, {2, 2}, {2, 2}, {2, 0}, {0, 2}};
  const segment_intersection::Chain chain{bow.data(), bow.size(), true};
  std::vector<std::pair<segment_intersection::ChainEdge, segment_intersection::ChainEdge>> found;
  segment_intersection::for_each_chain_edge_intersection(
      &chain, 1, segment_intersection::RepeatedVertices::as_one, segment_intersection::kCrossings,
      [&](const segment_intersection::ChainEdge& a, const segment_intersection::ChainEdge& b,
          const segment_intersection::Intersection&) { found.emplace_back(a, b); });
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].first.edge, 0U);
  EXPECT_EQ(found[0].second.edge, 3U);
}

// Every edge of every chain, as one search over all of them, against every
// pair tried, the consecutive edges of each chain excused as the integer
// reference excuses them.
TEST(ChainsAreSearchedTogether, PolylinesAndRingsOfWalks) {
  std::mt19937_64 random(47);
  std::vector<std::vector<IntPoint>> walks;
  std::vector<bool> closed;
  for (int walk = 0; walk < 12; ++walk) {
    std::vector<IntPoint> vertices{
        {static_cast<std::int64_t>(random() % 9), static_cast<std::int64_t>(random() % 9)}};
    for (int step = 0; step < 15; ++step) {
      const IntPoint& at = vertices.back();
      vertices.push_back({at.x + static_cast<std::int64_t>(random() % 5) - 2,
                          at.y + static_cast<std::int64_t>(random() % 5) - 2});
    }
    walks.push_back(vertices);
    closed.push_back(walk % 2 == 0);
  }
  std::vector<std::vector<Point>> points;
  std::vector<segment_intersection::Chain> chains;
  points.reserve(walks.size());
  chains.reserve(walks.size());
  for (const std::vector<IntPoint>& w : walks) {
    points.push_back(points_of(w));
  }
  for (std::size_t c = 0; c < walks.size(); ++c) {
    chains.push_back({points[c].data(), points[c].size(), closed[c]});
  }
  // The reference: within a chain, its own pairs; between two, every pair
  // of their edges that meets.
  using Edge = std::pair<std::size_t, std::size_t>;
  std::vector<std::pair<Edge, Edge>> expected;
  const auto edge = [&](std::size_t c, std::size_t k) {
    const std::vector<Point>& v = points[c];
    return Segment{v[k], v[(k + 1) % v.size()]};
  };
  const auto edges_of = [&](std::size_t c) {
    return closed[c] ? points[c].size() : points[c].size() - 1;
  };
  for (std::size_t a = 0; a < walks.size(); ++a) {
    for (std::size_t i = 0; i < edges_of(a); ++i) {
      for (std::size_t b = a; b < walks.size(); ++b) {
        if (b == a) {
          continue;
        }
        for (std::size_t j = 0; j < edges_of(b); ++j) {
          if (segment_intersection::exact_segments_intersect(edge(a, i), edge(b, j))) {
            expected.push_back({{a, i}, {b, j}});
          }
        }
      }
      for (const auto& pair : edge_pairs_expected(walks[a], closed[a])) {
        if (pair.first == i) {
          expected.push_back({{a, pair.first}, {a, pair.second}});
        }
      }
    }
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::pair<Edge, Edge>> got;
  segment_intersection::for_each_chain_edge_intersection(
      chains.data(), chains.size(), segment_intersection::RepeatedVertices::as_edges,
      segment_intersection::kEveryKind,
      [&](const segment_intersection::ChainEdge& a, const segment_intersection::ChainEdge& b,
          const segment_intersection::Intersection&) {
        got.push_back({{a.chain, a.edge}, {b.chain, b.edge}});
      });
  EXPECT_EQ(got, expected);
}

// A polygon whose hole crosses its exterior, and a second part touching
// the first at a corner: the pairs between rings and parts are found,
// labelled by part, ring and edge.
TEST(ChainsAreSearchedTogether, PolygonsWithHolesAndParts) {
  const std::vector<Point> exterior = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  const std::vector<Point> hole = {{1, 1}, {5, 1}, {5, 2}, {1, 2}, {1, 1}};  // out through edge 1
  const std::vector<Point> other = {{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}};
  const std::vector<segment_intersection::Ring> first = {{exterior.data(), exterior.size()},
                                                         {hole.data(), hole.size()}};
  const std::vector<segment_intersection::Ring> second = {{other.data(), other.size()}};
  const std::vector<segment_intersection::Polygon> parts = {{first.data(), first.size()},
                                                            {second.data(), second.size()}};
  std::vector<std::string> found;
  segment_intersection::for_each_polygon_edge_intersection(
      parts.data(), parts.size(), segment_intersection::RepeatedVertices::as_one,
      segment_intersection::kEveryKind | segment_intersection::kCrossingPoints,
      [&](const segment_intersection::PolygonEdge& a, const segment_intersection::PolygonEdge& b,
          const segment_intersection::Intersection& how) {
        found.push_back(std::to_string(a.part) + "." + std::to_string(a.ring) + "." +
                        std::to_string(a.edge) + " " + std::to_string(b.part) + "." +
                        std::to_string(b.ring) + "." + std::to_string(b.edge) + " " +
                        std::to_string(static_cast<int>(how.kind)) + " " +
                        std::to_string(how.point.x) + "," + std::to_string(how.point.y));
      });
  // The hole's edges 0 and 2 cross the exterior's edge 1 at (4, 1) and
  // (4, 2); the other part's corner (4, 4) touches the exterior's edges 1
  // and 2, the ends of both at that corner.
  const std::vector<std::string> expected = {
      "0.0.1 0.1.0 1 4.000000,1.000000", "0.0.1 0.1.2 1 4.000000,2.000000",
      "0.0.1 1.0.0 2 4.000000,4.000000", "0.0.1 1.0.3 2 4.000000,4.000000",
      "0.0.2 1.0.0 2 4.000000,4.000000", "0.0.2 1.0.3 2 4.000000,4.000000"};
  EXPECT_EQ(found, expected);
}

}  // namespace
