// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The fixed pairs of segments the program reports, in the order it reports
// them. The tests and the picture of the cases take them from here.
#pragma once

#include <array>

#include <segment-intersection/segment.hpp>

namespace app {

// The verdict a case is known to have, which the tests hold the program's
// own to. No value is zero, so that a case written without one cannot pass
// for either.
enum class Verdict { kIntersect = 1, kDoNotIntersect = 2 };

struct Case {
  segment_intersection::Segment l1;
  segment_intersection::Segment l2;
  Verdict expected;
};

// Each coordinate is the double nearest to the decimal written.
inline constexpr std::array kCases{
    Case{{{2, 1}, {-1, 3}}, {{-1, 1}, {2, 3}}, Verdict::kIntersect},
    Case{{{-3, 0}, {1, 1}}, {{-4, 1}, {-6, 3}}, Verdict::kDoNotIntersect},
    Case{{{-2.2, 0}, {0, 3.3}}, {{-1, 4}, {-0.5, -2.3}}, Verdict::kIntersect},
};

}  // namespace app
