// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Draws the program's cases, each segment with its endpoints and the
// program's verdict, a panel for each case, as an SVG file:
//
//   segment_intersection_picture OUTPUT.svg
//
// The output depends on nothing but the cases and the verdicts, so the
// committed picture can be made again and compared byte for byte.

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <segment-intersection/segment.hpp>

#include "cases.hpp"

namespace {

using segment_intersection::Point;
using segment_intersection::Segment;

// Every panel shows x from -7 to 3 and y from -3 to 5, 44 px to the unit.
constexpr int kUnit = 44;
constexpr int kMinX = -7;
constexpr int kMaxX = 3;
constexpr int kMinY = -3;
constexpr int kMaxY = 5;
constexpr int kPanelWidth = 480;
constexpr int kMargin = 40;
constexpr int kOriginY = 276;  // the x axis, in pixels from the top

const char* const kMinus = "\xE2\x88\x92";  // U+2212, the minus sign

struct Pixel {
  double x;
  double y;
};

// A pixel coordinate with one decimal, computed without the formatting of
// the C library, so that every platform writes the same bytes.
std::string tenths(double value) {
  const long rounded = std::lround(value * 10);
  const long whole = std::labs(rounded) / 10;
  const long tenth = std::labs(rounded) % 10;
  return std::string(rounded < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

// A coordinate of the plane as the program prints it, with a proper minus
// sign when `typographic`.
std::string number(double value, bool typographic) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::abs(value);
  const bool negative = value < 0;
  return (negative ? (typographic ? kMinus : "-") : "") + out.str();
}

std::string plain(double value) { return number(value, false); }

std::string label(const Point& p) {
  return "(" + number(p.x, true) + ", " + number(p.y, true) + ")";
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The start of an element's tag, <name a="v"..., left open.
void open_tag(std::ostream& out, const std::string& indent, const std::string& name,
              const Attributes& attributes) {
  const char quote = '"';
  out << indent << "<" << name;
  for (const auto& [key, value] : attributes) {
    out << " " << key << "=" << quote << value << quote;
  }
}

// One element on a line of its own: <name a="v"...>content</name>, or
// <name a="v".../> without content.
void element(std::ostream& out, const std::string& indent, const std::string& name,
             const Attributes& attributes, const std::string& content = "") {
  open_tag(out, indent, name, attributes);
  if (content.empty()) {
    out << "/>\n";
  } else {
    out << ">" << content << "</" << name << ">\n";
  }
}

std::string str(int value) { return std::to_string(value); }

class Panel {
 public:
  Panel(std::ostream& out, int index)
      : out_(out), origin_x_(kMargin + index * kPanelWidth - kMinX * kUnit) {}

  Pixel pixel(const Point& p) const { return {origin_x_ + p.x * kUnit, kOriginY - p.y * kUnit}; }

  void grid() const {
    open_tag(out_, "  ", "g",
             {{"transform", "translate(" + plain(origin_x_) + " " + str(kOriginY) + ") scale(" +
                                str(kUnit) + " -" + str(kUnit) + ")"}});
    out_ << ">\n";
    for (int x = kMinX; x <= kMaxX; ++x) {
      line("grid", str(x), str(kMinY), str(x), str(kMaxY));
    }
    for (int y = kMinY; y <= kMaxY; ++y) {
      line("grid", str(kMinX), str(y), str(kMaxX), str(y));
    }
    line("axis", str(kMinX), "0", str(kMaxX), "0");
    line("axis", "0", str(kMinY), "0", str(kMaxY));
  }

  void segment(const Segment& s, const std::string& name) const {
    line("segment " + name, plain(s.p1.x), plain(s.p1.y), plain(s.p2.x), plain(s.p2.y));
    for (const Point& p : {s.p1, s.p2}) {
      element(out_, "    ", "circle",
              {{"class", name}, {"cx", plain(p.x)}, {"cy", plain(p.y)}, {"r", "0.1"}});
    }
  }

  void end_grid() const { out_ << "  </g>\n"; }

  void ticks() const {
    for (int x = kMinX; x <= kMaxX; ++x) {
      text("tick", {origin_x_ + x * kUnit, kOriginY + 12.0}, x == 0 ? "end" : "middle",
           number(x, true));
    }
    for (int y = kMinY; y <= kMaxY; ++y) {
      if (y != 0) {
        text("tick", {origin_x_ - 4.0, kOriginY - y * kUnit + 3.5}, "end", number(y, true));
      }
    }
  }

  // Each endpoint's coordinates beyond it, away from the segment, and the
  // segment's name above it, a quarter of the way from its start.
  void labels(const Segment& s, const std::string& name) const {
    const Pixel a = pixel(s.p1);
    const Pixel b = pixel(s.p2);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const Pixel along{(b.x - a.x) / length, (b.y - a.y) / length};
    endpoint_label(a, {-along.x, -along.y}, label(s.p1), name);
    endpoint_label(b, along, label(s.p2), name);
    // Across the segment, upwards on the screen (leftwards if it is upright).
    Pixel side{-along.y, along.x};
    const bool upright = std::abs(side.y) < 0.5;
    if (upright ? side.x > 0 : side.y > 0) {
      side = {-side.x, -side.y};
    }
    const Pixel at{a.x + (b.x - a.x) / 4 + 16 * side.x, a.y + (b.y - a.y) / 4 + 16 * side.y + 5};
    text("name " + name, at, "middle", name);
  }

  void title(int index) const {
    text("title", {kMargin + index * kPanelWidth + kPanelWidth / 2.0 - kMargin / 2.0, 38}, "middle",
         "Case " + std::to_string(index + 1));
  }

  void verdict(int index, bool intersect) const {
    text("verdict", {kMargin + index * kPanelWidth + kPanelWidth / 2.0 - kMargin / 2.0, 444},
         "middle", intersect ? "The segments intersect." : "The segments do not intersect.");
  }

 private:
  void endpoint_label(const Pixel& p, const Pixel& outward, const std::string& text_,
                      const std::string& name) const {
    const char* anchor = outward.x > 0.35 ? "start" : outward.x < -0.35 ? "end" : "middle";
    // Below the point the text hangs from the baseline, so it goes lower;
    // beside it, the baseline is level with the point, clear of an axis.
    const double baseline = outward.y > 0.35 ? 10 : outward.y < -0.35 ? -2 : -7;
    const Pixel at{p.x + 14 * outward.x, p.y + 14 * outward.y + baseline};
    text("endpoint " + name, at, anchor, text_);
  }

  void line(const std::string& cls, const std::string& x1, const std::string& y1,
            const std::string& x2, const std::string& y2) const {
    element(out_, "    ", "line", {{"class", cls}, {"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
  }

  void text(const std::string& cls, const Pixel& at, const char* anchor,
            const std::string& content) const {
    element(out_, "  ", "text",
            {{"class", cls}, {"x", tenths(at.x)}, {"y", tenths(at.y)}, {"text-anchor", anchor}},
            content);
  }

  std::ostream& out_;
  double origin_x_;
};

bool inside_the_panel(const Point& p) {
  return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY;
}

// The number of the first case with an endpoint outside the panels, or 0.
std::size_t first_case_outside() {
  for (std::size_t i = 0; i < app::kCases.size(); ++i) {
    const app::Case& c = app::kCases.at(i);
    for (const Point& p : {c.l1.p1, c.l1.p2, c.l2.p1, c.l2.p2}) {
      if (!inside_the_panel(p)) {
        return i + 1;
      }
    }
  }
  return 0;
}

void draw(std::ostream& out) {
  const int width = 2 * kMargin + static_cast<int>(app::kCases.size()) * kPanelWidth - kMargin;
  const int height = 478;
  open_tag(out, "", "svg",
           {{"xmlns", "http://www.w3.org/2000/svg"},
            {"width", str(width)},
            {"height", str(height)},
            {"viewBox", "0 0 " + str(width) + " " + str(height)},
            {"font-family", "DejaVu Sans, Arial, sans-serif"},
            {"font-size", "13"}});
  out << ">\n"
      << "  <title>The program's fixed pairs of segments and their verdicts</title>\n"
      << "  <!-- Made by docs/picture.cpp from the program's cases and verdicts.\n"
      << "       Inside each panel group the coordinates are those of the plane, y axis up. -->\n"
      << "  <style>\n"
      << "    .grid { stroke: #dddddd; stroke-width: 0.028; }\n"
      << "    .axis { stroke: #555555; stroke-width: 0.045; }\n"
      << "    .segment { stroke-width: 0.09; stroke-linecap: round; }\n"
      << "    line.l1 { stroke: #1f5fbf; }\n"
      << "    line.l2 { stroke: #d1495b; }\n"
      << "    circle.l1, text.l1 { fill: #1f5fbf; }\n"
      << "    circle.l2, text.l2 { fill: #d1495b; }\n"
      << "    .tick { font-size: 10px; fill: #777777; }\n"
      << "    .endpoint, .name { paint-order: stroke; stroke: white; stroke-width: 7px; "
         "stroke-linejoin: round; }\n"
      << "    .endpoint { font-size: 12px; }\n"
      << "    .name { font-size: 15px; font-weight: bold; }\n"
      << "    .title { font-size: 16px; font-weight: bold; }\n"
      << "    .verdict { font-size: 15px; }\n"
      << "  </style>\n";
  element(out, "  ", "rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "white"}});
  for (std::size_t i = 0; i < app::kCases.size(); ++i) {
    const app::Case& c = app::kCases.at(i);
    const int index = static_cast<int>(i);
    const Panel panel(out, index);
    out << "\n  <!-- Case " << index + 1 << " -->\n";
    panel.title(index);
    panel.grid();
    panel.segment(c.l1, "l1");
    panel.segment(c.l2, "l2");
    panel.end_grid();
    panel.ticks();
    panel.labels(c.l1, "l1");
    panel.labels(c.l2, "l2");
    panel.verdict(index, segment_intersection::segments_intersect(c.l1, c.l2));
  }
  out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: segment_intersection_picture OUTPUT.svg\n";
    return 2;
  }
  if (const std::size_t outside = first_case_outside(); outside != 0) {
    std::cerr << "segment_intersection_picture: case " << outside
              << " does not fit the panels, which show x from " << kMinX << " to " << kMaxX
              << " and y from " << kMinY << " to " << kMaxY << " (see docs/picture.cpp)\n";
    return 1;
  }
  // Binary, so that Windows writes LF line ends as everywhere else.
  std::ofstream out(argv[1], std::ios::binary);
  out.imbue(std::locale::classic());
  draw(out);
  out.close();
  if (!out) {
    std::cerr << "segment_intersection_picture: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
