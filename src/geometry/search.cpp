// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/points.hpp"
#include "geometry/search_entries.hpp"

namespace segment_intersection {

namespace {

using Index = std::uint32_t;

// A segment's bounding box, each coordinate halved: halves of finite
// doubles have finite differences, whatever their magnitudes.
struct Box {
  double x0;
  double y0;
  double x1;
  double y1;
};

Box half_box_of(const Segment& s) {
  const double ax = s.p1.x * 0.5;
  const double ay = s.p1.y * 0.5;
  const double bx = s.p2.x * 0.5;
  const double by = s.p2.y * 0.5;
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

bool finite(const Segment& s) {
  return std::isfinite(s.p1.x) && std::isfinite(s.p1.y) && std::isfinite(s.p2.x) &&
         std::isfinite(s.p2.y);
}

bool boxes_overlap(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// ---- The grid ----

// Cells of one size over the box of all the segments, each cell listing the
// segments whose boxes reach it, in ascending order. A coordinate's cell is
// a monotone function of it (each operation rounds monotonically, in every
// mode), so that a point of two segments lies in a cell both list.
struct Grid {
  double x0 = 0;
  double y0 = 0;
  double kx = 0;  // cells per (halved) unit
  double ky = 0;
  int nx = 1;
  int ny = 1;
  std::vector<Index> start;    // of each cell's members, and one past the last
  std::vector<Index> members;  // the segments' positions, cell by cell
};

int cell_of(double v, double origin, double per_unit, int cells) {
  const double t = (v - origin) * per_unit;
  if (t >= cells) {
    return cells - 1;
  }
  return t > 0 ? static_cast<int>(t) : 0;
}

struct CellRange {
  int x0;
  int y0;
  int x1;
  int y1;
};

CellRange cells_of(const Grid& g, const Box& b) {
  return {cell_of(b.x0, g.x0, g.kx, g.nx), cell_of(b.y0, g.y0, g.ky, g.ny),
          cell_of(b.x1, g.x0, g.kx, g.nx), cell_of(b.y1, g.y0, g.ky, g.ny)};
}

// How many entries the grid of that many cells would hold.
std::size_t entries_of(const Grid& g, const std::vector<Box>& boxes) {
  std::size_t entries = 0;
  for (const Box& b : boxes) {
    const CellRange r = cells_of(g, b);
    entries +=
        static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.y1 - r.y0 + 1);
  }
  return entries;
}

// The cells a side of the box gets, for cells of the given size.
int cells_along(double extent, double size, std::size_t most) {
  if (!(extent > 0) || !(size > 0)) {
    return 1;
  }
  const double cells = std::ceil(extent / size);
  return cells >= static_cast<double>(most) ? static_cast<int>(most)
                                            : std::max(1, static_cast<int>(cells));
}

void set_size(Grid& g, double width, double height, double size, std::size_t most_cells) {
  g.nx = cells_along(width, size, most_cells);
  g.ny = cells_along(height, size, most_cells / static_cast<std::size_t>(g.nx));
  g.kx = width > 0 ? g.nx / width : 0;
  g.ky = height > 0 ? g.ny / height : 0;
  if (!std::isfinite(g.kx)) {
    g.nx = 1;
    g.kx = 0;
  }
  if (!std::isfinite(g.ky)) {
    g.ny = 1;
    g.ky = 0;
  }
}

// The grid for the boxes: cells about as large as a segment's box is long,
// or as the room each segment has if that is larger; at most two cells a
// segment; then as many times larger as keeps the entries within
// kEntriesPerSegment a segment.
constexpr std::size_t kEntriesPerSegment = 8;

Grid grid_of(const std::vector<Box>& boxes) {
  Grid g;
  double x1 = boxes.front().x1;
  double y1 = boxes.front().y1;
  g.x0 = boxes.front().x0;
  g.y0 = boxes.front().y0;
  double extents = 0;
  for (const Box& b : boxes) {
    g.x0 = std::min(g.x0, b.x0);
    g.y0 = std::min(g.y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
    extents += std::max(b.x1 - b.x0, b.y1 - b.y0) / static_cast<double>(boxes.size());
  }
  const double width = x1 - g.x0;
  const double height = y1 - g.y0;
  const std::size_t n = boxes.size();
  const double room = std::sqrt(width / static_cast<double>(n)) * std::sqrt(height);
  double size = std::max(extents, room);
  const std::size_t most_cells = 2 * n;
  set_size(g, width, height, size, most_cells);
  while (g.nx * g.ny > 1 && entries_of(g, boxes) > kEntriesPerSegment * n) {
    size = size > 0 ? 2 * size : std::max(width, height);
    set_size(g, width, height, size, most_cells);
  }
  // Count, place, fill: each cell's members in ascending order.
  const auto cells = static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny);
  g.start.assign(cells + 1, 0);
  for (const Box& b : boxes) {
    const CellRange r = cells_of(g, b);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        ++g.start[static_cast<std::size_t>(cy) * static_cast<std::size_t>(g.nx) +
                  static_cast<std::size_t>(cx) + 1];
      }
    }
  }
  for (std::size_t c = 0; c < cells; ++c) {
    g.start[c + 1] += g.start[c];
  }
  g.members.resize(g.start[cells]);
  std::vector<Index> next(g.start.begin(), g.start.end() - 1);
  for (std::size_t a = 0; a < n; ++a) {
    const CellRange r = cells_of(g, boxes[a]);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(g.nx) +
                              static_cast<std::size_t>(cx);
        g.members[next[c]++] = static_cast<Index>(a);
      }
    }
  }
  return g;
}

