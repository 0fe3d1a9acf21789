// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/meet_internal.hpp"
#include "geometry/points.hpp"
#include "geometry/search_entries.hpp"
#include "geometry/sweep.hpp"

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

// ---- The grid ----

// Cells of one size over the box of all the segments, each listing the
// segments whose boxes reach it. A segment's box is kept in the grid's own
// units (cells from the grid's corner), as floats rounded outwards: a
// coordinate's place there is a monotone function of it (each operation
// rounds monotonically, in every rounding mode), so that a point common to
// two segments lies in both their boxes there, and in a cell both reach.
struct Entry {
  float u0;
  float v0;
  float u1;
  float v1;
  Index segment;
};

// The float next to f, not a NaN, towards minus or plus infinity.
float step_down(float f) {
  if (f == 0) {
    return -std::numeric_limits<float>::denorm_min();
  }
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  bits = f > 0 ? bits - 1 : bits + 1;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

float step_up(float f) { return -step_down(-f); }

float below(double v) {
  const auto f = static_cast<float>(v);
  return static_cast<double>(f) > v ? step_down(f) : f;
}

float above(double v) {
  const auto f = static_cast<float>(v);
  return static_cast<double>(f) < v ? step_up(f) : f;
}

// A comparison's outcome as a bit, so that several are combined with no
// branch between them.
unsigned bit(bool b) { return static_cast<unsigned>(b); }

bool overlap(const Entry& a, const Entry& b) {
  return (bit(a.u0 <= b.u1) & bit(b.u0 <= a.u1) & bit(a.v0 <= b.v1) & bit(b.v0 <= a.v1)) != 0;
}

// The frame of a grid: its corner, and cells per (halved) unit of each
// axis, and how many cells.
struct Frame {
  double x0 = 0;
  double y0 = 0;
  double kx = 0;
  double ky = 0;
  int nx = 1;
  int ny = 1;
};

// A place in the grid's units, from 0 to about the cells of the axis.
double place(double v, double origin, double per_unit) { return (v - origin) * per_unit; }

Entry entry_of(const Frame& g, const Box& b, Index segment) {
  return {below(place(b.x0, g.x0, g.kx)), below(place(b.y0, g.y0, g.ky)),
          above(place(b.x1, g.x0, g.kx)), above(place(b.y1, g.y0, g.ky)), segment};
}

// The cell of a place.
int cell_of(float u, int cells) {
  if (u >= static_cast<float>(cells)) {
    return cells - 1;
  }
  return u > 0 ? static_cast<int>(u) : 0;
}

struct CellRange {
  int x0;
  int y0;
  int x1;
  int y1;
};

// The place of cell (cx, cy) in the grid's list of cells, row by row.
std::size_t cell_index(const Frame& g, int cx, int cy) {
  return static_cast<std::size_t>(cy) * static_cast<std::size_t>(g.nx) +
         static_cast<std::size_t>(cx);
}

CellRange cells_of(const Frame& g, const Entry& e) {
  return {cell_of(e.u0, g.nx), cell_of(e.v0, g.ny), cell_of(e.u1, g.nx), cell_of(e.v1, g.ny)};
}

std::size_t cells_reached(const CellRange& r) {
  return static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.y1 - r.y0 + 1);
}

// At most this many cells along an axis: the places in cells, floats, tell
// one cell from the next, and whole numbers of cells are floats exactly.
constexpr std::size_t kMostCellsAlong = std::size_t{1} << 22U;

// The cells along an axis of that extent, for cells of that size.
int cells_along(double extent, double size, std::size_t most) {
  if (!(extent > 0) || !(size > 0)) {
    return 1;
  }
  // Whole numbers of cells up to this many are floats, exactly.
  most = std::min(most, kMostCellsAlong);
  const double cells = std::ceil(extent / size);
  return cells >= static_cast<double>(most) ? static_cast<int>(most)
                                            : std::max(1, static_cast<int>(cells));
}

Frame frame_of(double x0, double y0, double width, double height, double size,
               std::size_t most_cells) {
  Frame g;
  g.x0 = x0;
  g.y0 = y0;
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
  return g;
}

// ---- The search ----

// The segments searched, as given, and the indices of the finite ones, in
// ascending order: what every step of the search reads them by.
struct Finite {
  const Segment* segments;
  std::vector<Index> index;
};

// The box of the finite segment a, worked out where it is asked for: kept,
// the boxes would take 32 bytes a segment more.
Box box_of(const Finite& f, std::size_t a) { return half_box_of(f.segments[f.index[a]]); }

Finite finite_of(const Segment* segments, std::size_t count) {
  if (count >= std::numeric_limits<Index>::max()) {
    throw std::length_error("segment_intersection: more segments than a search can count");
  }
  Finite f{segments, {}};
  // Room for all at once: grown by doubling, each copy would be memory
  // fresh from the system, its pages faulted in again.
  f.index.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (finite(segments[i])) {
      f.index.push_back(static_cast<Index>(i));
    }
  }
  return f;
}

// The grid, with the segments in the order of the first cell each reaches
// (its box's lower left), so that segments sharing a cell lie near each
// other in memory: each entry's `segment` is a place in that order.
struct Grid {
  Frame frame;
  std::vector<Segment> segments;  // in the grid's order
  std::vector<Index> index;       // the index of each, as given
  std::vector<Entry> boxes;       // the box of each
  std::vector<Index> place;       // the place in the grid's order of each finite segment
  std::vector<Index> start;       // of each cell's entries, and one past the last
  std::vector<Entry> members;     // the entries, cell by cell, each cell's in the grid's order
};

