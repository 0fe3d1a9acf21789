// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The record of a pinned case: the rule's answer and exact geometry's, each
// worked out apart from the code under test (by a model of the rule, and in
// exact arithmetic), for points of doubles or of integers that convert to
// doubles exactly. The tables that pin more about a case (the certainty of
// a checked answer, whether bounding boxes meet) hold this record and that.
#pragma once

namespace pinned_cases {

// A point against a directed segment: -1, 0 or +1 as orientation() gives.
template <typename P>
struct Orientation {
  const char* name;
  P start;
  P end;
  P point;
  int rule;
  int exact;
};

// A pair of segments: whether they intersect.
template <typename S>
struct Pair {
  const char* name;
  S l1;
  S l2;
  bool rule;
  bool exact;
};

}  // namespace pinned_cases
