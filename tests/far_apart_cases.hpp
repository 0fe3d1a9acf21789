// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Points whose two cross products agree in sign and in their leading bit
// but whose products of integers lie 64 or more bits apart, so that the
// exact comparison shifts one of them by a whole word or more. `side` is
// exact geometry's side, -1 or +1, confirmed in rational arithmetic by
// tests/exact/.
#pragma once

#include <array>

#include <segment-intersection/segment.hpp>

namespace far_apart_cases {

using segment_intersection::Point;

struct Case {
  const char* name;
  Point start;
  Point end;
  Point point;
  int side;
};

constexpr Point kStart{0, -0x1.5bd5fbb686f69p+0};
constexpr Point kEnd{0x1.fffffffffee2ep+0, -0x1.5bd5fbb686f68p+0};

constexpr std::array<Case, 2> kCases{{
    {"just to the left", kStart, kEnd, {0x1.0028f9a6ae6fcp+64, 0x1.fffafdce705b1p+10}, -1},
    {"one unit further, to the right",
     kStart,
     kEnd,
     {0x1.0028f9a6ae6fdp+64, 0x1.fffafdce705b1p+10},
     +1},
}};

}  // namespace far_apart_cases
