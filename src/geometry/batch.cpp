// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "geometry/floating_point_conditions.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <segment-intersection/segment.hpp>

#include "geometry/batch_entries.hpp"
#include "geometry/checked_internal.hpp"
#include "geometry/every_rounding_mode.hpp"
#include "geometry/exact_internal.hpp"
#include "geometry/lanes.hpp"
#include "geometry/verdict.hpp"

namespace segment_intersection {

namespace {

using batch_entries::Path;

template <typename Out>
using Kernel = void (*)(const Segment* first, const Segment* second, std::size_t count, Out* out);

using SidesKernel = void (*)(const Segment* segments, const Point* points, std::size_t count,
                             int* out);

// ---- One pair at a time ----

// The lanes take the pairs of a stretch they decide nothing on (see Idle
// below) by these loops, which a call for each pair runs too: kept out of
// line, so that both run the very same code, where the compiler would
// have placed a copy in each lanes' loop, aligned as it happened to be.
#if defined(SEGMENT_INTERSECTION_LANES)
#define SEGMENT_INTERSECTION_OUT_OF_LINE [[gnu::noinline]]
#else
#define SEGMENT_INTERSECTION_OUT_OF_LINE
#endif

SEGMENT_INTERSECTION_OUT_OF_LINE void rule_by_pairs(const Segment* first, const Segment* second,
                                                    std::size_t count, bool* out) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = segments_intersect(first[i], second[i]);
  }
}

SEGMENT_INTERSECTION_OUT_OF_LINE void checked_by_pairs(const Segment* first, const Segment* second,
                                                       std::size_t count,
                                                       CheckedIntersection* out) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = checked_segments_intersect(first[i], second[i]);
  }
}

SEGMENT_INTERSECTION_OUT_OF_LINE void exact_by_pairs(const Segment* first, const Segment* second,
                                                     std::size_t count, bool* out) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = exact_segments_intersect(first[i], second[i]);
  }
}

SEGMENT_INTERSECTION_OUT_OF_LINE void sides_by_points(const Segment* segments, const Point* points,
                                                      std::size_t count, int* out) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = exact_side(segments[i].p1, segments[i].p2, points[i]);
  }
}

#undef SEGMENT_INTERSECTION_OUT_OF_LINE

#if defined(SEGMENT_INTERSECTION_LANES)

// ---- Lanes: a pair in each ----

// The coordinates of W segments, one lane each.
template <typename D>
struct Segments {
  D x1;
  D y1;
  D x2;
  D y2;
};

