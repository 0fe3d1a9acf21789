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
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_stages.hpp"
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

bool before(const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// A segment from its earlier endpoint to its later one, its index as
// given, and its place among the sweep's segments.
struct Oriented {
  Point left;
  Point right;
  Index index;
  Index k;
};

// Whether `n`, which starts where the line is, at or after the start of
// `s`, which the line crosses there, lies below `s` along the line: by the
// side of its start, then of its end; collinear ones by index.
bool starts_below(const Oriented& n, const Oriented& s) {
  const int at_start = side(s.left, s.right, n.left);
  if (at_start != 0) {
    return at_start > 0;  // to the right of s, looking along it, is below
  }
  const int at_end = side(s.left, s.right, n.right);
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
  bool operator()(const Oriented& s, const Point& p) const { return side(s.left, s.right, p) < 0; }
  bool operator()(const Point& p, const Oriented& s) const { return side(s.left, s.right, p) > 0; }
};

// Where the line meets a segment's endpoint: it starts or ends there.
struct Event {
  Point at;
  Index segment;
  bool starts;
};

struct Sweep {
  std::vector<Oriented> segments;
  std::set<Oriented, Below> order;
  std::vector<std::set<Oriented, Below>::iterator> place;
  Excused excused;
  const void* context;
  FoundPair found{false, 0, 0};

  // Whether a and b, which contain one point, are the answer.
  bool answer_if_not_excused(const Oriented& a, const Oriented& b) {
    return !excused_pair(a, b) && answer(a, b);
  }

  // Neighbours along a ring share a vertex, which the exact verdict finds
  // slowly; whether they are excused is asked first.
  bool answer_if_they_meet(const Oriented& a, const Oriented& b) {
    return !excused_pair(a, b) && exact_segments_intersect({a.left, a.right}, {b.left, b.right}) &&
           answer(a, b);
  }

  bool excused_pair(const Oriented& a, const Oriented& b) const {
    return excused != nullptr &&
           excused(context, std::min(a.index, b.index), std::max(a.index, b.index));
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

}  // namespace

FoundPair any_pair(const Segment* segments, const Index* indices, std::size_t count,
                   Excused excused, const void* context) {
  Sweep s{{}, {}, {}, excused, context};
  s.segments.reserve(count);
  std::vector<Event> events;
  events.reserve(2 * count);
  for (std::size_t k = 0; k < count; ++k) {
    const Segment& g = segments[indices[k]];
    const bool forwards = !before(g.p2, g.p1);
    const auto at = static_cast<Index>(k);
    const Oriented o{forwards ? g.p1 : g.p2, forwards ? g.p2 : g.p1, indices[k], at};
    s.segments.push_back(o);
    events.push_back({o.left, at, true});
    if (!same(o.left, o.right)) {
      events.push_back({o.right, at, false});
    }
  }
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return before(a.at, b.at); });
  s.place.resize(count);

  using Place = std::set<Oriented, Below>::iterator;
  const auto on_line = [](const Oriented& o, const Point& p) {
    return side(o.left, o.right, p) == 0;
  };
  std::vector<Index> contains;  // the segments that contain the point
  std::vector<Index> ending;
  std::vector<Index> starting;
  std::size_t e = 0;
  while (e < events.size()) {
    const Point p = events[e].at;
    contains.clear();
    ending.clear();
    starting.clear();
    for (; e < events.size() && same(events[e].at, p); ++e) {
      const Event& ev = events[e];
      if (!ev.starts) {
        ending.push_back(ev.segment);
      } else if (same(s.segments[ev.segment].left, s.segments[ev.segment].right)) {
        contains.push_back(ev.segment);  // a point: it never joins the order
      } else {
        starting.push_back(ev.segment);
      }
    }
    // Those along the line that contain p lie together in the order: found
    // from one that ends there, or else from one that starts there, put in
    // its place, or else by a search.
    Place first;
    if (!ending.empty()) {
      first = s.place[ending.front()];
      contains.insert(contains.end(), starting.begin(), starting.end());
    } else if (!starting.empty()) {
      for (const Index k : starting) {
        s.place[k] = s.order.insert(s.segments[k]).first;
      }
      first = s.place[starting.front()];
    } else {
      first = s.order.lower_bound(p);
    }
    auto last = first;
    if (first != s.order.end() && on_line(*first, p)) {
      while (first != s.order.begin() && on_line(*std::prev(first), p)) {
        --first;
      }
      while (std::next(last) != s.order.end() && on_line(*std::next(last), p)) {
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
    // are all of the block, and leave it.
    const bool has_below = first != s.order.begin();
    const auto below = has_below ? std::prev(first) : s.order.end();
    const auto above = std::next(last);
    for (const Index k : ending) {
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

}  // namespace segment_intersection::sweep
