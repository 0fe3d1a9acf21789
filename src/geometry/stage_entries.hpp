// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The library's own stages of the exact answers, one at a time, for its
// tests, which force each on every input: defined in exact.cpp, compiled
// as the library compiles it, so that a test reaches the library's code and
// not a copy of its own. Not exported: a test that uses them links the
// static library.
#pragma once

#include <array>
#include <cstdint>

#include <segment-intersection/segment.hpp>

#include "geometry/exact_stages.hpp"

namespace segment_intersection::stage_entries {

using stages::Decomposed;
using stages::Product;
using stages::Side;

// The filter, on the rule's terms of the three points.
Side filtered_side(const Point& start, const Point& end, const Point& point);

// Whether the four differences the rule forms are taken for exact.
bool differences_exact(const Point& start, const Point& end, const Point& point);

// The side from the differences, for differences taken for exact.
Side side_from_differences(const Point& start, const Point& end, const Point& point);

// The side from exact and short differences; undecided for others.
Side side_from_short_differences(const Point& start, const Point& end, const Point& point);

// The side from differences taken in integers; undecided where a pair of
// coordinates is too far apart.
Side side_from_integer_differences(const Point& start, const Point& end, const Point& point);

// The side from the coordinates, with the shortcut of a term that
// outweighs the others and without it.
Side side_from_coordinates(const Point& start, const Point& end, const Point& point);
Side side_from_coordinates_accumulated(const Point& start, const Point& end, const Point& point);

// The exact difference x - y in integers, when the exponents are close.
bool integer_difference(double x, double y, Decomposed& difference);

// The exact side on the grid of the three points, in 128-bit integers or
// in their portable form; undecided where the points lie on no one grid.
Side side_on_grid(const Point& start, const Point& end, const Point& point, bool portable);

// Whether a finite double v is an integer times 2^-shift, given that
// |v| * 2^shift < 2^62, and that integer.
bool on_grid(double v, int shift, std::int64_t& integer);

// The sign of p * q - r * s, for integers below 2^63 in magnitude.
int sign_of_cross(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s, bool portable);

// A verdict, or that the path asked for cannot decide it.
enum class Verdict { apart, meet, undecided };

// The exact verdict's paths, each alone: from the four filters at once
// (undecided unless each decides a strict side, and always where the
// platform has no lanes); on the pair's grid (undecided where its points
// fit none); and by the stages, orientation by orientation.
Verdict verdict_of_filtered_sides(const Segment& l1, const Segment& l2);
Verdict verdict_on_grid(const Segment& l1, const Segment& l2, bool portable);
bool verdict_by_stages(const Segment& l1, const Segment& l2);

// The exact sign of a sum of six products, with the shortcut and with every
// term accumulated.
int sign_of_sum(const std::array<Product, 6>& products);
int sign_by_accumulating(const std::array<Product, 6>& products);

}  // namespace segment_intersection::stage_entries