// At most this many entries a segment, and two cells.
constexpr std::size_t kEntriesPerSegment = 6;
constexpr std::size_t kCellsPerSegment = 2;

// The grid's frame, each finite segment's box in its units, and the
// entries each cell will hold.
struct Layout {
  Frame frame;
  std::vector<Entry> entries;
  std::vector<Index> members;
};

// The box of all the segments, and the size of the grid's first cells:
// about as large as a segment's box is long, or as the room each segment
// has if that is larger.
struct Extent {
  double x0;
  double y0;
  double width;
  double height;
  double size;
  double spans;  // the sum of the boxes' widths
};

Extent extent_of(const Finite& f) {
  const std::size_t n = f.index.size();
  const Box front = box_of(f, 0);
  double x0 = front.x0;
  double y0 = front.y0;
  double x1 = front.x1;
  double y1 = front.y1;
  double extents = 0;
  double spans = 0;
  for (std::size_t a = 0; a < n; ++a) {
    const Box b = box_of(f, a);
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
    extents += std::max(b.x1 - b.x0, b.y1 - b.y0) / static_cast<double>(n);
    spans += b.x1 - b.x0;
  }
  const double width = x1 - x0;
  const double height = y1 - y0;
  const double room = std::sqrt(width / static_cast<double>(n)) * std::sqrt(height);
  return {x0, y0, width, height, std::max(extents, room), spans};
}

// The grid's frame over the extent, for cells of that size.
Frame frame_for(const Extent& e, double size, std::size_t n) {
  return frame_of(e.x0, e.y0, e.width, e.height, size, kCellsPerSegment * n);
}

// The grid's cells for the segments: of the first size, then twice as
// large, again and again, while the entries would be more than
// kEntriesPerSegment a segment.
Layout layout_of(const Finite& f, const Extent& extent) {
  const std::size_t n = f.index.size();
  double size = extent.size;
  Layout layout;
  layout.entries.resize(n);
  for (;;) {
    layout.frame = frame_for(extent, size, n);
    std::size_t reached = 0;
    for (std::size_t a = 0; a < n; ++a) {
      layout.entries[a] = entry_of(layout.frame, box_of(f, a), static_cast<Index>(a));
      reached += cells_reached(cells_of(layout.frame, layout.entries[a]));
    }
    if (reached <= kEntriesPerSegment * n || layout.frame.nx * layout.frame.ny == 1) {
      break;
    }
    size = size > 0 ? 2 * size : std::max(extent.width, extent.height);
  }
  const Frame& g = layout.frame;
  layout.members.assign(static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny), 0);
  for (const Entry& e : layout.entries) {
    const CellRange r = cells_of(g, e);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        ++layout.members[cell_index(g, cx, cy)];
      }
    }
  }
  return layout;
}

// The grid of that layout, its cells filled.
Grid grid_of(const Finite& f, Layout layout) {
  const std::size_t n = f.index.size();
  Grid g;
  g.frame = layout.frame;
  std::vector<Entry>& entries = layout.entries;
  const auto cells = static_cast<std::size_t>(g.frame.nx) * static_cast<std::size_t>(g.frame.ny);
  // The grid's order: by first cell, a counting sort.
  g.start.assign(cells + 1, 0);
  for (const Entry& e : entries) {
    const CellRange r = cells_of(g.frame, e);
    ++g.start[cell_index(g.frame, r.x0, r.y0) + 1];
  }
  std::partial_sum(g.start.begin(), g.start.end(), g.start.begin());
  g.place.resize(n);
  for (std::size_t a = 0; a < n; ++a) {
    const CellRange r = cells_of(g.frame, entries[a]);
    g.place[a] = g.start[cell_index(g.frame, r.x0, r.y0)]++;
  }
  g.segments.resize(n);
  g.index.resize(n);
  g.boxes.resize(n);
  for (std::size_t a = 0; a < n; ++a) {
    const Index p = g.place[a];
    g.index[p] = f.index[a];
    g.segments[p] = f.segments[f.index[a]];
    g.boxes[p] = entries[a];
    g.boxes[p].segment = p;
  }
  entries = {};
  // Place and fill the cells, counted in the layout: each cell's entries
  // in the grid's order.
  g.start.assign(cells + 1, 0);
  std::partial_sum(layout.members.begin(), layout.members.end(), g.start.begin() + 1);
  layout.members = {};
  g.members.resize(g.start[cells]);
  std::vector<Index> next(g.start.begin(), g.start.end() - 1);
  for (const Entry& e : g.boxes) {
    const CellRange r = cells_of(g.frame, e);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        g.members[next[cell_index(g.frame, cx, cy)]++] = e;
      }
    }
  }
  return g;
}

// Whether the pair of entries is tried in the cell: their boxes overlap,
// and the lower left corner of the overlap, which both reach, is in it.
// Both reach the cell, so the corner's cell is not past it, and it is the
// cell unless the corner lies before the cell's start (its place, cx and
// cy, a float exactly): in the first cell of a row or column, any place
// before it counts.
bool tried_in(const Entry& a, const Entry& b, int cx, int cy) {
  // Every condition is worked out: which hold is as good as random.
  return (bit(overlap(a, b)) &
          (bit(cx == 0) | bit(std::max(a.u0, b.u0) >= static_cast<float>(cx))) &
          (bit(cy == 0) | bit(std::max(a.v0, b.v0) >= static_cast<float>(cy)))) != 0;
}

// Below this many segments every pair is tried: a grid costs more.
constexpr std::size_t kFewSegments = 32;

