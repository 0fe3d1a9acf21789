// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The sweep of Shamos and Hoey: a line sweeps the plane from left to
// right, holding the segments it crosses in their order along it, and two
// segments that meet first, at the leftmost point where any pair does, are
// neighbours in that order before the line reaches that point, or both
// contain the point the line is at. Points are taken in lexicographic
// order, x then y, which is the sweep of a line turned by an infinitely
// small angle: a vertical segment runs upwards from its lower end. Every
// predicate is exact_side(), exact for finite doubles, so that the order
// is the exact order and the search finds a pair exactly where one meets.
//
// At each point the sweep reaches: the segments along the line that
// contain it, with those that start there and the points (segments of zero
// length) there, all meet each other, and any two not excused are the
// answer; those that end there leave the order; those that start there
// join it, and each is tried against its new neighbours; or, where none
// joined, the two that the leaving ones separated are tried against each
// other. A segment that passes through the point in its interior is never
// excused with another, so when the search goes on past a point no
// segment continues through it there: the order of those that remain does
// not change.

#include "geometry/floating_point_conditions.hpp"

#include "geometry/sweep.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_point.hpp"
#include "geometry/exact_stages.hpp"
#include "geometry/points.hpp"
#include "geometry/rule.hpp"

namespace segment_intersection::sweep {

namespace {

using Index = std::uint32_t;

// exact_side(), its filter inline: nearly every comparison ends there.
inline int side(const Point& start, const Point& end, const Point& point) {
  const stages::Side filtered = stages::filtered_side(rule::terms(start, end, point));
  if (filtered != stages::Side::undecided) {
    return stages::sign(filtered);
  }
  return exact_side(start, end, point);
}

// The side of p against the segment from `left` to `right`, left.x <=
// right.x, as side() gives it, from comparisons alone where they tell:
// where the segment is not vertical and p lies within its span in x, the
// segment's point at p.x lies between its ends' heights, so that p above
// both is above it, to its left looking along it (-1), and below both is
// below it (+1). The sweep asks this of the point the line is at, against
// the segments the line crosses there, most of which pass well above or
// below it.
inline int side_on_the_line(const Point& left, const Point& right, const Point& p) {
  const unsigned spans = static_cast<unsigned>(left.x < right.x) &
                         static_cast<unsigned>(left.x <= p.x) &
                         static_cast<unsigned>(p.x <= right.x);
  const unsigned above = static_cast<unsigned>(p.y > left.y) & static_cast<unsigned>(p.y > right.y);
  const unsigned below = static_cast<unsigned>(p.y < left.y) & static_cast<unsigned>(p.y < right.y);
  if ((spans & (above | below)) != 0) {
    return static_cast<int>(below) - static_cast<int>(above);
  }
  return side(left, right, p);
}

bool before(const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// The nodes of a sweep's order, of one size, taken from blocks and given
// back to a list for the next: the order takes a node where a segment
// joins it (once a segment, and again where the sweep of every pair puts
// one back past a crossing) and gives it back where it leaves, which the
// general heap serves at several times the cost. The blocks
// grow from a few nodes, so that a small order holds little memory it
// never uses, to kMostNodesPerBlock.
struct NodePool {
  static constexpr std::size_t kFewestNodesPerBlock = 16;
  static constexpr std::size_t kMostNodesPerBlock = 1024;
  struct Unmade {
    void operator()(unsigned char* block) const { ::operator delete(block); }
  };
  struct Free {
    Free* next;
  };
  std::vector<std::unique_ptr<unsigned char, Unmade>> blocks;
  std::size_t size = 0;   // of a node, fixed at the first
  std::size_t nodes = 0;  // of the last block
  std::size_t used = 0;   // of the last block's nodes
  Free* free = nullptr;
};

void* take_node(NodePool& pool, std::size_t size) {
  if (pool.free != nullptr) {
    return std::exchange(pool.free, pool.free->next);
  }
  if (pool.used == pool.nodes) {
    if (pool.size == 0) {
      // Each node aligned as operator new aligns the block.
      constexpr std::size_t kAlign = alignof(std::max_align_t);
      pool.size = (std::max(size, sizeof(NodePool::Free)) + kAlign - 1) / kAlign * kAlign;
    }
    pool.nodes =
        std::clamp(2 * pool.nodes, NodePool::kFewestNodesPerBlock, NodePool::kMostNodesPerBlock);
    // Not filled: a node is written where it is taken.
    const std::size_t bytes = pool.nodes * pool.size;
    pool.blocks.emplace_back(static_cast<unsigned char*>(::operator new(bytes)));
    pool.used = 0;
  }
  return pool.blocks.back().get() + pool.size * pool.used++;
}

void give_node(NodePool& pool, void* node) { pool.free = new (node) NodePool::Free{pool.free}; }

// The allocator of an order's nodes, from a pool: the order asks for one
// node at a time, all of one type. Anything else comes from the heap.
template <typename T>
struct FromPool {
  using value_type = T;
  NodePool* pool;

  explicit FromPool(NodePool* p) : pool(p) {}
  template <typename U>
  FromPool(const FromPool<U>& other) : pool(other.pool) {}

  T* allocate(std::size_t n) {
    if (n != 1 || (pool->size != 0 && pool->size < sizeof(T))) {
      return std::allocator<T>().allocate(n);
    }
    return static_cast<T*>(take_node(*pool, sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n != 1 || pool->size < sizeof(T)) {
      std::allocator<T>().deallocate(p, n);
      return;
    }
    give_node(*pool, p);
  }
  template <typename U>
  bool operator==(const FromPool<U>& other) const {
    return pool == other.pool;
  }
  template <typename U>
  bool operator!=(const FromPool<U>& other) const {
    return pool != other.pool;
  }
};

// A segment from its earlier endpoint to its later one, its index as
// given, and its place among the sweep's segments. Mutable, so that an
// entry of the sweep's order can be rewritten where it stands (see
// take_place()).
struct Oriented {
  mutable Point left;
  mutable Point right;
  mutable Index index;
  mutable Index k;
};

// Puts `o` in the order where `entry` stands: for a segment that starts
// at the point where the entry's segment ends, no other segment of the
// order containing that point. Along the line just past the point, the
// new segment lies where the old one lay, between the same neighbours,
// and no comparison is needed to tell so; no node is given back and none
// taken.
void take_place(const Oriented& entry, const Oriented& o) {
  entry.left = o.left;
  entry.right = o.right;
  entry.index = o.index;
  entry.k = o.k;
}

// Whether `n`, which starts where the line is, at or after the start of
// `s`, which the line crosses there, lies below `s` along the line: by the
// side of its start, then of its end; collinear ones by index.
bool starts_below(const Oriented& n, const Oriented& s) {
  const int at_start = side_on_the_line(s.left, s.right, n.left);
  if (at_start != 0) {
    return at_start > 0;  // to the right of s, looking along it, is below
  }
  const int at_end = side_on_the_line(s.left, s.right, n.right);
  if (at_end != 0) {
    return at_end > 0;
  }
  return n.index < s.index;
}

// The order along the line of two segments it crosses, worked out where
// the later of them starts. The order holds the segments themselves, so
// that a search of it reads no other memory.
struct Below {
  using is_transparent = void;

  bool operator()(const Oriented& sa, const Oriented& sb) const {
    if (sa.k == sb.k) {
      return false;
    }
    return before(sa.left, sb.left) ? !starts_below(sb, sa) : starts_below(sa, sb);
  }
  // A segment the line crosses is below a point on the line when the point
  // is to its left, looking along it; and a point below one when to its
  // right.
  bool operator()(const Oriented& s, const Point& p) const {
    return side_on_the_line(s.left, s.right, p) < 0;
  }
  bool operator()(const Point& p, const Oriented& s) const {
    return side_on_the_line(s.left, s.right, p) > 0;
  }
};

// Where the line meets a segment's endpoint: it starts or ends there.
struct Event {
  Point at;
  Index segment;
  bool starts;
};

// Whether a and b, which meet, are left out of the search.
bool left_out(Excused excused, const void* context, const Oriented& a, const Oriented& b) {
  return excused != nullptr &&
         excused(context, std::min(a.index, b.index), std::max(a.index, b.index));
}

struct Sweep {
  std::vector<Oriented> segments;
  using Order = std::set<Oriented, Below, FromPool<Oriented>>;
  using Place = Order::iterator;

  Order order;
  std::vector<Place> place;
  Excused excused;
  const void* context;
  FoundPair found{false, 0, 0};

  // Whether a and b, which contain one point, are the answer.
  bool answer_if_not_excused(const Oriented& a, const Oriented& b) {
    return !excused_pair(a, b) && answer(a, b);
  }

  // Neighbours along a ring share a vertex, which the exact verdict finds
  // slowly; whether they are excused is asked first. Most other neighbours
  // lie apart, as parallel edges do, and their boxes tell so by
  // comparisons alone.
  bool answer_if_they_meet(const Oriented& a, const Oriented& b) {
    const Segment sa{a.left, a.right};
    const Segment sb{b.left, b.right};
    return !excused_pair(a, b) && boxes_overlap(sa, sb) && exact_segments_intersect(sa, sb) &&
           answer(a, b);
  }

  bool excused_pair(const Oriented& a, const Oriented& b) const {
    return left_out(excused, context, a, b);
  }

  // Takes a and b as the answer, in ascending order of index.
  bool answer(const Oriented& a, const Oriented& b) {
    found = {true, std::min(a.index, b.index), std::max(a.index, b.index)};
    return true;
  }

  // Each of the segments that have just joined the order, tried against
  // its neighbours there.
  bool answer_among_neighbours(const std::vector<Index>& joined) {
    for (const Index k : joined) {
      const auto it = place[k];
      if (it != order.begin() && answer_if_they_meet(*std::prev(it), *it)) {
        return true;
      }
      if (std::next(it) != order.end() && answer_if_they_meet(*it, *std::next(it))) {
        return true;
      }
    }
    return false;
  }
};

// The segments from their earlier endpoints to their later ones, and the
// points where each starts and ends (once for a point), in lexicographic
// order.
struct Endpoints {
  std::vector<Oriented> segments;
  std::vector<Event> events;
};

// Events are put in order by x in two steps: into buckets of equal
// widths along x, then each bucket sorted. Which bucket is monotone in x,
// as each rounded step towards it is, in every rounding mode: events in
// different buckets are in order, and those of one x share a bucket. A
// sort of all events at once, where each comparison is a guess, took two
// to five times as long.
struct Buckets {
  double x0;
  double scale;  // buckets a unit of x
  std::size_t count;
};

Buckets buckets_over(double x0, double x1, std::size_t events) {
  const std::size_t count = std::max<std::size_t>(1, events / 2);
  const double width = x1 - x0;
  const double scale = static_cast<double>(count) / width;
  // Where the width overflows, or is so small that the scale does, one
  // bucket holds every event: each x, finite, times a scale of 0 from 0,
  // where x - x0 might overflow. Otherwise no x - x0 is above the width,
  // and no bucket number above the count but by a rounding.
  if (!std::isfinite(width) || !std::isfinite(scale)) {
    return {0, 0, 1};
  }
  return {x0, scale, count};
}

std::size_t bucket_of(const Buckets& b, double x) {
  return std::min(static_cast<std::size_t>((x - b.x0) * b.scale), b.count - 1);
}

// Buckets of more items than this are sorted by std::sort.
constexpr std::ptrdiff_t kFewEvents = 16;

// Of the items that each_item(visit) hands to visit() one by one, each
// time in the same order, x_of(item) their x, how many each bucket gets,
// and a last 0.
template <typename Item, typename EachItem, typename X>
std::vector<std::size_t> counted_in_buckets(const Buckets& b, const EachItem& each_item,
                                            const X& x_of) {
  std::vector<std::size_t> counts(b.count + 1, 0);
  each_item([&](const Item& item) { ++counts[bucket_of(b, x_of(item))]; });
  return counts;
}

// Puts in `out`, in order by `earlier`, which orders them by x first, the
// `count` items each_item() hands on, of those counts in the buckets:
// placed in their buckets, then each bucket sorted.
template <typename Item, typename EachItem, typename X, typename Earlier>
void sort_counted(const Buckets& b, std::vector<std::size_t> counts, std::size_t count,
                  const EachItem& each_item, const X& x_of, const Earlier& earlier,
                  std::vector<Item>& out) {
  // Each bucket's end, and then, its items put in from the back, its
  // start; the last entry is the end of them all.
  std::vector<std::size_t>& first = counts;
  std::partial_sum(first.begin(), first.end(), first.begin());
  out.resize(count);
  each_item([&](const Item& item) { out[--first[bucket_of(b, x_of(item))]] = item; });
  for (std::size_t k = 0; k < b.count; ++k) {
    Item* const from = out.data() + first[k];
    Item* const to = out.data() + first[k + 1];
    if (to - from > kFewEvents) {
      std::sort(from, to, earlier);
      continue;
    }
    // A few, as most buckets hold: each put in its place among those
    // before it, moved one by one.
    for (Item* i = from + 1; i < to; ++i) {
      const Item item = *i;
      Item* j = i;
      for (; j != from && earlier(item, *(j - 1)); --j) {
        *j = *(j - 1);
      }
      *j = item;
    }
  }
}

Endpoints endpoints_of(const Segment* segments, const Index* indices, std::size_t count) {
  Endpoints e;
  e.segments.reserve(count);
  std::size_t events = 0;
  double x0 = std::numeric_limits<double>::infinity();
  double x1 = -x0;
  for (std::size_t k = 0; k < count; ++k) {
    const Segment& g = segments[indices[k]];
    const bool forwards = !before(g.p2, g.p1);
    const Oriented o{forwards ? g.p1 : g.p2, forwards ? g.p2 : g.p1, indices[k],
                     static_cast<Index>(k)};
    e.segments.push_back(o);
    events += same(o.left, o.right) ? 1 : 2;
    x0 = std::min(x0, o.left.x);
    x1 = std::max(x1, o.right.x);
  }
  const auto each_event = [&](const auto& visit) {
    for (const Oriented& o : e.segments) {
      visit(Event{o.left, o.k, true});
      if (!same(o.left, o.right)) {
        visit(Event{o.right, o.k, false});
      }
    }
  };
  const Buckets b = buckets_over(x0, x1, events);
  const auto x_of = [](const Event& ev) { return ev.at.x; };
  sort_counted(
      b, counted_in_buckets<Event>(b, each_event, x_of), events, each_event, x_of,
      [](const Event& u, const Event& v) { return before(u.at, v.at); }, e.events);
  return e;
}

// Segments in the order from which a point's place is looked for first
// near the last places found (see Fingers), and the first pair's sweep
// searches by a point's sides and checks the place found, where below
// that a search by the segments' comparison costs less.
constexpr std::size_t kDeepOrder = 32;

// Steps along the order from a recent place, at most, before a search.
constexpr std::size_t kFingerSteps = 4;

// The place order.lower_bound(key) finds, the first entry not below the
// key by the order's own comparison, where it lies within kFingerSteps
// steps of `from`.
template <typename Place>
struct Reached {
  Place place;
  bool near;
};

template <typename Order, typename Key>
Reached<typename Order::iterator> walk_to(Order& order, typename Order::iterator from,
                                          const Key& key) {
  if (from == order.end()) {
    return {from, false};
  }
  const auto below = [&](typename Order::iterator it) { return order.key_comp()(*it, key); };
  auto it = from;
  if (below(from)) {
    for (std::size_t step = 0; step < kFingerSteps; ++step) {
      ++it;
      if (it == order.end() || !below(it)) {
        return {it, true};
      }
    }
    return {it, false};
  }
  for (std::size_t step = 0; step < kFingerSteps; ++step) {
    if (it == order.begin() || below(std::prev(it))) {
      return {it, true};
    }
    --it;
  }
  return {it, false};
}

// The places of the last two segments a sweep placed by a search, the
// order's end for none (where their entries have left it): the next point
// to be placed often lies a few steps from one along the line, as the
// vertices of a ring's nearby edges lie near each other. find() gives
// where the key lies, as lower_bound(key) does: from one of them, or else
// by that search.
template <typename Order>
struct Fingers {
  std::array<typename Order::iterator, 2> places;

  template <typename Key>
  typename Order::iterator find(Order& order, const Key& key) const {
    auto at = walk_to(order, places[0], key);
    at = at.near ? at : walk_to(order, places[1], key);
    return at.near ? at.place : order.lower_bound(key);
  }
  void placed(typename Order::iterator place) { places = {place, places[0]}; }
  void leaves(typename Order::iterator place, Order& order) {
    for (auto& f : places) {
      f = f == place ? order.end() : f;
    }
  }
};

}  // namespace

FoundPair any_pair(const Segment* segments, const Index* indices, std::size_t count,
                   Excused excused, const void* context) {
  Endpoints ends = endpoints_of(segments, indices, count);
  NodePool pool;
  Sweep s{std::move(ends.segments),
          Sweep::Order(Below{}, FromPool<Oriented>(&pool)),
          {},
          excused,
          context};
  const std::vector<Event>& events = ends.events;
  s.place.resize(count);

  std::vector<Index> contains;  // the segments that contain the point
  std::vector<Index> ending;
  std::vector<Index> starting;
  // Of each segment, whether it ends at the point: it contains it, with no
  // side to ask, which the filter cannot give for a segment's own end.
  std::vector<unsigned char> ends_here(count, 0);
  Fingers<Sweep::Order> fingers{{s.order.end(), s.order.end()}};
  std::size_t e = 0;
  while (e < events.size()) {
    const Point p = events[e].at;
    contains.clear();
    for (const Index k : ending) {
      ends_here[k] = 0;
    }
    ending.clear();
    starting.clear();
    for (; e < events.size() && same(events[e].at, p); ++e) {
      const Event& ev = events[e];
      if (!ev.starts) {
        ending.push_back(ev.segment);
        ends_here[ev.segment] = 1;
      } else if (same(s.segments[ev.segment].left, s.segments[ev.segment].right)) {
        contains.push_back(ev.segment);  // a point: it never joins the order
      } else {
        starting.push_back(ev.segment);
      }
    }
    // Those along the line that contain p lie together in the order: found
    // from one that ends there, or else from one that starts there, put in
    // its place, or else by a search.
    Sweep::Place first;
    if (!ending.empty()) {
      first = s.place[ending.front()];
      contains.insert(contains.end(), starting.begin(), starting.end());
    } else if (!starting.empty()) {
      // In a deep order the first is placed where p lies along the line,
      // found by p's sides (see Fingers), which cost less than the
      // segments' comparison, and checked there (the segments there may
      // pass through p); in a shallow one the check would cost more than
      // the search. Each after the first goes beside the one before it,
      // unless the segments through p part them.
      const Oriented& o = s.segments[starting.front()];
      if (s.order.size() >= kDeepOrder) {
        s.place[starting.front()] = s.order.insert(fingers.find(s.order, p), o);
        fingers.placed(s.place[starting.front()]);
      } else {
        s.place[starting.front()] = s.order.insert(o).first;
      }
      for (std::size_t k = 1; k < starting.size(); ++k) {
        s.place[starting[k]] = s.order.insert(s.place[starting[k - 1]], s.segments[starting[k]]);
      }
      first = s.place[starting.front()];
    } else {
      first = s.order.lower_bound(p);
    }
    const auto contains_p = [&](const Oriented& o) {
      return ends_here[o.k] != 0 || side_on_the_line(o.left, o.right, p) == 0;
    };
    auto last = first;
    if (first != s.order.end() && contains_p(*first)) {
      while (first != s.order.begin() && contains_p(*std::prev(first))) {
        --first;
      }
      while (std::next(last) != s.order.end() && contains_p(*std::next(last))) {
        ++last;
      }
      for (auto it = first;; ++it) {
        contains.push_back(it->k);
        if (it == last) {
          break;
        }
      }
    }
    for (std::size_t a = 0; a < contains.size(); ++a) {
      for (std::size_t b = a + 1; b < contains.size(); ++b) {
        if (s.answer_if_not_excused(s.segments[contains[a]], s.segments[contains[b]])) {
          return s.found;
        }
      }
    }
    if (ending.empty()) {
      // Those that start at p have joined.
      if (s.answer_among_neighbours(starting)) {
        return s.found;
      }
      continue;
    }
    // Only segments that end at p contain it along the line, or the pair
    // of a continuing one and one ending would have been the answer: they
    // are all of the block, and leave it. Where one ends and one starts,
    // the new one takes its place.
    if (ending.size() == 1 && starting.size() == 1) {
      take_place(*first, s.segments[starting.front()]);
      s.place[starting.front()] = first;
      if (s.answer_among_neighbours(starting)) {
        return s.found;
      }
      continue;
    }
    const bool has_below = first != s.order.begin();
    const auto below = has_below ? std::prev(first) : s.order.end();
    const auto above = std::next(last);
    for (const Index k : ending) {
      fingers.leaves(s.place[k], s.order);
      s.order.erase(s.place[k]);
    }
    if (starting.empty()) {
      if (has_below && above != s.order.end() && s.answer_if_they_meet(*below, *above)) {
        return s.found;
      }
      continue;
    }
    for (const Index k : starting) {
      s.place[k] = s.order.insert(above, s.segments[k]);
    }
    if (s.answer_among_neighbours(starting)) {
      return s.found;
    }
  }
  return s.found;
}

// ---- Every pair: the sweep of Bentley and Ottmann ----
//
// The same line, but it goes on past the points where segments meet, and
// so must stop where two cross inside both as well as at the endpoints:
// there the two change places along it. Two that cross are neighbours
// along the line before it reaches their crossing, or both contain a
// point the line stops at before; so it is enough to try each new pair of
// neighbours, and to stop at its crossing if it lies ahead. At each point
// the line stops at, every segment that contains it is found there (those
// along the line through it lie together in its order, and those that
// start or end there are listed with the point), and each pair of them is
// a pair that meets: every pair that meets has a first common point, an
// endpoint of one of them or a crossing inside both, where the line stops.
//
// A crossing is a rational point, but its coordinates' nearest doubles
// order most of them: rounding to nearest is monotone, so where the nearest
// doubles differ the exact values differ the same way. Where they do not,
// and for the side of a crossing against a segment where the box of doubles
// around it does not lie on one side, the comparison is made in integers.

namespace {

// The doubles of one axis a comparison reads, at most two crossings'.
constexpr std::size_t kValues = 8;

// A point the line stops at: an endpoint, where `a` is kEndpoint, or where
// the segments in places a and b cross inside both. `near` is the point,
// or the crossing's nearest double on each axis.
constexpr Index kEndpoint = std::numeric_limits<Index>::max();

struct Stop {
  Point near;
  Index a;
  Index b;
};

bool is_endpoint(const Stop& p) { return p.a == kEndpoint; }

// The doubles a set of points is read from, axis by axis, and where the
// next one goes.
struct Values {
  std::array<double, kValues> x{};
  std::array<double, kValues> y{};
  std::size_t count = 0;
};

void add_point(Values& v, const Point& p) {
  v.x[v.count] = p.x;
  v.y[v.count] = p.y;
  ++v.count;
}

// The values as integers of one scale an axis, of N words.
template <std::size_t N>
struct Scaled {
  exact_point::Axis<N, kValues> x;
  exact_point::Axis<N, kValues> y;
};

// Words enough for the comparisons below, for values of 62 bits, of 120
// and of any finite doubles on their axis's scale. With values below 2^b,
// differences are below 2^(b + 1), a crossing's denominator below
// 2^(2b + 3) and its numerators below 2^(3b + 5); a coordinate times
// another's denominator is below 2^(5b + 8), and the difference of two
// below 2^(5b + 9). On a finite double's scale b is 2099: 10504 bits.
constexpr std::size_t kNarrowWords = 6;
constexpr std::size_t kMidWords = 11;
constexpr std::size_t kWideWords = 165;

template <std::size_t N>
using Big = exact_point::Integer<N>;

template <std::size_t N>
Big<N> difference(const Big<N>& a, const Big<N>& b) {
  return exact_point::add(a, b, true);
}

template <std::size_t N>
Big<N> product(const Big<N>& a, const Big<N>& b) {
  return exact_point::multiply(a, b);
}

template <std::size_t N>
int sign_of(const Big<N>& v) {
  if (v.magnitude.size == 0) {
    return 0;
  }
  return v.negative ? -1 : +1;
}

// A point as x / den and y / den, den positive, in the integers of the
// scale its axes were put on.
template <std::size_t N>
using Rational = exact_point::Fraction<N>;

template <std::size_t N>
Rational<N> point_at(const Scaled<N>& s, std::size_t i) {
  return {s.x.v[i], s.y.v[i], exact_point::integer_of(exact_point::natural_of<N>(1), false)};
}

// Where the segments of points i to i + 3 cross, its denominator made
// positive.
template <std::size_t N>
Rational<N> crossing_at(const Scaled<N>& s, std::size_t i) {
  Rational<N> c = exact_point::crossing_fraction(s.x, s.y, i);
  if (c.den.negative) {
    c.den.negative = false;
    c.x.negative = !c.x.negative && c.x.magnitude.size != 0;
    c.y.negative = !c.y.negative && c.y.magnitude.size != 0;
  }
  return c;
}

// Lexicographic, x then y: the sign of u - v.
template <std::size_t N>
int compare_rationals(const Rational<N>& u, const Rational<N>& v) {
  const int by_x = sign_of(difference(product(u.x, v.den), product(v.x, u.den)));
  if (by_x != 0) {
    return by_x;
  }
  return sign_of(difference(product(u.y, v.den), product(v.y, u.den)));
}

// The side of p against the line from a to b, as exact_side() gives it:
// +1 to the right, the sign of (p - a) x (b - a). a and b are points, of
// denominator 1.
template <std::size_t N>
int side_of_rational(const Rational<N>& a, const Rational<N>& b, const Rational<N>& p) {
  const Big<N> dx = difference(b.x, a.x);
  const Big<N> dy = difference(b.y, a.y);
  const Big<N> px = difference(p.x, product(a.x, p.den));
  const Big<N> py = difference(p.y, product(a.y, p.den));
  return sign_of(difference(product(px, dy), product(py, dx)));
}

// decide(scaled) for the values on their axes' scales, in as few words as
// they need.
template <typename Decide>
int in_fewest_words(const Values& v, const Decide& decide) {
  {
    Scaled<kNarrowWords> s{};
    if (exact_point::axis_of(v.x, 62, s.x) && exact_point::axis_of(v.y, 62, s.y)) {
      return decide(s);
    }
  }
  {
    Scaled<kMidWords> s{};
    if (exact_point::axis_of(v.x, 120, s.x) && exact_point::axis_of(v.y, 120, s.y)) {
      return decide(s);
    }
  }
  Scaled<kWideWords> s{};
  // Every finite double fits: below 2^2099 on the scale of the lowest bit.
  exact_point::axis_of(v.x, 64 * static_cast<int>(kWideWords), s.x);
  exact_point::axis_of(v.y, 64 * static_cast<int>(kWideWords), s.y);
  return decide(s);
}

// The box of the doubles next to a crossing's nearest ones on each axis,
// which holds the crossing; none where one of them is infinite.
struct Around {
  Point low;
  Point high;
  bool finite;
};

Around around_of(const Stop& p) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const Point low{std::nextafter(p.near.x, -kInfinity), std::nextafter(p.near.y, -kInfinity)};
  const Point high{std::nextafter(p.near.x, kInfinity), std::nextafter(p.near.y, kInfinity)};
  return {low, high,
          std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) &&
              std::isfinite(high.y)};
}

// The sweep's state, and the predicates that read the segments.
struct Crossings {
  std::vector<Oriented> segments;
  Excused excused;
  const void* context;
  // The point the line is at, and which segments pass through it there
  // and go on: those the order places by their directions.
  Stop at{};
  Around around_at{};
  std::vector<unsigned char> through;

