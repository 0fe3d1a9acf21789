// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Sets of many segments, the same for the same seed, for the tests of the
// search and its benchmark: random segments of length 2 / sqrt(N) in the
// unit square; the edges of a star polygon; a long random walk with few
// crossings; a lattice of horizontal and vertical segments each crossing
// about four others; and the edges of two more simple polygons whose long
// edges crowd one region, a comb and a spiral.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/segment.hpp>

namespace segment_sets {

using segment_intersection::Point;
using segment_intersection::Segment;

enum class Shape { kRandom, kStar, kRandomWalk, kLattice, kComb, kSpiral };

inline std::string name(Shape shape) {
  switch (shape) {
    case Shape::kRandom:
      return "random segments";
    case Shape::kStar:
      return "star polygon";
    case Shape::kRandomWalk:
      return "random walk";
    case Shape::kLattice:
      return "lattice";
    case Shape::kComb:
      return "comb polygon";
    case Shape::kSpiral:
      return "spiral polygon";
  }
  return "";
}

constexpr double kPi = 3.14159265358979323846;

inline double unit(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11U) * 0x1p-53;
}

// Segments of length 2 / sqrt(n) from random points of the unit square, in
// random directions.
inline std::vector<Segment> random_segments(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const double length = 2 / std::sqrt(static_cast<double>(n));
  std::vector<Segment> segments;
  segments.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point p{unit(random), unit(random)};
    const double angle = 2 * kPi * unit(random);
    segments.push_back({p, {p.x + length * std::cos(angle), p.y + length * std::sin(angle)}});
  }
  return segments;
}

// The vertices of a star polygon of n / 2 points: around the centre, every
// other vertex at radius 1, the others at radius 1/2, each at its angle
// nudged at random by up to a quarter of the step; simple.
inline std::vector<Point> star_vertices(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Point> vertices;
  vertices.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double step = 2 * kPi / static_cast<double>(n);
    const double angle = step * (static_cast<double>(i) + (unit(random) - 0.5) / 2);
    const double radius = i % 2 == 0 ? 1.0 : 0.5;
    vertices.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return vertices;
}

// The vertices of a comb of about n / 4 teeth, each as long as the comb is
// wide, on a back as thin as a tooth, their ends nudged at random by up to
// a tenth of a tooth's width; simple.
inline std::vector<Point> comb_vertices(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const std::size_t teeth = std::max<std::size_t>(1, n / 4);
  const auto width = static_cast<double>(teeth);
  const auto nudge = [&] { return (unit(random) - 0.5) * 0.1; };
  std::vector<Point> vertices{{0, -1}, {width - 0.5, -1}};
  for (std::size_t k = teeth; k-- > 0;) {
    const auto x = static_cast<double>(k);
    vertices.push_back({x + 0.5, width + nudge()});
    vertices.push_back({x, width + nudge()});
    if (k > 0) {
      vertices.push_back({x, 0});
      vertices.push_back({x - 0.5, 0});
    }
  }
  return vertices;
}

// The vertices of a square spiral about n / 2 edges long, each arm two
// units from the next, thickened by half a unit each side: the spiral's
// left side out, its right side back. Its arms grow to half the spiral's
// width, one beside the other; simple.
inline std::vector<Point> spiral_vertices(std::size_t n) {
  const std::size_t arms = std::max<std::size_t>(2, n / 2 - 1);
  const std::array<Point, 4> directions{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
  std::vector<Point> path{{0, 0}};
  for (std::size_t k = 0; k < arms; ++k) {
    const std::size_t pair_of_arms = k / 2;  // two arms of each length
    const auto length = static_cast<double>(2 * (pair_of_arms + 1));
    const Point& d = directions[k % 4];
    path.push_back({path.back().x + length * d.x, path.back().y + length * d.y});
  }
  // Half the sum of the left normals of the arms in and out of a vertex.
  const auto offset = [&](std::size_t i) {
    Point o{0, 0};
    if (i > 0) {
      const Point& in = directions[(i - 1) % 4];
      o = {o.x - 0.5 * in.y, o.y + 0.5 * in.x};
    }
    if (i < arms) {
      const Point& out = directions[i % 4];
      o = {o.x - 0.5 * out.y, o.y + 0.5 * out.x};
    }
    return o;
  };
  std::vector<Point> vertices;
  vertices.reserve(2 * path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Point o = offset(i);
    vertices.push_back({path[i].x + o.x, path[i].y + o.y});
  }
  for (std::size_t i = path.size(); i-- > 0;) {
    const Point o = offset(i);
    vertices.push_back({path[i].x - o.x, path[i].y - o.y});
  }
  return vertices;
}

// The edges of a ring through the vertices, the last back to the first.
inline std::vector<Segment> ring_edges(const std::vector<Point>& vertices) {
  std::vector<Segment> edges;
  edges.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    edges.push_back({vertices[i], vertices[(i + 1) % vertices.size()]});
  }
  return edges;
}

// A walk of n unit steps, each turning from the last by up to a quarter
// turn either way: it crosses itself now and then.
inline std::vector<Point> random_walk(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Point> vertices;
  vertices.reserve(n + 1);
  Point at{0, 0};
  double heading = 0;
  vertices.push_back(at);
  for (std::size_t i = 0; i < n; ++i) {
    heading += (unit(random) - 0.5) * kPi / 2;
    at = {at.x + std::cos(heading), at.y + std::sin(heading)};
    vertices.push_back(at);
  }
  return vertices;
}

inline std::vector<Segment> polyline_edges(const std::vector<Point>& vertices) {
  std::vector<Segment> edges;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    edges.push_back({vertices[i], vertices[i + 1]});
  }
  return edges;
}

// Horizontal and vertical segments on a lattice of half-unit spacing, each
// two units long and placed at random on a square of sqrt(n / 2) units, so
// that each crosses about four of the other direction (and overlaps some
// of its own).
inline std::vector<Segment> lattice(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto side = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n) / 2)) + 1;
  const auto at = [&] { return static_cast<double>(random() % side); };
  std::vector<Segment> segments;
  segments.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double u = at() + 0.5 * static_cast<double>(random() % 2);
    const double v = at();
    if (i % 2 == 0) {
      segments.push_back({{v, u}, {v + 2, u}});
    } else {
      segments.push_back({{u, v}, {u, v + 2}});
    }
  }
  return segments;
}

inline std::vector<Segment> of(Shape shape, std::size_t n, std::uint64_t seed) {
  switch (shape) {
    case Shape::kRandom:
      return random_segments(n, seed);
    case Shape::kStar:
      return ring_edges(star_vertices(n, seed));
    case Shape::kRandomWalk:
      return polyline_edges(random_walk(n, seed));
    case Shape::kLattice:
      return lattice(n, seed);
    case Shape::kComb:
      return ring_edges(comb_vertices(n, seed));
    case Shape::kSpiral:
      return ring_edges(spiral_vertices(n));
  }
  return {};
}

}  // namespace segment_sets
