// Tests three fixed pairs of segments for intersection and reports each pair
// on standard output.

#include <array>
#include <cerrno>
#include <iostream>
#include <system_error>

#include "geometry/segment.hpp"

namespace {

using geometry::Segment;

struct Case {
  Segment l1;
  Segment l2;
};

constexpr std::array<Case, 3> kCases{{
    {{{2, 1}, {-1, 3}}, {{-1, 1}, {2, 3}}},
    {{{-3, 0}, {1, 1}}, {{-4, 1}, {-6, 3}}},
    {{{-2.2, 0}, {0, 3.3}}, {{-1, 4}, {-0.5, -2.3}}},
}};

bool standard_output_failed() {
  std::cout.flush();
  return !std::cout;
}

void report_write_error(int error) {
  std::cerr << "segment-intersection: write error";
  if (error != 0) {
    std::cerr << ": " << std::generic_category().message(error);
  }
  std::cerr << std::endl;
}

}  // namespace

int main() {
  // A failed write leaves the stream failed and later writes are dropped
  // without touching errno, so what errno holds at the end is the cause.
  errno = 0;
  for (const Case& pair : kCases) {
    geometry::check_intersection(pair.l1, pair.l2);
  }
  // A report that was lost must not end in success.
  if (standard_output_failed()) {
    report_write_error(errno);
    return 1;
  }
  return 0;
}
