// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Every intersecting pair among many segments, and the edges of polylines
// and polygons that meet, by exact geometry: two closed segments intersect
// as exact_segments_intersect() says, touching, shared endpoints, collinear
// overlaps and segments of zero length included, whatever the rounding mode.
//
// Unlike the functions of segment.hpp, these allocate their working memory,
// so they may throw std::bad_alloc, and whatever the callback throws; the
// callback is never called again after it has thrown. A segment with a NaN
// or an infinite coordinate is skipped: it intersects nothing here. The
// working memory is at most about 300 bytes a segment (32 more for the
// edges of a polyline or a ring); segments are counted in 32 bits, so a
// call takes fewer than 2^32 - 1 of them (std::length_error otherwise),
// and a 32-bit platform, whose processes have 2 to 3 GB, some 6 to 9
// million.
//
// How the pairs are found, and what that costs, is in docs/search.md.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include <segment-intersection/geometry_export.hpp>
#include <segment-intersection/intersection.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection {

// Called with the indices i < j of each pair found, with the context given.
using PairFound = void (*)(void* context, std::size_t i, std::size_t j);

// Every pair (i, j), i < j, of segments[0] to segments[count - 1] whose
// closed segments intersect, each once, in ascending order of i and then
// of j. With a count of 0 the pointer may be null.
//   - TheSearchFindsEveryPairOnce (tested): the pairs are exactly those of
//     exact_segments_intersect() over all pairs of finite segments, each
//     once, in ascending order.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_intersecting_pair(const Segment* segments,
                                                                     std::size_t count,
                                                                     PairFound found,
                                                                     void* context);

// The same, calling `found(i, j)`, a lambda say.
template <typename Found>
void for_each_intersecting_pair(const Segment* segments, std::size_t count, Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_intersecting_pair(
      segments, count, [](void* f, std::size_t i, std::size_t j) { (*static_cast<F*>(f))(i, j); },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

// Whether any pair intersects, and one that does: the search stops at the
// first it meets, which need not be the first in ascending order.
struct FoundPair {
  bool found;
  std::size_t i;
  std::size_t j;
};

[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT FoundPair
find_intersecting_pair(const Segment* segments, std::size_t count);

// The edges of a polyline through vertices[0] to vertices[count - 1]: edge
// i runs from vertices[i] to vertices[i + 1], and a closed ring has one more,
// from the last vertex back to the first. Every pair of edges (i, j), i < j,
// that intersect, as for_each_intersecting_pair() gives them; but two
// consecutive edges, which share a vertex, are excused for that one point:
// they are a pair only where they have more in common (one doubling back
// along the other). A vertex repeated elsewhere makes its edges a pair. A
// vertex with a NaN or an infinite coordinate leaves out its two edges, as
// for_each_intersecting_pair() leaves out such segments.
//   - ConsecutiveEdgesAreExcusedForTheirVertexOnly (tested).
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_intersecting_edge_pair(
    const Point* vertices, std::size_t count, bool closed, PairFound found, void* context);

template <typename Found>
void for_each_intersecting_edge_pair(const Point* vertices, std::size_t count, bool closed,
                                     Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_intersecting_edge_pair(
      vertices, count, closed,
      [](void* f, std::size_t i, std::size_t j) { (*static_cast<F*>(f))(i, j); },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

// ---- How the pairs meet ----

// The pairs a search that tells how they meet reports, as bits, and
// whether it works out their crossing points:
//   kCrossings        one point, inside both segments;
//   kOverlaps         a stretch of both;
//   kTouches          one point where an endpoint of one segment lies
//                     inside the other (a segment of zero length included);
//   kSharedEndpoints  one point that is an endpoint of both;
//   kCrossingPoints   the point of each crossing reported, correctly
//                     rounded; without it the point of a crossing is
//                     (0, 0), and no time is spent on it.
constexpr unsigned kCrossings = 1U;
constexpr unsigned kOverlaps = 2U;
constexpr unsigned kTouches = 4U;
constexpr unsigned kSharedEndpoints = 8U;
constexpr unsigned kCrossingPoints = 16U;
constexpr unsigned kEveryKind = kCrossings | kOverlaps | kTouches | kSharedEndpoints;

// Called with the indices i < j of each pair reported, with the context
// given, and how they meet.
using IntersectionFound = void (*)(void* context, std::size_t i, std::size_t j,
                                   const Intersection& how);

// The pairs of for_each_intersecting_pair() whose kind `asked` names, in
// the same order, each with intersection(segments[i], segments[j]) (but
// for the crossing point, without kCrossingPoints). A pair left out costs
// the deciding of its kind, nothing more.
//   - TheSearchReportsTheKindsAsked (tested): the pairs reported are those
//     of for_each_intersecting_pair() whose kind is asked, with
//     intersection()'s answer for each.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_intersection(const Segment* segments,
                                                                std::size_t count, unsigned asked,
                                                                IntersectionFound found,
                                                                void* context);

// The same, calling `found(i, j, how)`, a lambda say.
template <typename Found>
void for_each_intersection(const Segment* segments, std::size_t count, unsigned asked,
                           Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_intersection(
      segments, count, asked,
      [](void* f, std::size_t i, std::size_t j, const Intersection& how) {
        (*static_cast<F*>(f))(i, j, how);
      },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

// The pairs of edges of for_each_intersecting_edge_pair() whose kind
// `asked` names, in the same order, with how they meet; two consecutive
// edges are excused as there.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_edge_intersection(const Point* vertices,
                                                                     std::size_t count, bool closed,
                                                                     unsigned asked,
                                                                     IntersectionFound found,
                                                                     void* context);

template <typename Found>
void for_each_edge_intersection(const Point* vertices, std::size_t count, bool closed,
                                unsigned asked, Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_edge_intersection(
      vertices, count, closed, asked,
      [](void* f, std::size_t i, std::size_t j, const Intersection& how) {
        (*static_cast<F*>(f))(i, j, how);
      },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

// Whether the closed ring through the vertices is simple: at least three
// vertices, and no two of its edges meet but consecutive ones at their
// shared vertex. A vertex with a NaN or an infinite coordinate makes the
// ring not simple: it is not a ring of the plane.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool is_simple_ring(const Point* vertices,
                                                                       std::size_t count);

}  // namespace segment_intersection