template <typename V>
[[gnu::always_inline]] inline V load_bytes(const void* from) {
  V v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

// The segments' coordinates as they lie in memory, each segment x1 y1 x2
// y2, turned into one vector a coordinate: loads and shuffles only.
template <typename D>
[[gnu::always_inline]] inline Segments<D> load(const Segment* s);

template <>
[[gnu::always_inline]] inline Segments<lanes::D2> load<lanes::D2>(const Segment* s) {
  using lanes::D2;
  const D2 first1 = load_bytes<D2>(&s[0].p1);
  const D2 first2 = load_bytes<D2>(&s[0].p2);
  const D2 second1 = load_bytes<D2>(&s[1].p1);
  const D2 second2 = load_bytes<D2>(&s[1].p2);
  return {__builtin_shufflevector(first1, second1, 0, 2),
          __builtin_shufflevector(first1, second1, 1, 3),
          __builtin_shufflevector(first2, second2, 0, 2),
          __builtin_shufflevector(first2, second2, 1, 3)};
}

template <>
[[gnu::always_inline]] inline Segments<lanes::D4> load<lanes::D4>(const Segment* s) {
  using lanes::D4;
  const D4 s0 = load_bytes<D4>(&s[0]);
  const D4 s1 = load_bytes<D4>(&s[1]);
  const D4 s2 = load_bytes<D4>(&s[2]);
  const D4 s3 = load_bytes<D4>(&s[3]);
  const D4 x01 = __builtin_shufflevector(s0, s1, 0, 4, 2, 6);  // x1 x1 x2 x2
  const D4 y01 = __builtin_shufflevector(s0, s1, 1, 5, 3, 7);
  const D4 x23 = __builtin_shufflevector(s2, s3, 0, 4, 2, 6);
  const D4 y23 = __builtin_shufflevector(s2, s3, 1, 5, 3, 7);
  return {
      __builtin_shufflevector(x01, x23, 0, 1, 4, 5), __builtin_shufflevector(y01, y23, 0, 1, 4, 5),
      __builtin_shufflevector(x01, x23, 2, 3, 6, 7), __builtin_shufflevector(y01, y23, 2, 3, 6, 7)};
}

// The coordinates of W points, one lane each.
template <typename D>
struct Points {
  D x;
  D y;
};

template <typename D>
[[gnu::always_inline]] inline Points<D> load_points(const Point* p);

template <>
[[gnu::always_inline]] inline Points<lanes::D2> load_points<lanes::D2>(const Point* p) {
  using lanes::D2;
  const D2 first = load_bytes<D2>(&p[0]);
  const D2 second = load_bytes<D2>(&p[1]);
  return {__builtin_shufflevector(first, second, 0, 2),
          __builtin_shufflevector(first, second, 1, 3)};
}

template <>
[[gnu::always_inline]] inline Points<lanes::D4> load_points<lanes::D4>(const Point* p) {
  using lanes::D4;
  const D4 first = load_bytes<D4>(&p[0]);   // x0 y0 x1 y1
  const D4 second = load_bytes<D4>(&p[2]);  // x2 y2 x3 y3
  return {__builtin_shufflevector(first, second, 0, 2, 4, 6),
          __builtin_shufflevector(first, second, 1, 3, 5, 7)};
}

// The four orientations of each lane's pair: the endpoints of l2 against
// l1, then those of l1 against l2, as orientation() forms their terms.
template <typename D>
struct FourSides {
  lanes::Sides<D> s1;
  lanes::Sides<D> s2;
  lanes::Sides<D> s3;
  lanes::Sides<D> s4;
};

template <typename D>
[[gnu::always_inline]] inline FourSides<D> four_sides(const Segments<D>& l1,
                                                      const Segments<D>& l2) {
  return {lanes::sides(lanes::terms(l1.x1, l1.y1, l1.x2, l1.y2, l2.x1, l2.y1)),
          lanes::sides(lanes::terms(l1.x1, l1.y1, l1.x2, l1.y2, l2.x2, l2.y2)),
          lanes::sides(lanes::terms(l2.x1, l2.y1, l2.x2, l2.y2, l1.x1, l1.y1)),
          lanes::sides(lanes::terms(l2.x1, l2.y1, l2.x2, l2.y2, l1.x2, l1.y2))};
}

// In the lanes, the table of verdicts for strict sides is worked out as
// the expression it amounts to, lane by lane: both sides pass where each
// side's two orientations differ. That it is the table, made from the
// straddle rule, is checked as this compiles.
constexpr bool lanes_verdicts_are_the_table() {
  for (unsigned i = 0; i < verdict::kStrictSidesVerdicts.size(); ++i) {
    const bool first_side = ((i & 1U) != 0) != ((i & 2U) != 0);
    const bool second_side = ((i & 4U) != 0) != ((i & 8U) != 0);
    if (verdict::kStrictSidesVerdicts[i] != (first_side && second_side)) {
      return false;
    }
  }
  return true;
}
static_assert(lanes_verdicts_are_the_table(),
              "the lanes' verdicts for strict sides are the table's, made from the straddle rule");

template <typename D>
[[gnu::always_inline]] inline lanes::Mask<D> verdicts_of_strict_sides(const lanes::Mask<D>& s1,
                                                                      const lanes::Mask<D>& s2,
                                                                      const lanes::Mask<D>& s3,
                                                                      const lanes::Mask<D>& s4) {
  return (s1 ^ s2) & (s3 ^ s4);
}

// Lane k's bit, as a bool.
inline bool lane(unsigned bits, int k) { return ((bits >> static_cast<unsigned>(k)) & 1U) != 0; }

// A mask's bits when every lane's is set.
template <typename D>
constexpr unsigned kAllLanes = (1U << static_cast<unsigned>(lanes::kWidth<D>)) - 1U;

// Where the lanes decide no pair for a while (collinear pairs, say), the
// work of the lanes is lost on each: after kIdleVectors vectors in a row
// that decided none, the next kStretch pairs are taken one at a time, as
// a call for each would, and then the lanes again; where the first vector
// after a stretch decides none either, the next stretch is twice as long,
// up to kLongestStretch.
constexpr int kIdleVectors = 8;
constexpr std::size_t kStretch = 256;
constexpr std::size_t kLongestStretch = 1U << 16U;

struct Idle {
  int vectors = 0;  // in a row that decided none
  std::size_t next = kStretch;
  bool after_a_stretch = false;

  // The pairs to take one at a time from here, of the `left`; 0 for none.
  std::size_t stretch(std::size_t left) {
    if (vectors < (after_a_stretch ? 1 : kIdleVectors)) {
      return 0;
    }
    if (after_a_stretch) {
      next = std::min(2 * next, kLongestStretch);
    }
    vectors = 0;
    after_a_stretch = true;
    return std::min(next, left);
  }
  void saw(unsigned decided) {
    if (decided != 0) {
      *this = Idle{};
    } else {
      ++vectors;
    }
  }
};

// The loop of every lanes' form: a vector of lanes at a time, answered by
// `form.vector<D>(i)` for the pairs from i, which gives the lanes it
// decided; the pairs of a stretch where the lanes decide none, and the
// tail, answered one at a time by `form.alone(i, n)`.
template <typename D, typename Form>
[[gnu::always_inline]] inline void by_lanes(const Form& form, std::size_t count) {
  constexpr auto kWidth = static_cast<std::size_t>(lanes::kWidth<D>);
  Idle idle;
  std::size_t i = 0;
  while (i + kWidth <= count) {
    if (const std::size_t n = idle.stretch(count - i); n != 0) {
      form.alone(i, n);
      i += n;
      continue;
    }
    idle.saw(form.template vector<D>(i));
    i += kWidth;
  }
  form.alone(i, count - i);
}

// The rule: where each of a lane's four cross-term comparisons is strict,
// its verdict is the table's on those sides, as the rule's own is; the
// other lanes (equal terms, a NaN, a segment of zero length) take the
// one-pair function.
struct RuleLanes {
  const Segment* first;
  const Segment* second;
  bool* out;

  void alone(std::size_t i, std::size_t n) const {
    rule_by_pairs(first + i, second + i, n, out + i);
  }

  template <typename D>
  [[gnu::always_inline]] unsigned vector(std::size_t i) const {
    const FourSides<D> s = four_sides(load<D>(first + i), load<D>(second + i));
    const unsigned strict =
        lanes::bits_of<D>((s.s1.greater | s.s1.less) & (s.s2.greater | s.s2.less) &
                          (s.s3.greater | s.s3.less) & (s.s4.greater | s.s4.less));
    const unsigned meet = lanes::bits_of<D>(
        verdicts_of_strict_sides<D>(s.s1.greater, s.s2.greater, s.s3.greater, s.s4.greater));
    for (int k = 0; k < lanes::kWidth<D>; ++k) {
      const std::size_t j = i + static_cast<std::size_t>(k);
      out[j] = strict == kAllLanes<D> || lane(strict, k) ? lane(meet, k)
                                                         : segments_intersect(first[j], second[j]);
    }
    return strict;
  }
};

// The checked and the exact verdicts: where the filter decides a strict
// side for each of a lane's four orientations, the verdict is the table's
// on those sides, and certain. The other lanes go on as the one-pair
// functions do past the same filters: the checked verdict's orientation by
// orientation, the exact one's from the filters' sides the lanes found.
// The pairs from i: `certain(meet)` of a lane the filters decide,
// `beyond(j, sides, k)` of lane k, pair j, otherwise; the lanes decided.
template <typename D, typename Out, typename Certain, typename Beyond>
[[gnu::always_inline]] inline unsigned by_filters(const Segment* first, const Segment* second,
                                                  std::size_t i, Out* out, const Certain& certain,
                                                  const Beyond& beyond) {
  const FourSides<D> s = four_sides(load<D>(first + i), load<D>(second + i));
  const unsigned filtered =
      lanes::bits_of<D>(s.s1.filtered & s.s2.filtered & s.s3.filtered & s.s4.filtered);
  const unsigned meet = lanes::bits_of<D>(
      verdicts_of_strict_sides<D>(s.s1.positive, s.s2.positive, s.s3.positive, s.s4.positive));
  for (int k = 0; k < lanes::kWidth<D>; ++k) {
    const std::size_t j = i + static_cast<std::size_t>(k);
    out[j] =
        filtered == kAllLanes<D> || lane(filtered, k) ? certain(lane(meet, k)) : beyond(j, s, k);
  }
  return filtered;
}

struct CheckedLanes {
  const Segment* first;
  const Segment* second;
  CheckedIntersection* out;

  void alone(std::size_t i, std::size_t n) const {
    checked_by_pairs(first + i, second + i, n, out + i);
  }

  template <typename D>
  [[gnu::always_inline]] unsigned vector(std::size_t i) const {
    // A strict side the filter decides is the rule's side too: its rounded
    // a - b has the sign of a - b.
    return by_filters<D>(
        first, second, i, out,
        [](bool meet) {
          return CheckedIntersection{meet, true};
        },
        [&](std::size_t j, const FourSides<D>&, int) {
          return checked_internal::verdict_beyond_the_filters(first[j], second[j]);
        });
  }
};

// The exact verdict of lane k's pair from the sides its filters found,
// orientation i as bit i, as the one-pair function goes on from its own.
template <typename D>
[[gnu::always_inline]] inline unsigned lane_bit(const lanes::Mask<D>& m, int k, unsigned i) {
  return static_cast<unsigned>(m[k] & 1) << i;
}

template <typename D>
[[gnu::always_inline]] inline bool verdict_beyond_the_lanes(const Segment& l1, const Segment& l2,
                                                            const FourSides<D>& s, int k) {
  return exact_internal::verdict_beyond_the_filters(
      l1, l2,
      lane_bit<D>(s.s1.filtered, k, 0) | lane_bit<D>(s.s2.filtered, k, 1) |
          lane_bit<D>(s.s3.filtered, k, 2) | lane_bit<D>(s.s4.filtered, k, 3),
      lane_bit<D>(s.s1.positive, k, 0) | lane_bit<D>(s.s2.positive, k, 1) |
          lane_bit<D>(s.s3.positive, k, 2) | lane_bit<D>(s.s4.positive, k, 3));
}

struct ExactLanes {
  const Segment* first;
  const Segment* second;
  bool* out;

  void alone(std::size_t i, std::size_t n) const {
    exact_by_pairs(first + i, second + i, n, out + i);
  }

  template <typename D>
  [[gnu::always_inline]] unsigned vector(std::size_t i) const {
    return by_filters<D>(
        first, second, i, out, [](bool meet) { return meet; },
        [&](std::size_t j, const FourSides<D>& s, int k) {
          return verdict_beyond_the_lanes(first[j], second[j], s, k);
        });
  }
};

// The exact side of each lane's point: where the filter decides a strict
// side, that side; the other lanes take the one-point function.
struct SideLanes {
  const Segment* segments;
  const Point* points;
  int* out;

  void alone(std::size_t i, std::size_t n) const {
    sides_by_points(segments + i, points + i, n, out + i);
  }

  template <typename D>
  [[gnu::always_inline]] unsigned vector(std::size_t i) const {
    const Segments<D> s = load<D>(segments + i);
    const Points<D> p = load_points<D>(points + i);
    const lanes::Sides<D> sides = lanes::sides(lanes::terms(s.x1, s.y1, s.x2, s.y2, p.x, p.y));
    const unsigned filtered = lanes::bits_of<D>(sides.filtered);
    const unsigned positive = lanes::bits_of<D>(sides.positive);
    for (int k = 0; k < lanes::kWidth<D>; ++k) {
      const std::size_t j = i + static_cast<std::size_t>(k);
      out[j] = lane(filtered, k) ? (lane(positive, k) ? +1 : -1)
                                 : exact_side(segments[j].p1, segments[j].p2, points[j]);
    }
    return filtered;
  }
};

void sides_two_lanes(const Segment* segments, const Point* points, std::size_t count, int* out) {
  by_lanes<lanes::D2>(SideLanes{segments, points, out}, count);
}

void rule_two_lanes(const Segment* first, const Segment* second, std::size_t count, bool* out) {
  by_lanes<lanes::D2>(RuleLanes{first, second, out}, count);
}

void checked_two_lanes(const Segment* first, const Segment* second, std::size_t count,
                       CheckedIntersection* out) {
  by_lanes<lanes::D2>(CheckedLanes{first, second, out}, count);
}

void exact_two_lanes(const Segment* first, const Segment* second, std::size_t count, bool* out) {
  by_lanes<lanes::D2>(ExactLanes{first, second, out}, count);
}

#if defined(__x86_64__)
#define SEGMENT_INTERSECTION_FOUR_LANES 1

// Four lanes, compiled for AVX2 and chosen at run time on a CPU that has
// it; the rest of the library keeps to the baseline.
__attribute__((target("avx2"))) void rule_four_lanes(const Segment* first, const Segment* second,
                                                     std::size_t count, bool* out) {
  by_lanes<lanes::D4>(RuleLanes{first, second, out}, count);
}

__attribute__((target("avx2"))) void checked_four_lanes(const Segment* first, const Segment* second,
                                                        std::size_t count,
                                                        CheckedIntersection* out) {
  by_lanes<lanes::D4>(CheckedLanes{first, second, out}, count);
}

__attribute__((target("avx2"))) void exact_four_lanes(const Segment* first, const Segment* second,
                                                      std::size_t count, bool* out) {
  by_lanes<lanes::D4>(ExactLanes{first, second, out}, count);
}

__attribute__((target("avx2"))) void sides_four_lanes(const Segment* segments, const Point* points,
                                                      std::size_t count, int* out) {
  by_lanes<lanes::D4>(SideLanes{segments, points, out}, count);
}

bool has_avx2() {
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports("avx2"));
}
#endif

