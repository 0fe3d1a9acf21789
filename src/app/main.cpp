// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Tests the fixed pairs of segments for intersection and reports each pair
// on standard output.

#include <cerrno>
#include <iostream>
#include <system_error>

#include <segment-intersection/report.hpp>

#include "cases.hpp"

namespace {

void report_write_error(int error) {
  std::cerr << "segment-intersection: write error";
  if (error != 0) {
    std::cerr << ": " << std::generic_category().message(error);
  }
  std::cerr << std::endl;
}

}  // namespace

int main() {
  // A failed write leaves the stream failed and later writes are dropped
  // without touching errno, so what errno holds at the end is the cause.
  errno = 0;
  for (const app::Case& pair : app::kCases) {
    segment_intersection::check_intersection(pair.l1, pair.l2);
  }
  // Every line of the reports ends in a flush, so a write that failed has
  // left the stream failed by now. A report that was lost must not end in
  // success.
  if (!std::cout) {
    report_write_error(errno);
    return 1;
  }
  return 0;
}
