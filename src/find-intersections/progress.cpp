// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "progress.hpp"

#include <unistd.h>

#include <cstdio>

namespace find_intersections {

Progress progress_for(bool quiet) {
  // With shown false, show returns at once and drawn is never set, so clear has nothing to do
  // either and callers need no check of their own.
  return {!quiet && isatty(STDERR_FILENO) != 0, false, std::chrono::steady_clock::time_point{}};
}

void show(Progress& progress, const std::string& line, bool now) {
  if (!progress.shown) {
    return;
  }
  const auto at = std::chrono::steady_clock::now();
  if (!now && at - progress.last < std::chrono::milliseconds(250)) {
    return;
  }
  progress.last = at;
  // The carriage return goes back to the line's start, and the escape erases what a longer line
  // before it left behind.
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
  progress.drawn = true;
}

void clear(Progress& progress) {
  if (progress.drawn) {
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    progress.drawn = false;
  }
}

}  // namespace find_intersections