  // Adds the points a stop is read from.
  void add_stop(Values& v, const Stop& p) const {
    if (is_endpoint(p)) {
      add_point(v, p.near);
      return;
    }
    add_point(v, segments[p.a].left);
    add_point(v, segments[p.a].right);
    add_point(v, segments[p.b].left);
    add_point(v, segments[p.b].right);
  }

  template <std::size_t N>
  static Rational<N> rational_at(const Scaled<N>& s, std::size_t i, const Stop& p) {
    return is_endpoint(p) ? point_at(s, i) : crossing_at(s, i);
  }

  // Lexicographic: the sign of u - v.
  int order(const Stop& u, const Stop& v) const {
    if (u.near.x != v.near.x) {
      return u.near.x < v.near.x ? -1 : +1;
    }
    if (is_endpoint(u) && is_endpoint(v)) {
      return u.near.y < v.near.y ? -1 : (u.near.y > v.near.y ? +1 : 0);
    }
    if (u.a == v.a && u.b == v.b) {
      return 0;
    }
    Values values;
    add_stop(values, u);
    const std::size_t second = values.count;
    add_stop(values, v);
    return in_fewest_words(values, [&](const auto& s) {
      return compare_rationals(rational_at(s, 0, u), rational_at(s, second, v));
    });
  }

