// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Uses the report of a pair as another project would.
#include <sstream>

#include <segment-intersection/report.hpp>

int main() {
  std::ostringstream report;
  segment_intersection::write_report(report, {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true);
  return report.str().rfind("l1 : ( 0, 0 ), ( 2, 2 )\nl2 : ( 0, 2 ), ( 2, 0 )\n", 0) == 0 ? 0 : 1;
}
