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
// working memory is at most about 300 bytes a segment (41 more for the
// edges of a polyline or a ring); segments are counted in 32 bits, so a
// call takes fewer than 2^32 - 1 of them (std::length_error otherwise),
// and a 32-bit platform, whose processes have 2 to 3 GB, some 6 to 9
// million.
//
// How the pairs are found, and what that costs, is in docs/search.md.
#pragma once

#include <cstddef>
#include <cstdint>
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
// i runs from vertices[i] to vertices[i + 1]. A closed ring whose last
// vertex equals its first is closed by that vertex, as the OGC Simple
// Features rules define a ring and GIS formats store one; any other closed
// ring has one more edge, from its last vertex back to its first. Every
// pair of edges (i, j), i < j, that intersect, as
// for_each_intersecting_pair() gives them; but two consecutive edges, which
// share a vertex, are excused for that one point: they are a pair only
// where they have more in common (one doubling back along the other). A
// vertex repeated elsewhere makes its edges a pair; one repeated next to
// itself makes an edge of zero length, excused with its neighbours for the
// vertex they share (see RepeatedVertices for the other meaning). A vertex
// with a NaN or an infinite coordinate leaves out its two edges, as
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

// ---- Polylines, rings and polygons, as GIS formats store them ----

// How repeated consecutive vertices are taken: each as the end of an edge
// of zero length, excused with its neighbours for their shared vertex but
// meeting any other edge through that point (the strict meaning, and the
// edge functions' above); or as one vertex, the edge of zero length left
// out, as GEOS and most GIS tools take them.
enum class RepeatedVertices : std::uint8_t { as_edges, as_one };

// Whether the ring through the vertices, closed as the edge functions
// above close it, is simple: at least three distinct vertices, and no two
// of its edges meet but consecutive ones at their shared vertex. A vertex
// with a NaN or an infinite coordinate makes the ring not simple: it is not
// a ring of the plane.
//   - RingsAreReadAsStored (tested): a ring given with its last vertex
//     repeating its first is simple exactly where the same ring without
//     that last vertex is, and its edges are the same pairs.
[[nodiscard]] SEGMENT_INTERSECTION_GEOMETRY_EXPORT bool is_simple_ring(
    const Point* vertices, std::size_t count,
    RepeatedVertices repeated = RepeatedVertices::as_edges);

// A polyline or a ring: its vertices, and whether it is closed, as the
// edge functions above take them.
struct Chain {
  const Point* vertices;
  std::size_t count;
  bool closed;
};

// An edge of one chain of many: the chain, and the edge's index in it, the
// index of its first vertex as given.
struct ChainEdge {
  std::size_t chain;
  std::size_t edge;
};

using ChainEdgesFound = void (*)(void* context, const ChainEdge& a, const ChainEdge& b,
                                 const Intersection& how);

// Every pair of edges of the chains whose kind `asked` names, within a
// chain and between two, each once, in ascending order of (chain, edge)
// for a and then for b, with how they meet; consecutive edges of a chain
// excused as for_each_edge_intersection() excuses them, and repeated
// vertices taken as `repeated` says. Segments are counted in 32 bits, as
// the search counts them.
//   - ChainsAreSearchedTogether (tested): the pairs are those of every
//     edge of every chain, as one search over all of them finds them, the
//     consecutive edges of each chain excused.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_chain_edge_intersection(
    const Chain* chains, std::size_t count, RepeatedVertices repeated, unsigned asked,
    ChainEdgesFound found, void* context);

template <typename Found>
void for_each_chain_edge_intersection(const Chain* chains, std::size_t count,
                                      RepeatedVertices repeated, unsigned asked, Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_chain_edge_intersection(
      chains, count, repeated, asked,
      [](void* f, const ChainEdge& a, const ChainEdge& b, const Intersection& how) {
        (*static_cast<F*>(f))(a, b, how);
      },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

// A ring of a polygon, closed as a closed chain is.
struct Ring {
  const Point* vertices;
  std::size_t count;
};

// A polygon: its rings, the first the exterior, the others its holes. A
// multipolygon is several polygons, its parts.
struct Polygon {
  const Ring* rings;
  std::size_t count;
};

// An edge of a polygon's ring: its part, its ring, and its index there.
struct PolygonEdge {
  std::size_t part;
  std::size_t ring;
  std::size_t edge;
};

using PolygonEdgesFound = void (*)(void* context, const PolygonEdge& a, const PolygonEdge& b,
                                   const Intersection& how);

// Every pair of edges of the polygons' rings whose kind `asked` names, as
// for_each_chain_edge_intersection() gives them for the rings of every
// part one after another: so rings of one polygon that meet each other are
// found, as well as a ring that meets itself, and parts that meet.
SEGMENT_INTERSECTION_GEOMETRY_EXPORT void for_each_polygon_edge_intersection(
    const Polygon* polygons, std::size_t count, RepeatedVertices repeated, unsigned asked,
    PolygonEdgesFound found, void* context);

template <typename Found>
void for_each_polygon_edge_intersection(const Polygon* polygons, std::size_t count,
                                        RepeatedVertices repeated, unsigned asked, Found&& found) {
  using F = std::remove_reference_t<Found>;
  for_each_polygon_edge_intersection(
      polygons, count, repeated, asked,
      [](void* f, const PolygonEdge& a, const PolygonEdge& b, const Intersection& how) {
        (*static_cast<F*>(f))(a, b, how);
      },
      const_cast<void*>(static_cast<const void*>(std::addressof(found))));
}

}  // namespace segment_intersection