// ---- The search ----

// The finite segments, in ascending order of their indices, and their
// boxes.
struct Finite {
  std::vector<Index> index;
  std::vector<Box> boxes;
};

Finite finite_of(const Segment* segments, std::size_t count) {
  if (count >= std::numeric_limits<Index>::max()) {
    throw std::length_error("segment_intersection: more segments than a search can count");
  }
  Finite f;
  for (std::size_t i = 0; i < count; ++i) {
    if (finite(segments[i])) {
      f.index.push_back(static_cast<Index>(i));
      f.boxes.push_back(half_box_of(segments[i]));
    }
  }
  return f;
}

// Below this many segments every pair is tried: a grid costs more.
constexpr std::size_t kFewSegments = 32;

// For each finite segment in ascending order, the positions of the later
// ones it intersects, ascending, handed to `report(a, hits)`, which returns
// false to stop; `excused(i, j)` leaves out a pair of indices that meet.
template <typename Excused, typename Report>
void search(const Segment* segments, const Finite& f, const Excused& excused,
            const Report& report) {
  const std::size_t n = f.index.size();
  std::vector<Index> hits;
  const auto try_pair = [&](std::size_t a, std::size_t b) {
    const std::size_t i = f.index[a];
    const std::size_t j = f.index[b];
    if (boxes_overlap(f.boxes[a], f.boxes[b]) &&
        exact_segments_intersect(segments[i], segments[j]) && !excused(i, j)) {
      hits.push_back(static_cast<Index>(b));
    }
  };
  if (n <= kFewSegments) {
    for (std::size_t a = 0; a < n; ++a) {
      hits.clear();
      for (std::size_t b = a + 1; b < n; ++b) {
        try_pair(a, b);
      }
      if (!hits.empty() && !report(a, hits)) {
        return;
      }
    }
    return;
  }
  const Grid g = grid_of(f.boxes);
  // The last segment that looked at each, so that a pair sharing several
  // cells is tried once.
  std::vector<Index> seen(n, 0);
  for (std::size_t a = 0; a < n; ++a) {
    hits.clear();
    const auto mark = static_cast<Index>(a + 1);
    const CellRange r = cells_of(g, f.boxes[a]);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(g.nx) +
                              static_cast<std::size_t>(cx);
        const Index* first = g.members.data() + g.start[c];
        const Index* last = g.members.data() + g.start[c + 1];
        for (const Index* m = std::upper_bound(first, last, static_cast<Index>(a)); m != last;
             ++m) {
          if (seen[*m] != mark) {
            seen[*m] = mark;
            try_pair(a, *m);
          }
        }
      }
    }
    if (!hits.empty()) {
      std::sort(hits.begin(), hits.end());
      if (!report(a, hits)) {
        return;
      }
    }
  }
}