// The pairs a search holds at most at once, a segment: beyond, it reports
// them segment by segment instead.
constexpr std::size_t kPairsPerSegment = 8;

// The pairs the cells' verdicts are decided for at a time.
constexpr std::size_t kPairsBatch = 128;

// Pairs tried in the grid for each step of a sweep, and for each crossing
// the sweep of every pair stops at, where the two cost about the same (see
// docs/search.md).
constexpr double kTriesPerSweepStep = 4;
constexpr double kTriesPerCrossing = 50;

using IndexPair = std::pair<Index, Index>;

// The edges of polylines and rings, one after another: each edge's chain,
// and its index as the caller counts them, the index of its first vertex
// as given; and each chain's first edge (and one past the last chain's
// last).
struct Chains {
  std::vector<Segment> edges;
  std::vector<Index> chain;
  std::vector<Index> label;
  std::vector<Index> first{0};
  // Of each edge, which of the edges after it it is excused with (see
  // below): worked out once, where the searches would ask each time two
  // are tried.
  std::vector<unsigned char> excused_with;
};

// The edges after an edge it may be excused with: the next of its chain,
// or, for the last edge of a closed ring of more than two, the first.
constexpr unsigned char kNextEdge = 1;
constexpr unsigned char kFirstEdge = 2;

// The pairs that meet but are left out: two consecutive edges of a chain
// that have only their shared vertex in common; none without chains. Of
// edges i < j.
struct Excused {
  const Chains* chains;
  bool operator()(std::size_t i, std::size_t j) const;
};

// Hands on the pairs of one first index, in ascending order; false to stop.
using ReportPairs = bool (*)(void* context, const IndexPair* first, const IndexPair* last);

// Every pair found, cell by cell in the order of the grid, which keeps the
// segments a cell compares near each other in memory; false when more
// than `most` were found, or, for `any`, one was.
bool pairs_by_cells(const Grid& g, const Excused& excused, std::size_t most,
                    std::vector<IndexPair>& pairs, bool any) {
  // The pairs found, gathered a batch at a time before they join the
  // others: one call to append each batch, where one for each pair, kept
  // out of line, took some 7% of a lattice's search.
  std::array<IndexPair, kPairsBatch> hits{};
  std::size_t hit = 0;
  const auto found_so_far = [&] { return pairs.size() + hit; };
  const auto hand_on = [&] {
    pairs.insert(pairs.end(), hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(hit));
    hit = 0;
  };
  const auto may_go_on = [&] { return found_so_far() <= most && (!any || found_so_far() == 0); };
  // The pairs of a cell to try, decided in batches: the exact verdicts of
  // many pairs at once cost less than one at a time. Each batch finds at
  // most kBatch pairs more than `most`, where it stops.
  constexpr std::size_t kBatch = kPairsBatch;
  std::array<Segment, kBatch> first{};
  std::array<Segment, kBatch> second{};
  std::array<IndexPair, kBatch> places{};
  std::array<bool, kBatch> meet{};
  std::size_t tried = 0;
  const auto found = [&](Index a, Index b) {
    Index i = g.index[a];
    Index j = g.index[b];
    if (i > j) {
      std::swap(i, j);
    }
    if (!excused(i, j)) {
      hits[hit++] = {i, j};
      if (hit == hits.size()) {
        hand_on();
      }
    }
  };
  const auto decide = [&] {
    exact_segments_intersect_batch(first.data(), second.data(), tried, meet.data());
    for (std::size_t k = 0; k < tried; ++k) {
      if (meet[k]) {
        found(places[k].first, places[k].second);
      }
    }
    tried = 0;
    return may_go_on();
  };
  // The pairs whose boxes overlap in their cell, gathered first without a
  // branch on each (which of them do is as good as random), then tried.
  std::array<IndexPair, kBatch> candidates{};
  std::size_t held = 0;
  const auto try_candidates = [&] {
    for (std::size_t k = 0; k < held; ++k) {
      const Segment& s1 = g.segments[candidates[k].first];
      const Segment& s2 = g.segments[candidates[k].second];
      // Edges of a path, and segments parallel to the axes (a lattice of
      // streets, a board's tracks), without the batch.
      const Told told = told_by_comparisons(s1, s2);
      if (told != Told::not_told) {
        if (told == Told::meet) {
          found(candidates[k].first, candidates[k].second);
          if (!may_go_on()) {
            return false;
          }
        }
        continue;
      }
      first[tried] = s1;
      second[tried] = s2;
      places[tried] = candidates[k];
      if (++tried == kBatch && !decide()) {
        return false;
      }
    }
    held = 0;
    return true;
  };
  for (int cy = 0; cy < g.frame.ny; ++cy) {
    for (int cx = 0; cx < g.frame.nx; ++cx) {
      const std::size_t c = cell_index(g.frame, cx, cy);
      const Entry* start = g.members.data() + g.start[c];
      const Entry* last = g.members.data() + g.start[c + 1];
      for (const Entry* p = start; p != last; ++p) {
        for (const Entry* q = p + 1; q != last; ++q) {
          candidates[held] = {p->segment, q->segment};
          held += tried_in(*p, *q, cx, cy) ? 1 : 0;
          if (held == kBatch && !try_candidates()) {
            hand_on();
            return false;
          }
        }
      }
    }
  }
  const bool all = try_candidates() && (tried == 0 || decide());
  hand_on();
  return all;
}

