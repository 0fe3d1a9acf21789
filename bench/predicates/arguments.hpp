// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The counts the benchmarks' programs take on their command lines.
#pragma once

#include <cstddef>
#include <cstdlib>

// Argument i as a positive count, or `otherwise` where it is missing or
// not one.
inline std::size_t count_argument(int argc, char** argv, int i, std::size_t otherwise) {
  if (argc <= i) {
    return otherwise;
  }
  const long long given = std::atoll(argv[i]);
  return given > 0 ? static_cast<std::size_t>(given) : otherwise;
}
