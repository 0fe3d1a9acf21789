// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include <iostream>
#include <ostream>

#include <segment-intersection/report.hpp>

namespace segment_intersection {

namespace {

// The verdicts are kept as code page 949 bytes, so that neither the encoding
// of this file nor the compiler's execution character set can change them.

// "두 선분은 교차합니다." (the two segments intersect)
constexpr const char* kIntersectVerdict =
    "\xB5\xCE \xBC\xB1\xBA\xD0\xC0\xBA \xB1\xB3\xC2\xF7\xC7\xD5\xB4\xCF\xB4\xD9.";

// "두 선분은 교차하지 않습니다." (the two segments do not intersect)
constexpr const char* kNoIntersectVerdict =
    "\xB5\xCE \xBC\xB1\xBA\xD0\xC0\xBA \xB1\xB3\xC2\xF7\xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";

void write_point(std::ostream& out, const Point& point) {
  out << "( " << point.x << ", " << point.y << " )";
}

void write_segment_line(std::ostream& out, const char* label, const Segment& segment) {
  out << label;
  write_point(out, segment.p1);
  out << ", ";
  write_point(out, segment.p2);
  out << std::endl;
}

}  // namespace

void write_report(std::ostream& out, const Segment& l1, const Segment& l2, bool intersect) {
  write_segment_line(out, "l1 : ", l1);
  write_segment_line(out, "l2 : ", l2);
  out << (intersect ? kIntersectVerdict : kNoIntersectVerdict) << std::endl;
  out << std::endl;
}

bool check_intersection(const Segment& l1, const Segment& l2) {
  const bool intersect = segments_intersect(l1, l2);
  write_report(std::cout, l1, l2, intersect);
  return intersect;
}

}  // namespace segment_intersection