// Sorts the pairs as std::sort would, in time linear in their number and
// their indices, each below `bound`, comparing nothing: placed in buckets by
// the second index, then, in that order, by the first. Both buckets'
// counts are made in one reading.
template <typename Count>
void sort_pairs(std::vector<IndexPair>& pairs, std::size_t bound) {
  std::vector<Count> by_first(bound + 1);
  std::vector<Count> by_second(bound + 1);
  for (const IndexPair& p : pairs) {
    ++by_first[p.first + 1];
    ++by_second[p.second + 1];
  }
  std::partial_sum(by_first.begin(), by_first.end(), by_first.begin());
  std::partial_sum(by_second.begin(), by_second.end(), by_second.begin());
  std::vector<IndexPair> sorted(pairs.size());
  for (const IndexPair& p : pairs) {
    sorted[by_second[p.second]++] = p;
  }
  for (const IndexPair& p : sorted) {
    pairs[by_first[p.first]++] = p;
  }
}

// The pairs, their indices below `bound`, in ascending order, each once,
// handed to `report` those of one first index at a time, until it says to
// stop.
void report_in_order(std::vector<IndexPair>& pairs, std::size_t bound, ReportPairs report,
                     void* context) {
  // Counts of the pairs in as few bytes as hold them.
  if (pairs.size() < std::numeric_limits<Index>::max()) {
    sort_pairs<Index>(pairs, bound);
  } else {
    sort_pairs<std::size_t>(pairs, bound);
  }
  std::size_t k = 0;
  while (k < pairs.size()) {
    // Those of one first index, the same pair perhaps more than once among
    // them, put together at the front.
    const Index first = pairs[k].first;
    std::size_t end = k + 1;
    std::size_t kept = k + 1;
    for (; end < pairs.size() && pairs[end].first == first; ++end) {
      if (pairs[end].second != pairs[kept - 1].second) {
        pairs[kept++] = pairs[end];
      }
    }
    if (!report(context, pairs.data() + k, pairs.data() + kept)) {
      return;
    }
    k = end;
  }
}

// How a search finds its pairs: the grid, or a sweep where the grid would
// try too many pairs (that of spans where it is cheap, else that of the
// order); any one of them, for the tests.
enum class Method : std::uint8_t { chosen, grid, sweep, spans };

// How many more pairs of segments the grid's cells, as they are filled,
// would try than a sweep takes steps, in tries: a segment's step takes a
// search of the order along the line, some log2(n) comparisons, each
// costing about what trying a pair does. Many long segments through one
// region (a star's edges, a comb's teeth) share cells however small.
double tries_beyond_a_sweep(const Layout& layout, std::size_t n) {
  double pairs = 0;
  for (const Index count : layout.members) {
    const auto m = static_cast<double>(count);
    pairs += m * (m - 1) / 2;
  }
  const double steps = static_cast<double>(n) * std::log2(static_cast<double>(n));
  return pairs - kTriesPerSweepStep * steps;
}

bool tries_more_than_a_sweep(const Layout& layout, std::size_t n) {
  return tries_beyond_a_sweep(layout, n) > 0;
}

// Whether the grid would try more pairs than a sweep takes steps whatever
// its cells hold, known before any box is placed: each of the n segments
// reaches a cell, so C cells list S >= n entries, and the pairs they try,
// the sum of m (m - 1) / 2, are at least (S^2 / C - S) / 2, as the squares
// of C numbers of sum S add up to S^2 / C at least; that grows with S from
// S = C / 2, and C is at most 2 n. The cells only grow from the first
// frame, and are fewer. A star's, a comb's or a spiral's edges fill a few
// cells.
double surely_beyond_a_sweep(const Extent& extent, std::size_t segments) {
  const Frame first = frame_for(extent, extent.size, segments);
  const auto cells = static_cast<double>(first.nx) * static_cast<double>(first.ny);
  const auto n = static_cast<double>(segments);
  return (n * n / cells - n) / 2 - kTriesPerSweepStep * n * std::log2(n);
}

// Whether the search of n segments of that extent sweeps at once, placing
// no box, for the first pair or for every pair (see search()).
bool sweeps_at_once(const Extent& extent, std::size_t n, bool any) {
  const auto most = static_cast<double>(kPairsPerSegment * n);
  return surely_beyond_a_sweep(extent, n) > (any ? 0 : kTriesPerCrossing * most);
}

// The search's excused pairs, as a sweep asks for them.
bool excused_by(const void* excused, Index i, Index j) {
  return (*static_cast<const Excused*>(excused))(i, j);
}

// The tries of pairs of overlapping spans the sweep of spans is given, at
// most, a segment, where the search chooses a sweep: at 100,000 segments
// the search by the sweep of the order takes some 57 to 114 ns a segment
// on the comb's, the spiral's and the star's edges, and by the sweep of
// spans 25 on the comb's, 3.5 tries each (see docs/search.md).
constexpr double kSpanTriesPerSegment = 16;

// The tries the sweep of spans is given for n segments of that extent, 0
// where it is not taken: the spans reach over a point of x as many times,
// on the average, as their sum is times the width, and a segment takes
// about as many tries where they start as evenly. Where that is too many,
// as around a star, no more is worked out; where it fails (a sum beyond
// the doubles), neither.
std::size_t span_tries_for(const Extent& extent, std::size_t n) {
  return extent.spans <= kSpanTriesPerSegment * extent.width
             ? static_cast<std::size_t>(kSpanTriesPerSegment) * n
             : 0;
}

