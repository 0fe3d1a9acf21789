// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Sets of many segments, the same for the same seed, for the tests of the
// search and its benchmark: random segments of length 2 / sqrt(N) in the
// unit square; the edges of a star polygon; a long random walk with few
// crossings; and a lattice of horizontal and vertical segments each
// crossing about four others.
#pragma once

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

enum class Shape { kRandom, kStar, kRandomWalk, kLattice };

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
  }
  return {};
}

}  // namespace segment_sets