// Nothing excused.
bool none(std::size_t /*i*/, std::size_t /*j*/) { return false; }

// The edges of a polyline or a ring.
std::vector<Segment> edges_of(const Point* vertices, std::size_t count, bool closed) {
  std::vector<Segment> edges;
  if (count < 2) {
    return edges;
  }
  const std::size_t n = closed ? count : count - 1;
  edges.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    edges.push_back({vertices[i], vertices[(i + 1) % count]});
  }
  return edges;
}

// Two consecutive edges, from p to q and from q to r, meet at q; they have
// more in common only when they lie on one line and r lies on the same
// side of q as p: then each endpoint is on or beyond the other's segment
// from q, and neither orientation is -1 (behind, or off the line, which
// gives one of the two -1). A segment of zero length is its vertex alone.
bool only_the_shared_vertex(const Point& p, const Point& q, const Point& r) {
  if (same_point(p, q) || same_point(q, r)) {
    return true;
  }
  return exact_orientation(q, p, r) < 0 || exact_orientation(q, r, p) < 0;
}

// Consecutive edges of the ring or polyline of `edge_count` edges.
struct ConsecutiveEdges {
  const std::vector<Segment>* edges;
  bool closed;
  bool operator()(std::size_t i, std::size_t j) const {
    const std::size_t n = edges->size();
    const std::vector<Segment>& e = *edges;
    if (j == i + 1) {
      if (n == 2 && closed) {
        return false;  // two edges there and back: more than a vertex in common
      }
      return only_the_shared_vertex(e[i].p1, e[i].p2, e[j].p2);
    }
    if (closed && i == 0 && j == n - 1 && n > 2) {
      return only_the_shared_vertex(e[j].p1, e[j].p2, e[i].p2);
    }
    return false;
  }
};

// Every pair, reported in order to the callback.
template <typename Excused>
void report_all(const Segment* segments, const Finite& f, const Excused& excused, PairFound found,
                void* context) {
  search(segments, f, excused, [&](std::size_t a, const std::vector<Index>& hits) {
    for (const Index b : hits) {
      found(context, f.index[a], f.index[b]);
    }
    return true;
  });
}

template <typename Excused>
FoundPair first_pair(const Segment* segments, const Finite& f, const Excused& excused) {
  FoundPair first{false, 0, 0};
  search(segments, f, excused, [&](std::size_t a, const std::vector<Index>& hits) {
    first = {true, f.index[a], f.index[hits.front()]};
    return false;
  });
  return first;
}

}  // namespace

void for_each_intersecting_pair(const Segment* segments, std::size_t count, PairFound found,
                                void* context) {
  if (count == 0) {
    return;
  }
  report_all(segments, finite_of(segments, count), none, found, context);
}

FoundPair find_intersecting_pair(const Segment* segments, std::size_t count) {
  if (count == 0) {
    return {false, 0, 0};
  }
  return first_pair(segments, finite_of(segments, count), none);
}

void for_each_intersecting_edge_pair(const Point* vertices, std::size_t count, bool closed,
                                     PairFound found, void* context) {
  const std::vector<Segment> edges = edges_of(vertices, count, closed);
  if (edges.empty()) {
    return;
  }
  report_all(edges.data(), finite_of(edges.data(), edges.size()), ConsecutiveEdges{&edges, closed},
             found, context);
}

bool is_simple_ring(const Point* vertices, std::size_t count) {
  if (count < 3) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) {
      return false;
    }
  }
  const std::vector<Segment> edges = edges_of(vertices, count, true);
  return !first_pair(edges.data(), finite_of(edges.data(), edges.size()),
                     ConsecutiveEdges{&edges, true})
              .found;
}

// ---- For the tests ----

namespace search_entries {

GridShape grid_shape(const Segment* segments, std::size_t count) {
  const Finite f = finite_of(segments, count);
  if (f.index.size() <= kFewSegments) {
    return {0, 0, 0};
  }
  const Grid g = grid_of(f.boxes);
  return {g.nx, g.ny, g.members.size()};
}

}  // namespace search_entries

}  // namespace segment_intersection