// The pair a sweep finds, if any, handed to `report`: the sweep of spans
// first, given that many tries (none for 0), and where it gives up, the
// sweep of the order.
void report_swept(const Finite& f, const Excused& excused, ReportPairs report, void* context,
                  std::size_t span_tries) {
  sweep::FoundPair found{false, 0, 0};
  if (span_tries == 0 ||
      sweep::any_pair_by_spans(f.segments, f.index.data(), f.index.size(), excused_by, &excused,
                               span_tries, found) == sweep::Spanned::too_costly) {
    found = sweep::any_pair(f.segments, f.index.data(), f.index.size(), excused_by, &excused);
  }
  if (found.found) {
    const IndexPair pair{found.i, found.j};
    report(context, &pair, &pair + 1);
  }
}

// Every pair a sweep finds, some perhaps twice, while they are at most
// `most` and the sweep of the order stops at no more than `crossings`
// crossings: false where it would have to go beyond. The sweeps are taken
// as report_swept() takes them.
bool swept_pairs(const Finite& f, const Excused& excused, std::size_t most, std::size_t crossings,
                 std::size_t span_tries, std::vector<IndexPair>& pairs) {
  // Reserved at once, as the grid's are.
  pairs.reserve(most + 1);
  if (span_tries != 0) {
    const sweep::Spanned spanned = sweep::every_pair_by_spans(
        f.segments, f.index.data(), f.index.size(), excused_by, &excused, most, span_tries, pairs);
    if (spanned != sweep::Spanned::too_costly) {
      return spanned == sweep::Spanned::all;
    }
    pairs.clear();
  }
  return sweep::every_pair(f.segments, f.index.data(), f.index.size(), excused_by, &excused,
                           {most, crossings}, pairs);
}

// For each finite segment in ascending order of its index, the indices of
// the later ones it intersects, ascending, each pair once, handed to
// `report`, the pairs of one i at a time. Where the pairs are few, they are
// found cell by cell and sorted; where they are more than kPairsPerSegment
// a segment, segment by segment, which holds one segment's at a time.
void search(const Finite& f, const Excused& excused, bool any, ReportPairs report, void* context,
            Method method = Method::chosen) {
  const std::size_t n = f.index.size();
  std::vector<IndexPair> pairs;
  // The finite segments' indices are ascending: none is past the last.
  const std::size_t bound = n == 0 ? 0 : std::size_t{f.index.back()} + 1;
  const auto report_in_order = [&] {
    segment_intersection::report_in_order(pairs, bound, report, context);
  };
  const std::size_t most = kPairsPerSegment * n;
  // Whether a sweep answered, the sweep of spans given `span_tries`, the
  // sweep of the order stopping at no more than `crossings` crossings for
  // every pair; where it gave up, the grid answers.
  const auto answered_by_a_sweep = [&](std::size_t span_tries, std::size_t crossings) {
    if (any) {
      report_swept(f, excused, report, context, span_tries);
      return true;
    }
    if (swept_pairs(f, excused, most, crossings, span_tries, pairs)) {
      report_in_order();
      return true;
    }
    pairs = {};  // too many to hold, or too costly
    return false;
  };
  constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
  if (method == Method::sweep && answered_by_a_sweep(0, kNoLimit)) {
    return;
  }
  if (method == Method::spans && answered_by_a_sweep(kNoLimit, kNoLimit)) {
    return;
  }
  if (n <= kFewSegments) {
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = a + 1; b < n; ++b) {
        const Index i = f.index[a];
        const Index j = f.index[b];
        if (exact_segments_intersect(f.segments[i], f.segments[j]) && !excused(i, j)) {
          pairs.emplace_back(i, j);
        }
      }
      if (any && !pairs.empty()) {
        break;
      }
    }
    report_in_order();
    return;
  }
  // Where the sweep is sure to be chosen, no box is placed. The first
  // pair's sweep never gives up. Every pair's gives up at the crossings
  // the grid's count of tries affords, which the boxes tell, or at more
  // pairs than it holds: it stops at no more crossings than pairs, so
  // where the grid's least count is beyond a crossing's cost for each,
  // it is given no limit but the pairs'. Where it gives up at those, the
  // grid answers.
  const Extent extent = extent_of(f);
  bool swept = false;
  if (method == Method::chosen) {
    if (sweeps_at_once(extent, n, any)) {
      if (answered_by_a_sweep(span_tries_for(extent, n), kNoLimit)) {
        return;
      }
      swept = true;
    }
  }
  Layout layout = layout_of(f, extent);
  const double beyond = method == Method::chosen && !swept ? tries_beyond_a_sweep(layout, n) : 0;
  if (beyond > 0) {
    layout = Layout{};
    // Each crossing costs the sweep many tries of the grid: where they are
    // so many that the grid would have been done first, it takes over.
    const double affordable = beyond / kTriesPerCrossing;
    constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max() >> 1U;
    const std::size_t crossings =
        affordable < static_cast<double>(kMost) ? static_cast<std::size_t>(affordable) : kMost;
    if (answered_by_a_sweep(span_tries_for(extent, n), crossings)) {
      return;
    }
    layout = layout_of(f, extent);
  }
  Grid g = grid_of(f, std::move(layout));
  // As many as the cells may find before they give up, reserved at once:
  // grown by doubling, the held pairs and the copy they grow into would
  // both live beside the grid. Pages not reached are never touched.
  if (!any) {
    pairs.reserve(most + kPairsBatch);
  }
  if (pairs_by_cells(g, excused, most, pairs, any) || any) {
    // The sort's buckets take the grid's place.
    g = Grid{};
    report_in_order();
    return;
  }
  // Too many to hold: segment by segment, in ascending order of index.
  pairs = {};
  std::vector<IndexPair> hits;
  for (std::size_t a = 0; a < n; ++a) {
    hits.clear();
    const Index p = g.place[a];
    const Index i = g.index[p];
    const Entry& mine = g.boxes[p];
    const CellRange r = cells_of(g.frame, mine);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        const std::size_t c = cell_index(g.frame, cx, cy);
        for (Index k = g.start[c]; k != g.start[c + 1]; ++k) {
          const Entry& m = g.members[k];
          const Index j = g.index[m.segment];
          if (j > i && tried_in(mine, m, cx, cy) &&
              exact_segments_intersect(g.segments[p], g.segments[m.segment]) && !excused(i, j)) {
            hits.emplace_back(i, j);
          }
        }
      }
    }
    if (!hits.empty()) {
      std::sort(hits.begin(), hits.end());
      if (!report(context, hits.data(), hits.data() + hits.size())) {
        return;
      }
    }
  }
}

