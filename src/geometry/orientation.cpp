#include "geometry/segment.hpp"

namespace geometry {

int orientation(const Point& start, const Point& end, const Point& point) {
  const double dx1 = end.x - start.x;
  const double dy1 = end.y - start.y;
  const double dx2 = point.x - start.x;
  const double dy2 = point.y - start.y;

  // The two cross terms are compared rather than subtracted, so that their
  // order is decided by the rounded products alone.
  const double a = dx2 * dy1;
  const double b = dy2 * dx1;
  if (a > b) {
    return +1;
  }
  if (a < b) {
    return -1;
  }

  // Collinear: order the point along the line. A component product below
  // zero means the point is behind the start; a zero product says nothing,
  // which is why both components are asked.
  if (dx2 * dx1 < 0 || dy2 * dy1 < 0) {
    return -1;
  }
  const double squared_length = dx1 * dx1 + dy1 * dy1;
  const double squared_distance = dx2 * dx2 + dy2 * dy2;
  if (squared_length < squared_distance) {
    return +1;
  }
  return 0;
}

}  // namespace geometry