#endif

// ---- Which path ----

#if defined(SEGMENT_INTERSECTION_LANES)
constexpr bool kTwoLanes = true;
#else
constexpr bool kTwoLanes = false;
#endif

bool path_available(Path path) {
  if (path == Path::two_lanes) {
    return kTwoLanes;
  }
  if (path == Path::four_lanes) {
#if defined(SEGMENT_INTERSECTION_FOUR_LANES)
    return has_avx2();
#else
    return false;
#endif
  }
  return true;
}

// The widest path this CPU has.
Path widest_path() {
  if (path_available(Path::four_lanes)) {
    return Path::four_lanes;
  }
  if (path_available(Path::two_lanes)) {
    return Path::two_lanes;
  }
  return Path::one_pair_at_a_time;
}

// A build without a path has no kernels for it.
#if !defined(SEGMENT_INTERSECTION_LANES)
constexpr Kernel<bool> rule_two_lanes = nullptr;
constexpr Kernel<CheckedIntersection> checked_two_lanes = nullptr;
constexpr Kernel<bool> exact_two_lanes = nullptr;
#endif
#if !defined(SEGMENT_INTERSECTION_LANES)
constexpr SidesKernel sides_two_lanes = nullptr;
#endif
#if !defined(SEGMENT_INTERSECTION_FOUR_LANES)
constexpr SidesKernel sides_four_lanes = nullptr;
constexpr Kernel<bool> rule_four_lanes = nullptr;
constexpr Kernel<CheckedIntersection> checked_four_lanes = nullptr;
constexpr Kernel<bool> exact_four_lanes = nullptr;
#endif