// Nothing excused.
constexpr Excused kNone{nullptr};

// The vertices of a chain that start its edges: a closed ring whose last
// vertex repeats its first is closed by that vertex, and the last is left
// out; any other closed ring has an edge from its last vertex back to its
// first.
std::size_t vertices_taken(const Point* vertices, std::size_t count, bool closed) {
  if (closed && count >= 2 && same_point(vertices[count - 1], vertices[0])) {
    return count - 1;
  }
  return count;
}

// Two consecutive edges, from p to q and from q to r, meet at q; they have
// more in common only when they lie on one line and r lies on the same
// side of q as p: then each endpoint is on or beyond the other's segment
// from q, and neither orientation is -1 (behind, or off the line, which
// gives one of the two -1). A segment of zero length is its vertex alone.
// Off one line, as nearly every pair of a ring's edges is, the side of r
// against the edge from q to p says so alone: this is the rest, for r on
// that line.
bool only_the_shared_vertex_on_one_line(const Point& p, const Point& q, const Point& r) {
  if (same_point(p, q) || same_point(q, r)) {
    return true;
  }
  return exact_orientation(q, p, r) < 0 || exact_orientation(q, r, p) < 0;
}

// Of each edge of the chain from edge `start` to `end`, which of the edges
// after it it has only their vertex in common with: the next, or, for the
// last of a closed ring, the first. Worked out from the sides of the
// next's end against each edge, from q back to p, in the batch's lanes,
// and, where one is 0 (on the line), the rest one edge at a time.
void add_excused_with(Chains& c, std::size_t start, std::size_t end, bool closed) {
  constexpr std::size_t kBatch = 256;
  std::array<Segment, kBatch> backwards;
  std::array<Point, kBatch> ends;
  std::array<int, kBatch> sides;
  for (std::size_t from = start; from < end; from += kBatch) {
    const std::size_t count = std::min(kBatch, end - from);
    for (std::size_t k = 0; k < count; ++k) {
      const Segment& e = c.edges[from + k];
      backwards[k] = {e.p2, e.p1};
      ends[k] = c.edges[from + k + 1 < end ? from + k + 1 : start].p2;
    }
    exact_side_batch(backwards.data(), ends.data(), count, sides.data());
    for (std::size_t k = 0; k < count; ++k) {
      const Segment& e = c.edges[from + k];
      const bool alone = sides[k] != 0 || only_the_shared_vertex_on_one_line(e.p1, e.p2, ends[k]);
      c.excused_with.push_back(alone ? kNextEdge : 0);
    }
  }
  if (start == end) {
    return;
  }
  // The last edge's next is the first, in a closed ring; but two edges
  // there and back have more than a vertex in common.
  unsigned char& last = c.excused_with.back();
  last = closed && end - start > 2 && last != 0 ? kFirstEdge : 0;
  if (closed && end - start == 2) {
    c.excused_with[start] = 0;
  }
}

// Room for that many edges in all, made at once: grown by doubling, the
// edges and their copies would both be written, some 40 bytes an edge.
// None for more than a search can count, which add_chain() refuses.
void reserve_edges(Chains& c, std::size_t edges) {
  if (edges >= std::numeric_limits<Index>::max()) {
    return;
  }
  c.edges.reserve(edges);
  c.chain.reserve(edges);
  c.label.reserve(edges);
  c.excused_with.reserve(edges);
}

// Adds a chain's edges: edge k from vertex k to the next, the next of the
// last being the first in a closed ring; those of zero length left out when
// repeated vertices are taken as one.
void add_chain(Chains& c, const Point* vertices, std::size_t count, bool closed,
               RepeatedVertices repeated) {
  if (c.edges.size() + count >= std::numeric_limits<Index>::max()) {
    throw std::length_error("segment_intersection: more edges than a search can count");
  }
  const std::size_t n = vertices_taken(vertices, count, closed);
  const std::size_t edges = count < 2 ? 0 : (closed ? n : count - 1);
  const auto chain = static_cast<Index>(c.first.size() - 1);
  for (std::size_t k = 0; k < edges; ++k) {
    // The last edge of a closed ring goes back to the first vertex.
    const Segment e{vertices[k], vertices[k + 1 < n ? k + 1 : 0]};
    if (repeated == RepeatedVertices::as_one && has_zero_length(e)) {
      continue;
    }
    c.edges.push_back(e);
    c.chain.push_back(chain);
    c.label.push_back(static_cast<Index>(k));
  }
  add_excused_with(c, c.first.back(), c.edges.size(), closed);
  c.first.push_back(static_cast<Index>(c.edges.size()));
}

