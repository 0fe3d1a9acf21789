// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Points std::cout at another stream buffer for as long as it lives.
#pragma once

#include <iostream>
#include <streambuf>

class RedirectedStdout {
 public:
  explicit RedirectedStdout(std::streambuf* target) : saved_(std::cout.rdbuf(target)) {}
  ~RedirectedStdout() { std::cout.rdbuf(saved_); }
  RedirectedStdout(const RedirectedStdout&) = delete;
  RedirectedStdout& operator=(const RedirectedStdout&) = delete;

 private:
  std::streambuf* saved_;
};
