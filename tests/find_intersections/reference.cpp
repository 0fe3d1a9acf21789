// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// What find-intersections --kinds=all must print for a file of polygons,
// worked out without the library: every pair of edges of the polygons'
// rings, tried one by one where their boxes meet, in rational arithmetic
// (GMP, tests/meeting_reference.hpp), the crossing points rounded by MPFR;
// rings read as stored (closed by a last vertex that repeats the first),
// repeated vertices taken as one, consecutive edges of a ring left out
// where they share their vertex alone. Printed as find-intersections
// prints, in its order.
//
//   reference FILE

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "exact_intersection.hpp"
#include "meeting_reference.hpp"

namespace {

using segment_intersection::Intersection;
using segment_intersection::IntersectionKind;
using segment_intersection::Point;
using segment_intersection::Segment;

struct Ring {
  long long feature;
  std::size_t part;
  std::size_t ring;
  std::vector<Point> vertices;
};

struct Edge {
  std::size_t ring;   // its ring's place among all
  std::size_t index;  // its first vertex's index as given
  std::size_t place;  // its place among its ring's edges
  Segment segment;
};

std::string number(double v) {
  std::array<char, 32> text{};
  const std::to_chars_result r = std::to_chars(text.data(), text.data() + text.size(), v);
  return {text.data(), r.ptr};
}

bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// Consecutive edges p-q and q-r share only q unless r lies on the ray from
// q through p: on their line, on p's side.
bool only_the_vertex(const Point& p, const Point& q, const Point& r) {
  const mpq_class ux = mpq_class(p.x) - mpq_class(q.x);
  const mpq_class uy = mpq_class(p.y) - mpq_class(q.y);
  const mpq_class wx = mpq_class(r.x) - mpq_class(q.x);
  const mpq_class wy = mpq_class(r.y) - mpq_class(q.y);
  return ux * wy - uy * wx != 0 || ux * wx + uy * wy < 0;
}

const char* kind_name(const Intersection& how) {
  switch (how.kind) {
    case IntersectionKind::crossing:
      return "crossing";
    case IntersectionKind::overlap:
      return "overlap";
    case IntersectionKind::touch:
      return (how.endpoints & 3U) != 0 && (how.endpoints & 12U) != 0 ? "shared-endpoint" : "touch";
    case IntersectionKind::none:
      break;
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reference FILE\n");
    return 2;
  }
  GDALAllRegister();
  GDALDataset* data =
      GDALDataset::Open(argv[1], GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (data == nullptr || data->GetLayerCount() != 1) {
    std::fprintf(stderr, "reference: cannot read %s, or it has not one layer\n", argv[1]);
    return 1;
  }
  OGRLayer* layer = data->GetLayer(0);
  const std::string name = layer->GetName();
  std::vector<Ring> rings;
  for (const auto& feature : *layer) {
    const OGRGeometry* g = feature->GetGeometryRef();
    std::vector<const OGRPolygon*> parts;
    if (wkbFlatten(g->getGeometryType()) == wkbPolygon) {
      parts.push_back(g->toPolygon());
    } else {
      for (const OGRPolygon* p : *g->toMultiPolygon()) {
        parts.push_back(p);
      }
    }
    for (std::size_t part = 0; part < parts.size(); ++part) {
      for (int k = 0; k <= parts[part]->getNumInteriorRings(); ++k) {
        const OGRLinearRing* r =
            k == 0 ? parts[part]->getExteriorRing() : parts[part]->getInteriorRing(k - 1);
        Ring ring{feature->GetFID(), part, static_cast<std::size_t>(k), {}};
        for (int i = 0; i < r->getNumPoints(); ++i) {
          ring.vertices.push_back({r->getX(i), r->getY(i)});
        }
        rings.push_back(ring);
      }
    }
  }
  GDALClose(data);
  // The edges: vertex k to k + 1, the last vertex (repeating the first)
  // ending the last edge; those of zero length left out.
  std::vector<Edge> edges;
  std::vector<std::size_t> ring_edges(rings.size(), 0);
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const std::vector<Point>& v = rings[r].vertices;
    std::size_t n = v.size();
    const bool closed_by_vertex = n >= 2 && same(v[n - 1], v[0]);
    if (closed_by_vertex) {
      --n;
    }
    for (std::size_t k = 0; k < n; ++k) {
      const Segment s{v[k], v[(k + 1) % n]};
      if (!same(s.p1, s.p2)) {
        edges.push_back({r, k, ring_edges[r]++, s});
      }
    }
  }
  // Every pair whose boxes meet, in exact arithmetic.
  std::vector<std::tuple<std::size_t, std::size_t, Intersection>> found;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Segment& a = edges[i].segment;
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const Segment& b = edges[j].segment;
      if (std::max(a.p1.x, a.p2.x) < std::min(b.p1.x, b.p2.x) ||
          std::max(b.p1.x, b.p2.x) < std::min(a.p1.x, a.p2.x) ||
          std::max(a.p1.y, a.p2.y) < std::min(b.p1.y, b.p2.y) ||
          std::max(b.p1.y, b.p2.y) < std::min(a.p1.y, a.p2.y)) {
        continue;
      }
      const exact_intersection::Answer answer = exact_intersection::of(a, b);
      if (answer.expected.kind == IntersectionKind::none) {
        continue;
      }
      if (edges[i].ring == edges[j].ring) {
        const std::size_t n = ring_edges[edges[i].ring];
        const bool next = edges[j].place == edges[i].place + 1 && n > 2;
        const bool around = edges[i].place == 0 && edges[j].place == n - 1 && n > 2;
        if ((next && only_the_vertex(a.p1, a.p2, b.p2)) ||
            (around && only_the_vertex(b.p1, b.p2, a.p2))) {
          continue;
        }
      }
      found.emplace_back(i, j, answer.expected);
    }
  }
  std::printf(
      "layer_a,fid_a,part_a,ring_a,edge_a,layer_b,fid_b,part_b,ring_b,edge_b,kind,x,y,x_end,"
      "y_end\n");
  for (const auto& [i, j, how] : found) {
    const Ring& ra = rings[edges[i].ring];
    const Ring& rb = rings[edges[j].ring];
    const bool overlap = how.kind == IntersectionKind::overlap;
    std::printf("%s,%lld,%zu,%zu,%zu,%s,%lld,%zu,%zu,%zu,%s,%s,%s,%s,%s\n", name.c_str(),
                ra.feature, ra.part, ra.ring, edges[i].index, name.c_str(), rb.feature, rb.part,
                rb.ring, edges[j].index, kind_name(how), number(how.point.x).c_str(),
                number(how.point.y).c_str(), overlap ? number(how.end.x).c_str() : "",
                overlap ? number(how.end.y).c_str() : "");
  }
  return 0;
}