bool Excused::operator()(std::size_t i, std::size_t j) const {
  if (chains == nullptr) {
    return false;
  }
  const std::vector<unsigned char>& with = chains->excused_with;
  if (j == i + 1 && (with[i] & kNextEdge) != 0) {
    return true;
  }
  return (with[j] & kFirstEdge) != 0 && i == chains->first[chains->chain[j]];
}

// The caller's callback and its context.
struct Callback {
  PairFound found;
  void* context;
};

// Every pair, reported in order to the callback.
void report_all(const Finite& f, const Excused& excused, PairFound found, void* context,
                Method method = Method::chosen) {
  Callback callback{found, context};
  search(
      f, excused, false,
      [](void* c, const IndexPair* first, const IndexPair* last) {
        const Callback& to = *static_cast<const Callback*>(c);
        for (const IndexPair* p = first; p != last; ++p) {
          to.found(to.context, p->first, p->second);
        }
        return true;
      },
      &callback, method);
}

// The bit of the kinds a search is asked for that names how two segments
// meet: a touch at an endpoint of each is a shared endpoint.
unsigned kind_bit(const Intersection& how) {
  switch (how.kind) {
    case IntersectionKind::crossing:
      return kCrossings;
    case IntersectionKind::overlap:
      return kOverlaps;
    case IntersectionKind::touch:
      return (how.endpoints & (kL1P1 | kL1P2)) != 0 && (how.endpoints & (kL2P1 | kL2P2)) != 0
                 ? kSharedEndpoints
                 : kTouches;
    case IntersectionKind::none:
      break;
  }
  return 0;
}

// The kinds asked for, and where the pairs of them go, by the indices of
// their segments.
using MeetingFound = void (*)(void* context, Index i, Index j, const Intersection& how);

struct Asked {
  const Segment* segments;
  unsigned kinds;
  MeetingFound found;
  void* context;
};

// Every pair whose kind is asked for, reported in order with how it meets.
void report_asked(const Finite& f, const Excused& excused, unsigned asked, MeetingFound found,
                  void* context) {
  Asked a{f.segments, asked, found, context};
  search(
      f, excused, false,
      [](void* c, const IndexPair* first, const IndexPair* last) {
        const Asked& to = *static_cast<const Asked*>(c);
        const bool points = (to.kinds & kCrossingPoints) != 0 && (to.kinds & kCrossings) != 0;
        for (const IndexPair* p = first; p != last; ++p) {
          const Intersection how =
              meet_internal::intersection_of(to.segments[p->first], to.segments[p->second], points);
          if ((kind_bit(how) & to.kinds) != 0) {
            to.found(to.context, p->first, p->second, how);
          }
        }
        return true;
      },
      &a);
}

// The pairs of the chains' edges whose kind is asked for, as
// report_asked() gives them, each edge by its index among all of them.
template <typename Found>
void report_chains(const Chains& chains, unsigned asked, Found&& found) {
  if (chains.edges.empty()) {
    return;
  }
  using F = std::remove_reference_t<Found>;
  report_asked(
      finite_of(chains.edges.data(), chains.edges.size()), Excused{&chains}, asked,
      [](void* f, Index i, Index j, const Intersection& how) { (*static_cast<F*>(f))(i, j, how); },
      &found);
}

FoundPair first_pair(const Finite& f, const Excused& excused, Method method = Method::chosen) {
  FoundPair first{false, 0, 0};
  search(
      f, excused, true,
      [](void* c, const IndexPair* p, const IndexPair*) {
        *static_cast<FoundPair*>(c) = {true, p->first, p->second};
        return false;
      },
      &first, method);
  return first;
}

// The chain of one polyline or ring, its repeated vertices taken as
// edges.
Chains one_chain(const Point* vertices, std::size_t count, bool closed) {
  Chains chains;
  reserve_edges(chains, count);
  add_chain(chains, vertices, count, closed, RepeatedVertices::as_edges);
  return chains;
}

}  // namespace

void for_each_intersecting_pair(const Segment* segments, std::size_t count, PairFound found,
                                void* context) {
  if (count == 0) {
    return;
  }
  report_all(finite_of(segments, count), kNone, found, context);
}

FoundPair find_intersecting_pair(const Segment* segments, std::size_t count) {
  if (count == 0) {
    return {false, 0, 0};
  }
  return first_pair(finite_of(segments, count), kNone);
}

void for_each_intersecting_edge_pair(const Point* vertices, std::size_t count, bool closed,
                                     PairFound found, void* context) {
  const Chains chains = one_chain(vertices, count, closed);
  report_chains(chains, kEveryKind, [&](Index i, Index j, const Intersection&) {
    found(context, chains.label[i], chains.label[j]);
  });
}

void for_each_intersection(const Segment* segments, std::size_t count, unsigned asked,
                           IntersectionFound found, void* context) {
  if (count == 0) {
    return;
  }
  const auto to_caller = [&](Index i, Index j, const Intersection& how) {
    found(context, i, j, how);
  };
  using F = decltype(to_caller);
  report_asked(
      finite_of(segments, count), kNone, asked,
      [](void* f, Index i, Index j, const Intersection& how) {
        (*static_cast<const F*>(f))(i, j, how);
      },
      const_cast<void*>(static_cast<const void*>(&to_caller)));
}

void for_each_edge_intersection(const Point* vertices, std::size_t count, bool closed,
                                unsigned asked, IntersectionFound found, void* context) {
  const Chains chains = one_chain(vertices, count, closed);
  report_chains(chains, asked, [&](Index i, Index j, const Intersection& how) {
    found(context, chains.label[i], chains.label[j], how);
  });
}

