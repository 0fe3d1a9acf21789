// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Collects the cases of a check over many inputs that fail it, so that one
// assertion reports how many failed, out of how many, and the first few.
#pragma once

#include <gtest/gtest.h>

#include <string>

class Failures {
 public:
  // Counts one case checked.
  void checked() { ++checked_; }

  // Records a case that failed, described by `what`.
  void add(const std::string& what) {
    if (failed_++ < kShown) {
      shown_ += "  " + what + "\n";
    }
  }

  // Success when none failed; otherwise "N of M `what`" and the first few.
  testing::AssertionResult none(const std::string& what) const {
    if (failed_ == 0) {
      return testing::AssertionSuccess() << checked_ << " checked";
    }
    return testing::AssertionFailure()
           << failed_ << " of " << checked_ << " " << what << ", first:\n"
           << shown_;
  }

 private:
  static constexpr int kShown = 10;
  long checked_ = 0;
  long failed_ = 0;
  std::string shown_;
};
