// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The values of segment_intersection::orientation() by what they mean, for tables of
// expected answers: off the line, the side (y axis up); on it, the place
// along the segment.
#pragma once

namespace orientation_values {

constexpr int kRight = +1;
constexpr int kLeft = -1;
constexpr int kBehind = -1;
constexpr int kOn = 0;
constexpr int kBeyond = +1;

}  // namespace orientation_values
