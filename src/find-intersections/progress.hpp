// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// A line on standard error that says how far the reading and the search
// have come, rewritten in place at most four times a second; only when
// standard error is a terminal and --quiet is not given.
#pragma once

#include <chrono>
#include <string>

namespace find_intersections {

struct Progress {
  bool shown;
  bool drawn;
  std::chrono::steady_clock::time_point last;
};

Progress progress_for(bool quiet);

// Shows the line, if a quarter of a second has gone by since the last, or
// if `now` says it must.
void show(Progress& progress, const std::string& line, bool now = false);

// Clears the line, before anything else is written to standard error.
void clear(Progress& progress);

}  // namespace find_intersections
