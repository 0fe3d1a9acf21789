// The three fixed pairs of segments the program reports, in the order it
// reports them. The tests and the picture of the cases take them from here.
#pragma once

#include <array>

#include "geometry/segment.hpp"

namespace app {

struct Case {
  geometry::Segment l1;
  geometry::Segment l2;
};

// Each coordinate is the double nearest to the decimal written.
inline constexpr std::array<Case, 3> kCases{{
    {{{2, 1}, {-1, 3}}, {{-1, 1}, {2, 3}}},
    {{{-3, 0}, {1, 1}}, {{-4, 1}, {-6, 3}}},
    {{{-2.2, 0}, {0, 3.3}}, {{-1, 4}, {-0.5, -2.3}}},
}};

}  // namespace app