// The kernels of one answer, one a path.
template <typename K>
struct Kernels {
  K by_pairs;
  K two_lanes;
  K four_lanes;
};

constexpr Kernels<Kernel<bool>> kRule{rule_by_pairs, rule_two_lanes, rule_four_lanes};
constexpr Kernels<Kernel<CheckedIntersection>> kChecked{checked_by_pairs, checked_two_lanes,
                                                        checked_four_lanes};
constexpr Kernels<Kernel<bool>> kExact{exact_by_pairs, exact_two_lanes, exact_four_lanes};
constexpr Kernels<SidesKernel> kSides{sides_by_points, sides_two_lanes, sides_four_lanes};

// The path's kernel, or one pair (or point) at a time where the build
// lacks the path.
template <typename K>
K kernel_on(Path path, const Kernels<K>& kernels) {
  if (path == Path::four_lanes && kernels.four_lanes != nullptr) {
    return kernels.four_lanes;
  }
  if (path == Path::two_lanes && kernels.two_lanes != nullptr) {
    return kernels.two_lanes;
  }
  return kernels.by_pairs;
}

template <typename Out>
void run_on(Path path, const Kernels<Kernel<Out>>& kernels, const Segment* first,
            const Segment* second, std::size_t count, Out* out) {
  kernel_on(path, kernels)(first, second, count, out);
}

