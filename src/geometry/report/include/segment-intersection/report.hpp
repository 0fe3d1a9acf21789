// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The report of a pair of segments, as the program writes it: a library of
// its own, so that a user of the geometry alone links nothing that writes
// to standard output.
#pragma once

#include <iosfwd>

#include <segment-intersection/report_export.hpp>
#include <segment-intersection/segment.hpp>

namespace segment_intersection {

// Writes the four-line report of a pair: the line of `l1`, the line of
// `l2`, the verdict and an empty line, each ended by a newline and a flush.
// The verdict lines are Korean text in code page 949 bytes; everything else
// is ASCII, and numbers use the stream's current formatting.
SEGMENT_INTERSECTION_REPORT_EXPORT void write_report(std::ostream& out, const Segment& l1,
                                                     const Segment& l2, bool intersect);

// Decides whether `l1` and `l2` intersect, writes the report of the pair to
// standard output and returns the verdict.
//   - EveryLineIsFlushed (tested): nothing is written before the verdict is
//     known, and every line ends in a flush;
//   - AFailedWriteDoesNotChangeTheVerdict (tested).
SEGMENT_INTERSECTION_REPORT_EXPORT bool check_intersection(const Segment& l1, const Segment& l2);

}  // namespace segment_intersection