  // The side of p against s, as exact_side() gives it.
  int side_of(const Oriented& g, const Stop& p) const {
    if (is_endpoint(p)) {
      return side_on_the_line(g.left, g.right, p.near);
    }
    if (g.k == p.a || g.k == p.b) {
      return 0;  // one of the two that cross there
    }
    // A line has a box on one side where it has all four corners. The
    // point the line is at is asked about most, its box worked out once.
    const Around box = &p == &at ? around_at : around_of(p);
    if (box.finite) {
      const int corner = side(g.left, g.right, box.low);
      if (corner != 0 && side(g.left, g.right, {box.high.x, box.low.y}) == corner &&
          side(g.left, g.right, {box.low.x, box.high.y}) == corner &&
          side(g.left, g.right, box.high) == corner) {
        return corner;
      }
    }
    Values values;
    add_point(values, g.left);
    add_point(values, g.right);
    add_stop(values, p);
    return in_fewest_words(values, [](const auto& s) {
      return side_of_rational(point_at(s, 0), point_at(s, 1), crossing_at(s, 2));
    });
  }

  void move_to(const Stop& p) {
    at = p;
    if (!is_endpoint(p)) {
      around_at = around_of(p);
    }
  }

  // Whether a lies below b along the line just past the point it is at,
  // one of them, at least, passing through it: those that do by their
  // directions, collinear ones by index.
  bool below(const Oriented& a, const Oriented& b) const {
    if (a.k == b.k) {
      return false;
    }
    const bool a_through = through[a.k] != 0;
    const bool b_through = through[b.k] != 0;
    if (a_through && b_through) {
      // Both pass through the point, so b's end lies ahead of it along b:
      // to the left of a, above it.
      const int turn = side(a.left, a.right, b.right);
      return turn != 0 ? turn < 0 : a.index < b.index;
    }
    // Left of a segment, looking along it, is above it.
    if (a_through) {
      return side_of(b, at) > 0;  // the point is below b
    }
    return side_of(a, at) < 0;
  }

