// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <segment-intersection/segment.hpp>

#include "geometry/verdict.hpp"

namespace segment_intersection {

bool segments_intersect(const Segment& l1, const Segment& l2) noexcept {
  return verdict::of_sure(l1, l2, orientation);
}

}  // namespace segment_intersection
