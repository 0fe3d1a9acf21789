// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The search's working memory against the bound its header states, on
// dense sets, with several pairs a segment: every allocation of the
// process is counted, by operator new and delete replaced here, and the
// most held at once during a call, beyond what was held before it, is
// compared with the bound. Its own program, as replacing operator new
// changes the whole process's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <segment-intersection/search.hpp>

#include "segment_sets.hpp"

namespace {

// Each block is preceded by its size, in a header that keeps the block
// aligned as operator new must.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t held = 0;
std::size_t most_held = 0;

void* allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  held += size;
  most_held = std::max(most_held, held);
  return static_cast<char*>(block) + kHeader;
}

void release(void* p) noexcept {
  if (p == nullptr) {
    return;
  }
  void* block = static_cast<char*>(p) - kHeader;
  held -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { release(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { release(p); }

namespace {

using segment_intersection::Point;
using segment_intersection::Segment;

// The most held at once while `call` runs, beyond what was held before.
template <typename Call>
std::size_t working_memory(const Call& call) {
  const std::size_t before = held;
  most_held = held;
  call();
  return most_held - before;
}

// Segments of the length that gives about `pairs` intersecting pairs a
// segment, from random points of the unit square in random directions: two
// such segments of length L meet with a chance of about 2 L^2 / pi.
std::vector<Segment> random_segments(std::size_t n, double pairs, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const double length = std::sqrt(pairs * segment_sets::kPi / (2 * static_cast<double>(n)));
  std::vector<Segment> segments;
  segments.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point p{segment_sets::unit(random), segment_sets::unit(random)};
    const double angle = 2 * segment_sets::kPi * segment_sets::unit(random);
    segments.push_back({p, {p.x + length * std::cos(angle), p.y + length * std::sin(angle)}});
  }
  return segments;
}

// Under an emulator, the smaller sets alone.
#if defined(SEGMENT_INTERSECTION_TESTS_UNDER_EMULATOR)
constexpr std::size_t kMany = 8193;
constexpr std::size_t kManyEdges = 4000;
#else
constexpr std::size_t kMany = 60000;
constexpr std::size_t kManyEdges = 60000;
#endif

// The bound of the header: about 300 bytes a segment, 41 more for edges.
constexpr double kBytesPerSegment = 300;
constexpr double kMoreBytesPerEdge = 41;

// Where the pairs held reach the most the search holds before it turns to
// finding them a segment at a time, and beyond; and from a few segments to
// many.
TEST(TheSearchKeepsToItsMemory, OnDenseRandomSegments) {
  for (const std::size_t n : {std::size_t{2000}, std::size_t{8193}, kMany}) {
    for (const double pairs : {1.0, 4.0, 7.5, 8.5, 12.0, 30.0}) {
      const std::vector<Segment> segments = random_segments(n, pairs, 20270103);
      std::size_t found = 0;
      const std::size_t bytes = working_memory([&] {
        segment_intersection::for_each_intersecting_pair(
            segments.data(), segments.size(), [&](std::size_t, std::size_t) { ++found; });
      });
      const double per_segment = static_cast<double>(bytes) / static_cast<double>(n);
      SCOPED_TRACE(std::to_string(n) + " segments, " + std::to_string(found) + " pairs");
      // The search copies the segments at least: its allocations are seen.
      EXPECT_GE(bytes, n * sizeof(Segment));
      EXPECT_LE(per_segment, kBytesPerSegment);
      EXPECT_GT(found, 0U);
    }
  }
}

// The shapes whose long segments share the grid's cells, which the search
// sweeps.
TEST(TheSearchKeepsToItsMemory, WhereItSweeps) {
  for (const segment_sets::Shape shape :
       {segment_sets::Shape::kStar, segment_sets::Shape::kComb, segment_sets::Shape::kSpiral}) {
    const std::vector<Segment> segments = segment_sets::of(shape, kMany, 20270103);
    std::size_t found = 0;
    const std::size_t bytes = working_memory([&] {
      segment_intersection::for_each_intersecting_pair(segments.data(), segments.size(),
                                                       [&](std::size_t, std::size_t) { ++found; });
    });
    const double per_segment = static_cast<double>(bytes) / static_cast<double>(segments.size());
    SCOPED_TRACE(segment_sets::name(shape) + ", " + std::to_string(per_segment) +
                 " bytes a segment");
    EXPECT_EQ(found, segments.size());  // each segment meets the next, around the ring
    EXPECT_LE(per_segment, kBytesPerSegment);
  }
}

// A ring that meets itself often, and the edges of a star through which
// many long edges pass, searched as edges of one ring.
TEST(TheSearchKeepsToItsMemory, OnTheEdgesOfRings) {
  for (const std::size_t n : {std::size_t{2000}, kManyEdges}) {
    std::vector<Point> walk = segment_sets::random_walk(n, 20270103);
    // Folded into a square a tenth of its length across, the walk meets
    // itself some times a segment.
    const double side = std::sqrt(static_cast<double>(n)) / 4;
    for (Point& p : walk) {
      p = {std::fmod(std::fabs(p.x), side), std::fmod(std::fabs(p.y), side)};
    }
    for (const std::vector<Point>& ring : {walk, segment_sets::star_vertices(n, 20270103)}) {
      std::size_t found = 0;
      const std::size_t bytes = working_memory([&] {
        segment_intersection::for_each_intersecting_edge_pair(
            ring.data(), ring.size(), true, [&](std::size_t, std::size_t) { ++found; });
      });
      const double per_edge = static_cast<double>(bytes) / static_cast<double>(ring.size());
      SCOPED_TRACE(std::to_string(ring.size()) + " edges, " + std::to_string(found) + " pairs");
      EXPECT_GE(bytes, ring.size() * sizeof(Segment));
      EXPECT_LE(per_edge, kBytesPerSegment + kMoreBytesPerEdge);
    }
  }
}

}  // namespace