  // Whether a and b cross at one point inside both. Two with an endpoint
  // in common never do (a second common point would put them on one
  // line), and the edges of rings that the order makes neighbours mostly
  // have one. Their boxes, comparisons alone, decide most neighbours that
  // lie apart, as parallel edges do.
  static bool cross_inside(const Oriented& a, const Oriented& b) {
    if (same(a.left, b.left) || same(a.left, b.right) || same(a.right, b.left) ||
        same(a.right, b.right) || !boxes_overlap({a.left, a.right}, {b.left, b.right})) {
      return false;
    }
    const int b1 = side(a.left, a.right, b.left);
    const int b2 = side(a.left, a.right, b.right);
    if (b1 == 0 || b2 == 0 || b1 == b2) {
      return false;
    }
    const int a1 = side(b.left, b.right, a.left);
    const int a2 = side(b.left, b.right, a.right);
    return a1 != 0 && a2 != 0 && a1 != a2;
  }
};

// The order along the line, as the sweep's state says it at the point the
// line is at; against a stop, by its side.
struct AtStop {
  using is_transparent = void;
  const Crossings* c;

  bool operator()(const Oriented& a, const Oriented& b) const { return c->below(a, b); }
  bool operator()(const Oriented& s, const Stop& p) const { return c->side_of(s, p) < 0; }
  bool operator()(const Stop& p, const Oriented& s) const { return c->side_of(s, p) > 0; }
};

// The crossings ahead, earliest first, each point once.
struct Earlier {
  const Crossings* c;
  bool operator()(const Stop& u, const Stop& v) const { return c->order(u, v) < 0; }
};

}  // namespace

bool every_pair(const Segment* segments, const Index* indices, std::size_t count, Excused excused,
                const void* context, Limits limits, std::vector<IndexPair>& pairs) {
  Endpoints ends = endpoints_of(segments, indices, count);
  Crossings c{std::move(ends.segments), excused, context, {}, {}, {}};
  c.through.assign(count, 0);
  const std::vector<Event>& events = ends.events;
  using Order = std::set<Oriented, AtStop, FromPool<Oriented>>;
  NodePool pool;
  Order order(AtStop{&c}, FromPool<Oriented>(&pool));
  std::vector<Order::iterator> place(count);
  std::set<Stop, Earlier> ahead(Earlier{&c});
  Fingers<Order> fingers{{order.end(), order.end()}};

  // Where a and b cross ahead of the line, a stop.
  const auto try_pair = [&](const Oriented& a, const Oriented& b) {
    if (!Crossings::cross_inside(a, b)) {
      return;
    }
    const Stop x{exact_point::crossing_point({a.left, a.right}, {b.left, b.right}), a.k, b.k};
    if (c.order(x, c.at) > 0) {
      ahead.insert(x);
    }
  };
  // Where the segments from `lowest` to `highest` have just come into the
  // order, together: the first and the last against their new neighbours.
  const auto try_new_neighbours = [&](Order::iterator lowest, Order::iterator highest) {
    if (lowest != order.begin()) {
      try_pair(*std::prev(lowest), *lowest);
    }
    if (std::next(highest) != order.end()) {
      try_pair(*highest, *std::next(highest));
    }
  };
  std::vector<Index> contains;  // the segments that contain the point
  std::vector<Index> goes_on;   // and those of them that go on past it
  std::vector<unsigned char> ends_here(count, 0);
  // Those that end at the point contain it, with no side to ask, which the
  // filter cannot give for a segment's own end.
  const auto contains_point = [&](const Oriented& o) {
    return ends_here[o.k] != 0 || c.side_of(o, c.at) == 0;
  };
  std::size_t e = 0;
  std::size_t crossings = 0;  // stopped at
  while (e < events.size() || !ahead.empty()) {
    const bool at_endpoint =
        e < events.size() &&
        (ahead.empty() || c.order(*ahead.begin(), {events[e].at, kEndpoint, 0}) >= 0);
    if (at_endpoint) {
      c.move_to({events[e].at, kEndpoint, 0});
      if (!ahead.empty() && c.order(*ahead.begin(), c.at) == 0) {
        ahead.erase(ahead.begin());
      }
    } else {
      // Past the first sixteenth of the endpoints, the crossings so far
      // foretell those to come.
      ++crossings;
      const double share = static_cast<double>(e) / static_cast<double>(events.size());
      if (crossings > limits.crossings ||
          (16 * e >= events.size() &&
           static_cast<double>(crossings) > share * static_cast<double>(limits.crossings))) {
        return false;
      }
      c.move_to(*ahead.begin());
      ahead.erase(ahead.begin());
    }
    contains.clear();
    goes_on.clear();
    Index known = kEndpoint;  // in the order, and known to contain the point
    for (; at_endpoint && e < events.size() && same(events[e].at, c.at.near); ++e) {
      const Event& ev = events[e];
      contains.push_back(ev.segment);
      if (!ev.starts) {
        ends_here[ev.segment] = 1;
        known = ev.segment;
      } else if (!same(c.segments[ev.segment].left, c.segments[ev.segment].right)) {
        goes_on.push_back(ev.segment);
      }
    }
    // Those along the line that contain the point lie together in its
    // order, below the first past it: found from one that ends there, or
    // from one of the two that cross there, or else by a search.
    if (!at_endpoint) {
      known = c.at.a;
    }
    auto first = order.end();
    if (known != kEndpoint) {
      first = place[known];
      while (first != order.begin() && contains_point(*std::prev(first))) {
        --first;
      }
    } else if (order.size() >= kDeepOrder) {
      first = fingers.find(order, c.at);
    } else {
      first = order.lower_bound(c.at);
    }
    auto last = first;
    while (last != order.end() && contains_point(*last)) {
      const Index k = last->k;
      if (ends_here[k] == 0) {
        contains.push_back(k);
        goes_on.push_back(k);
      }
      ++last;
    }
    for (std::size_t a = 0; a < contains.size(); ++a) {
      for (std::size_t b = a + 1; b < contains.size(); ++b) {
        const Oriented& sa = c.segments[contains[a]];
        const Oriented& sb = c.segments[contains[b]];
        if (!left_out(excused, context, sa, sb)) {
          pairs.emplace_back(std::min(sa.index, sb.index), std::max(sa.index, sb.index));
          if (pairs.size() > limits.pairs) {
            return false;
          }
        }
      }
    }
    // One segment ends at the point, the only one of the order there,
    // and one starts (with points there or not): the new one takes its
    // place.
    if (at_endpoint && known != kEndpoint && std::next(first) == last && goes_on.size() == 1) {
      const Index k = goes_on.front();
      take_place(*first, c.segments[k]);
      place[k] = first;
      ends_here[known] = 0;
      try_new_neighbours(first, first);
      continue;
    }
    // All of them leave the order, and those that go on come back in
    // their order past the point.
    const bool has_below = first != order.begin();
    const Oriented* below = has_below ? &*std::prev(first) : nullptr;
    for (auto it = first; it != last; ++it) {
      fingers.leaves(it, order);
    }
    order.erase(first, last);
    const Oriented* above = last != order.end() ? &*last : nullptr;
    for (const Index k : contains) {
      ends_here[k] = 0;
    }
    if (goes_on.empty()) {
      if (below != nullptr && above != nullptr) {
        try_pair(*below, *above);
      }
      continue;
    }
    for (const Index k : goes_on) {
      c.through[k] = 1;
    }
    std::sort(goes_on.begin(), goes_on.end(),
              [&](Index a, Index b) { return c.below(c.segments[a], c.segments[b]); });
    for (const Index k : goes_on) {
      place[k] = order.insert(last, c.segments[k]);
    }
    if (known == kEndpoint) {
      fingers.placed(place[goes_on.front()]);
    }
    for (const Index k : goes_on) {
      c.through[k] = 0;
    }
    try_new_neighbours(place[goes_on.front()], place[goes_on.back()]);
  }
  return true;
}

// ---- The sweep of spans: every pair whose boxes overlap ----
//
// Two segments that meet have boxes that overlap, and so spans in x that
// overlap: the one whose span starts later starts while the other's has
// not ended. A line sweeps along x holding each segment from the start of
// its span to the end, keeping no order, and tries each segment, as the
// line reaches its start, against each held one whose span in y overlaps
// its own. It takes a step a segment and a try a pair of overlapping spans
// in x: less than a sweep that keeps the order, where few spans overlap,
// as along a comb's teeth; many more where many do, as around a star.

namespace {

// A segment's span in x starts here: its place among those given.
struct SpanStart {
  double x;
  Index k;
};

// A segment the line holds: where its span in x ends, its span in y, its
// index as given.
struct Held {
  double x1;
  double y0;
  double y1;
  Index index;
};

double low_x(const Segment& g) { return std::min(g.p1.x, g.p2.x); }
double high_x(const Segment& g) { return std::max(g.p1.x, g.p2.x); }

// The least and the greatest x of the segments.
struct SpanInX {
  double x0;
  double x1;
};

// In four running pairs, taken in turn: one, which the compiler may keep
// in memory as it keeps the buckets' origin, would make each step wait on
// the one before (8% of a comb's search).
SpanInX spans_in_x(const Segment* segments, const Index* indices, std::size_t count) {
  constexpr std::size_t kRuns = 4;
  std::array<SpanInX, kRuns> runs{};
  runs.fill({std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()});
  for (std::size_t k = 0; k < count; ++k) {
    const Segment& g = segments[indices[k]];
    SpanInX& run = runs[k % kRuns];
    run = {std::min(run.x0, low_x(g)), std::max(run.x1, high_x(g))};
  }
  SpanInX span = runs[0];
  for (const SpanInX& run : runs) {
    span = {std::min(span.x0, run.x0), std::max(span.x1, run.x1)};
  }
  return span;
}

// Whether two segments meet: by comparisons where they tell, as along a
// ring's or a path's edges they mostly do, else by the exact verdict.
bool meet(const Segment& a, const Segment& b) {
  const Told told = told_by_comparisons(a, b);
  return told == Told::not_told ? exact_segments_intersect(a, b) : told == Told::meet;
}

// About the tries the sweep of spans takes, counted by buckets of x before
// any is made, of the spans that start in each bucket: for each segment,
// the segments whose spans reach the bucket where its own starts and
// start before it, those of the bucket taken in any order.
double tries_by_buckets(const Buckets& b, const std::vector<std::size_t>& opened,
                        const Segment* segments, const Index* indices, std::size_t count) {
  std::vector<std::size_t> closed(b.count, 0);
  for (std::size_t k = 0; k < count; ++k) {
    ++closed[bucket_of(b, high_x(segments[indices[k]]))];
  }
  double tries = 0;
  std::size_t held = 0;  // the spans from earlier buckets that reach bucket k
  for (std::size_t k = 0; k < b.count; ++k) {
    const auto starting = static_cast<double>(opened[k]);
    tries += starting * static_cast<double>(held) + starting * (starting - 1) / 2;
    held += opened[k];
    held -= closed[k];
  }
  return tries;
}

// Hands each pair i < j that meets and is not excused to meets(i, j),
// which answers whether to go on. Gives up where the estimate, or the
// count as it goes, says the tries would be more than `most_tries`.
template <typename Meets>
Spanned sweep_spans(const Segment* segments, const Index* indices, std::size_t count,
                    Excused excused, const void* context, std::size_t most_tries,
                    const Meets& meets) {
  const SpanInX span = spans_in_x(segments, indices, count);
  const Buckets b = buckets_over(span.x0, span.x1, count);
  const auto each_start = [&](const auto& visit) {
    for (std::size_t k = 0; k < count; ++k) {
      visit(SpanStart{low_x(segments[indices[k]]), static_cast<Index>(k)});
    }
  };
  const auto x_of = [](const SpanStart& s) { return s.x; };
  std::vector<std::size_t> opened = counted_in_buckets<SpanStart>(b, each_start, x_of);
  if (tries_by_buckets(b, opened, segments, indices, count) > static_cast<double>(most_tries)) {
    return Spanned::too_costly;
  }
  std::vector<SpanStart> starts;
  sort_counted(
      b, std::move(opened), count, each_start, x_of,
      [](const SpanStart& u, const SpanStart& v) { return u.x < v.x; }, starts);
  // The first `holding` of `held`, which only grows.
  std::vector<Held> held;
  std::size_t holding = 0;
  std::size_t tries = 0;
  for (const SpanStart& start : starts) {
    tries += holding;
    if (tries > most_tries) {
      return Spanned::too_costly;
    }
    const Index index = indices[start.k];
    const Segment& g = segments[index];
    const double y0 = std::min(g.p1.y, g.p2.y);
    const double y1 = std::max(g.p1.y, g.p2.y);
    std::size_t kept = 0;
    for (std::size_t h = 0; h < holding; ++h) {
      // Still in its place when copied down: that is before it, or it.
      const Held& other = held[h];
      if (other.x1 < start.x) {
        continue;  // the line is past its span's end
      }
      held[kept++] = other;
      if (other.y0 > y1 || y0 > other.y1) {
        continue;
      }
      const Index i = std::min(index, other.index);
      const Index j = std::max(index, other.index);
      if ((excused == nullptr || !excused(context, i, j)) && meet(g, segments[other.index]) &&
          !meets(i, j)) {
        return Spanned::stopped;
      }
    }
    if (kept == held.size()) {
      held.emplace_back();
    }
    // Field by field: a record built whole on the stack and copied is read
    // back wider than it was written, which stalls.
    Held& mine = held[kept];
    mine.x1 = high_x(g);
    mine.y0 = y0;
    mine.y1 = y1;
    mine.index = index;
    holding = kept + 1;
  }
  return Spanned::all;
}

}  // namespace

Spanned any_pair_by_spans(const Segment* segments, const Index* indices, std::size_t count,
                          Excused excused, const void* context, std::size_t most_tries,
                          FoundPair& found) {
  found = {false, 0, 0};
  return sweep_spans(segments, indices, count, excused, context, most_tries, [&](Index i, Index j) {
    found = {true, i, j};
    return false;
  });
}

Spanned every_pair_by_spans(const Segment* segments, const Index* indices, std::size_t count,
                            Excused excused, const void* context, std::size_t most_pairs,
                            std::size_t most_tries, std::vector<IndexPair>& pairs) {
  return sweep_spans(segments, indices, count, excused, context, most_tries, [&](Index i, Index j) {
    pairs.emplace_back(i, j);
    return pairs.size() <= most_pairs;
  });
}

}  // namespace segment_intersection::sweep
