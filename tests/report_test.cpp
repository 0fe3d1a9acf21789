// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <segment-intersection/report.hpp>

#include "redirected_stdout.hpp"

namespace {

using segment_intersection::check_intersection;
using segment_intersection::Segment;

// The verdict lines in code page 949, spelled out byte by byte.
const std::string kIntersectLine =
    "\xB5\xCE\x20\xBC\xB1\xBA\xD0\xC0\xBA\x20\xB1\xB3\xC2\xF7\xC7\xD5\xB4\xCF"
    "\xB4\xD9\x2E\n";
const std::string kNoIntersectLine =
    "\xB5\xCE\x20\xBC\xB1\xBA\xD0\xC0\xBA\x20\xB1\xB3\xC2\xF7\xC7\xCF\xC1\xF6"
    "\x20\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9\x2E\n";

struct Reported {
  bool verdict;
  std::string text;
};

Reported run_check(const Segment& l1, const Segment& l2) {
  std::ostringstream captured;
  bool verdict = false;
  {
    const RedirectedStdout redirect(captured.rdbuf());
    verdict = check_intersection(l1, l2);
  }
  return {verdict, captured.str()};
}

TEST(Report, IntersectingPair) {
  // A horizontal and a vertical segment crossing at x = 3.14159265.
  const Reported reported =
      run_check({{-0.5, 0}, {1234567, 0}}, {{3.14159265, -1}, {3.14159265, 2.25}});
  EXPECT_TRUE(reported.verdict);
  EXPECT_EQ(reported.text,
            "l1 : ( -0.5, 0 ), ( 1.23457e+06, 0 )\n"
            "l2 : ( 3.14159, -1 ), ( 3.14159, 2.25 )\n" +
                kIntersectLine + "\n");
}

TEST(Report, NonIntersectingPair) {
  // Two vertical segments, 2.5 apart.
  const Reported reported =
      run_check({{0, 0}, {0.000123456789, 1}}, {{-2.5, 100000}, {-2.5, 999999.5}});
  EXPECT_FALSE(reported.verdict);
  EXPECT_EQ(reported.text,
            "l1 : ( 0, 0 ), ( 0.000123457, 1 )\n"
            "l2 : ( -2.5, 100000 ), ( -2.5, 1e+06 )\n" +
                kNoIntersectLine + "\n");
}

TEST(Report, SegmentLinesDoNotDependOnTheVerdict) {
  const Segment l1{{0, 0}, {1, 0}};
  const Segment l2{{0, 1}, {1, 1}};
  std::ostringstream yes;
  std::ostringstream no;
  segment_intersection::write_report(yes, l1, l2, true);
  segment_intersection::write_report(no, l1, l2, false);
  const std::string lines = "l1 : ( 0, 0 ), ( 1, 0 )\nl2 : ( 0, 1 ), ( 1, 1 )\n";
  EXPECT_EQ(yes.str(), lines + kIntersectLine + "\n");
  EXPECT_EQ(no.str(), lines + kNoIntersectLine + "\n");
}

// Keeps what is written between two flushes as one piece.
class FlushRecorder : public std::streambuf {
 public:
  std::vector<std::string> flushed;
  std::string pending;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      pending += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    flushed.push_back(pending);
    pending.clear();
    return 0;
  }
};

// Each line reaches the output as soon as it is written, the last one too.
TEST(Report, EveryLineIsFlushed) {
  FlushRecorder recorder;
  {
    const RedirectedStdout redirect(&recorder);
    check_intersection({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}});
  }
  const std::vector<std::string> lines{"l1 : ( 0, 0 ), ( 1, 0 )\n", "l2 : ( 0, 1 ), ( 1, 1 )\n",
                                       kNoIntersectLine, "\n"};
  EXPECT_EQ(recorder.flushed, lines);
  EXPECT_EQ(recorder.pending, "");
}

// Refuses every character, as a full disk or a closed descriptor would.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type /*c*/) override { return traits_type::eof(); }
};

TEST(Report, AFailedWriteDoesNotChangeTheVerdict) {
  FailingBuffer failing;
  const RedirectedStdout redirect(&failing);
  EXPECT_TRUE(check_intersection({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}));
  EXPECT_FALSE(std::cout.good());
  EXPECT_FALSE(check_intersection({{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}));
  std::cout.clear();
}

}  // namespace