void for_each_chain_edge_intersection(const Chain* chains, std::size_t count,
                                      RepeatedVertices repeated, unsigned asked,
                                      ChainEdgesFound found, void* context) {
  Chains c;
  std::size_t vertices = 0;
  for (std::size_t k = 0; k < count; ++k) {
    vertices += chains[k].count;
  }
  reserve_edges(c, vertices);
  for (std::size_t k = 0; k < count; ++k) {
    add_chain(c, chains[k].vertices, chains[k].count, chains[k].closed, repeated);
  }
  report_chains(c, asked, [&](Index i, Index j, const Intersection& how) {
    found(context, ChainEdge{c.chain[i], c.label[i]}, ChainEdge{c.chain[j], c.label[j]}, how);
  });
}

void for_each_polygon_edge_intersection(const Polygon* polygons, std::size_t count,
                                        RepeatedVertices repeated, unsigned asked,
                                        PolygonEdgesFound found, void* context) {
  Chains c;
  std::size_t vertices = 0;
  for (std::size_t part = 0; part < count; ++part) {
    for (std::size_t ring = 0; ring < polygons[part].count; ++ring) {
      vertices += polygons[part].rings[ring].count;
    }
  }
  reserve_edges(c, vertices);
  std::vector<PolygonEdge> ring_of;  // each chain's part and ring
  for (std::size_t part = 0; part < count; ++part) {
    for (std::size_t ring = 0; ring < polygons[part].count; ++ring) {
      const Ring& r = polygons[part].rings[ring];
      add_chain(c, r.vertices, r.count, true, repeated);
      ring_of.push_back({part, ring, 0});
    }
  }
  report_chains(c, asked, [&](Index i, Index j, const Intersection& how) {
    const PolygonEdge& a = ring_of[c.chain[i]];
    const PolygonEdge& b = ring_of[c.chain[j]];
    found(context, PolygonEdge{a.part, a.ring, c.label[i]}, PolygonEdge{b.part, b.ring, c.label[j]},
          how);
  });
}

namespace {

bool simple_ring(const Point* vertices, std::size_t count, RepeatedVertices repeated,
                 Method method) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!finite(vertices[i])) {
      return false;
    }
  }
  // Three distinct vertices at least: fewer bound nothing.
  const Point* second = nullptr;
  bool third = false;
  for (std::size_t i = 1; i < count && !third; ++i) {
    if (second == nullptr && !same_point(vertices[i], vertices[0])) {
      second = &vertices[i];
    } else if (second != nullptr && !same_point(vertices[i], vertices[0]) &&
               !same_point(vertices[i], *second)) {
      third = true;
    }
  }
  if (!third) {
    return false;
  }
  Chains chains;
  reserve_edges(chains, count);
  add_chain(chains, vertices, count, true, repeated);
  return !first_pair(finite_of(chains.edges.data(), chains.edges.size()), Excused{&chains}, method)
              .found;
}

Method method_of(search_entries::Method method) {
  switch (method) {
    case search_entries::Method::grid:
      return Method::grid;
    case search_entries::Method::sweep:
      return Method::sweep;
    case search_entries::Method::spans:
      return Method::spans;
  }
  return Method::chosen;
}

}  // namespace

bool is_simple_ring(const Point* vertices, std::size_t count, RepeatedVertices repeated) {
  return simple_ring(vertices, count, repeated, Method::chosen);
}

// ---- For the tests ----

namespace search_entries {

GridShape grid_shape(const Segment* segments, std::size_t count) {
  const Finite f = finite_of(segments, count);
  if (f.index.size() <= kFewSegments) {
    return {0, 0, 0};
  }
  const Grid g = grid_of(f, layout_of(f, extent_of(f)));
  return {g.frame.nx, g.frame.ny, g.members.size()};
}

FoundPair find_intersecting_pair(const Segment* segments, std::size_t count, Method method) {
  if (count == 0) {
    return {false, 0, 0};
  }
  return first_pair(finite_of(segments, count), kNone, method_of(method));
}

bool is_simple_ring(const Point* vertices, std::size_t count, RepeatedVertices repeated,
                    Method method) {
  return simple_ring(vertices, count, repeated, method_of(method));
}

namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

void add_pair(void* pairs, std::size_t i, std::size_t j) {
  static_cast<Pairs*>(pairs)->emplace_back(i, j);
}

}  // namespace

Pairs every_pair(const Segment* segments, std::size_t count, Method method) {
  Pairs pairs;
  if (count != 0) {
    report_all(finite_of(segments, count), kNone, add_pair, &pairs, method_of(method));
  }
  return pairs;
}

Pairs every_edge_pair(const Point* vertices, std::size_t count, bool closed, Method method) {
  const Chains chains = one_chain(vertices, count, closed);
  Pairs pairs;
  if (!chains.edges.empty()) {
    report_all(finite_of(chains.edges.data(), chains.edges.size()), Excused{&chains}, add_pair,
               &pairs, method_of(method));
  }
  for (auto& [i, j] : pairs) {
    i = chains.label[i];
    j = chains.label[j];
  }
  return pairs;
}

bool chooses_the_sweep(const Segment* segments, std::size_t count) {
  const Finite f = finite_of(segments, count);
  return f.index.size() > kFewSegments &&
         tries_more_than_a_sweep(layout_of(f, extent_of(f)), f.index.size());
}

bool sweeps_at_once(const Segment* segments, std::size_t count, bool every_pair) {
  const Finite f = finite_of(segments, count);
  return f.index.size() > kFewSegments &&
         segment_intersection::sweeps_at_once(extent_of(f), f.index.size(), !every_pair);
}

}  // namespace search_entries

}  // namespace segment_intersection