void sides_on(Path path, const Segment* segments, const Point* points, std::size_t count,
              int* out) {
  kernel_on(path, kSides)(segments, points, count, out);
}

}  // namespace

void segments_intersect_batch(const Segment* first, const Segment* second, std::size_t count,
                              bool* out) noexcept {
  run_on(widest_path(), kRule, first, second, count, out);
}

void checked_segments_intersect_batch(const Segment* first, const Segment* second,
                                      std::size_t count, CheckedIntersection* out) noexcept {
  run_on(widest_path(), kChecked, first, second, count, out);
}

void exact_segments_intersect_batch(const Segment* first, const Segment* second, std::size_t count,
                                    bool* out) noexcept {
  run_on(widest_path(), kExact, first, second, count, out);
}

void exact_side_batch(const Segment* segments, const Point* points, std::size_t count,
                      int* out) noexcept {
  sides_on(widest_path(), segments, points, count, out);
}

// ---- Each path, for the tests ----

namespace batch_entries {

bool available(Path path) { return path_available(path); }

void segments_intersect(Path path, const Segment* first, const Segment* second, std::size_t count,
                        bool* out) {
  run_on(path, kRule, first, second, count, out);
}

void checked_segments_intersect(Path path, const Segment* first, const Segment* second,
                                std::size_t count, CheckedIntersection* out) {
  run_on(path, kChecked, first, second, count, out);
}

void exact_segments_intersect(Path path, const Segment* first, const Segment* second,
                              std::size_t count, bool* out) {
  run_on(path, kExact, first, second, count, out);
}

void exact_side(Path path, const Segment* segments, const Point* points, std::size_t count,
                int* out) {
  sides_on(path, segments, points, count, out);
}

}  // namespace batch_entries

}  // namespace segment_intersection
