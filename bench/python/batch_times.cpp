// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Times, in C++, what the Python module's functions call, on the arrays
// the module is timed on: the pairs of PAIRS (its first half the first
// segments, its second half the second ones) through each batch form, and
// every intersecting pair of SEARCH, collected as the module collects them.
// Each is the median of RUNS runs.
//
//   batch_times PAIRS SEARCH RUNS
//
// The files hold float64 segments (x1, y1, x2, y2) in this machine's byte
// order, as numpy's tofile() writes them. Prints one line a function: its
// name, its median in milliseconds and a count of what it found, which the
// module's must match.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>

namespace {

namespace si = segment_intersection;

std::vector<si::Segment> read_segments(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<si::Segment> segments;
  si::Segment s{};
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) {
    segments.push_back(s);
  }
  if (!in.eof() || in.gcount() != 0) {
    std::fprintf(stderr, "batch_times: %s is not a whole number of segments\n", path);
    std::exit(1);
  }
  return segments;
}

// The median of `runs` runs of `work`, in milliseconds, and the count of
// what its last run found, which is not timed.
void time_it(const char* name, int runs, const std::function<void()>& work,
             const std::function<std::size_t()>& count) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%s %.3f %zu\n", name, times[times.size() / 2], count());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: batch_times PAIRS SEARCH RUNS\n");
    return 2;
  }
  const std::vector<si::Segment> pairs = read_segments(argv[1]);
  const std::vector<si::Segment> search = read_segments(argv[2]);
  const int runs = std::atoi(argv[3]);
  if (runs < 1 || pairs.size() % 2 != 0) {
    std::fprintf(stderr, "batch_times: RUNS must be positive and PAIRS hold pairs\n");
    return 2;
  }
  const std::size_t n = pairs.size() / 2;
  const si::Segment* first = pairs.data();
  const si::Segment* second = pairs.data() + n;

  // Each run writes a fresh output, as each call of the module does.
  std::unique_ptr<bool[]> verdicts;
  const auto verdicts_of =
      [&](void (*batch)(const si::Segment*, const si::Segment*, std::size_t, bool*)) {
        return [&, batch] {
          verdicts.reset(new bool[n]);
          batch(first, second, n, verdicts.get());
        };
      };
  const auto count_verdicts = [&] {
    return static_cast<std::size_t>(std::count(verdicts.get(), verdicts.get() + n, true));
  };
  time_it("segments_intersect", runs, verdicts_of(si::segments_intersect_batch), count_verdicts);
  time_it("exact_segments_intersect", runs, verdicts_of(si::exact_segments_intersect_batch),
          count_verdicts);

  std::vector<si::Intersection> meetings;
  time_it(
      "intersection", runs,
      [&] {
        meetings = std::vector<si::Intersection>(n);
        si::intersection_batch(first, second, n, meetings.data());
      },
      [&] {
        return static_cast<std::size_t>(std::count_if(
            meetings.begin(), meetings.end(),
            [](const si::Intersection& m) { return m.kind != si::IntersectionKind::none; }));
      });

  std::vector<std::int64_t> flat;
  time_it(
      "intersecting_pairs", runs,
      [&] {
        flat = std::vector<std::int64_t>();
        si::for_each_intersecting_pair(search.data(), search.size(),
                                       [&](std::size_t i, std::size_t j) {
                                         flat.push_back(static_cast<std::int64_t>(i));
                                         flat.push_back(static_cast<std::int64_t>(j));
                                       });
      },
      [&] { return flat.size() / 2; });
  return 0;
}
