// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "writing.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <string>
#include <tuple>

#include <segment-intersection/search.hpp>

namespace find_intersections {

namespace {

namespace si = segment_intersection;

// Records held before a write: whole records, written at once.
constexpr std::size_t kHeld = std::size_t{1} << 16U;

// A record being written straight into the records held: its fields one
// after another, each named in JSON.
struct Record {
  Output& out;
  bool first;
};

Record begin_record(Output& out) {
  if (out.format == Format::json_lines) {
    out.buffer += '{';
  }
  return {out, true};
}

void begin_field(Record& r, const char* name) {
  if (!r.first) {
    r.out.buffer += ',';
  }
  r.first = false;
  // CSV gets no names here, so a record's fields must be written in the order of its header's
  // columns.
  if (r.out.format == Format::json_lines) {
    r.out.buffer += '"';
    r.out.buffer += name;
    r.out.buffer += "\":";
  }
}

void end_record(Record& r) {
  if (r.out.format == Format::json_lines) {
    r.out.buffer += '}';
  }
  r.out.buffer += '\n';
  // The size is looked at only between records, so each chunk written ends with a line end, and
  // the buffer may pass kHeld by part of a record. A failed flush stays known through out.error.
  if (r.out.buffer.size() >= kHeld) {
    flush(r.out);
  }
}

// A string: quoted in CSV where it holds a comma, a quote or a line end,
// always in JSON.
void text_field(Record& r, const char* name, const std::string& v) {
  begin_field(r, name);
  std::string& b = r.out.buffer;
  if (r.out.format == Format::csv) {
    if (v.find_first_of(",\"\r\n") == std::string::npos) {
      b += v;
      return;
    }
    b += '"';
    for (const char c : v) {
      b += c;
      // A quote inside is doubled: the text say "hi", now is written as "say ""hi"", now".
      if (c == '"') {
        b += '"';
      }
    }
    b += '"';
    return;
  }
  b += '"';
  for (const char c : v) {
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for control
    // characters below; as unsigned they are copied unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      b += '\\';
      b += c;
    } else if (u < 0x20) {
      static const char* const hex = "0123456789abcdef";
      b += "\\u00";
      b += hex[u >> 4U];
      b += hex[u & 15U];
    } else {
      b += c;
    }
  }
  b += '"';
}

void integer_field(Record& r, const char* name, long long v) {
  begin_field(r, name);
  // The longest value, the lowest 64-bit integer, takes 20 characters. to_chars writes no
  // terminating zero, so c.ptr marks the end.
  std::array<char, 24> text{};
  const std::to_chars_result c = std::to_chars(text.data(), text.data() + text.size(), v);
  r.out.buffer.append(text.data(), c.ptr);
}

// The shortest decimal that reads back as the double.
void number_field(Record& r, const char* name, double v) {
  begin_field(r, name);
  // The longest such form of a double takes 24 characters, as in -2.2250738585072014e-308.
  std::array<char, 32> text{};
  const std::to_chars_result c = std::to_chars(text.data(), text.data() + text.size(), v);
  r.out.buffer.append(text.data(), c.ptr);
}

// No value: empty in CSV, null in JSON.
void null_field(Record& r, const char* name) {
  begin_field(r, name);
  if (r.out.format == Format::json_lines) {
    r.out.buffer += "null";
  }
}

void ring_field(Record& r, const char* name, long ring) {
  // A line has ring -1, and so has the record of a whole polygon's simplicity.
  if (ring < 0) {
    null_field(r, name);
  } else {
    integer_field(r, name, ring);
  }
}

void append_header(Output& out, const std::initializer_list<const char*>& names) {
  if (out.format != Format::csv) {
    return;
  }
  std::string line;
  for (const char* n : names) {
    line += line.empty() ? "" : ",";
    line += n;
  }
  out.buffer += line + "\n";
}

// Cuts a file back to its last whole record, after a write that put only
// part of one there: `written` bytes of a chunk that began at `start`.
void cut_back(int fd, off_t start, const std::string& chunk, std::size_t written) {
  struct stat st {};
  // Only a regular file can be cut back; start is -1 where lseek failed, as it does on a pipe.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || start < 0) {
    return;
  }
  // If 6 bytes of "a,1\nb,2\n" were written, the last line end among them is at 3, and the file
  // keeps start + 4 bytes, the first record. If no whole record was written, it goes back to
  // start.
  const std::size_t end = chunk.rfind('\n', written == 0 ? 0 : written - 1);
  const off_t keep =
      start + (end == std::string::npos || written == 0 ? 0 : static_cast<off_t>(end + 1));
  if (ftruncate(fd, keep) == 0) {
    // Without this the offset would stay past the new end, and a later write would leave a gap of
    // zeros.
    lseek(fd, keep, SEEK_SET);
  }
}

}  // namespace

Output output_to(int fd, Format format) { return {fd, format, {}, 0}; }

const char* kind_name(const si::Intersection& how) {
  switch (how.kind) {
    case si::IntersectionKind::crossing:
      return "crossing";
    case si::IntersectionKind::overlap:
      return "overlap";
    case si::IntersectionKind::touch:
      // An endpoint of each edge must take part: kL1P2 together with kL2P1 is a shared endpoint,
      // kL1P2 alone a touch.
      return (how.endpoints & (si::kL1P1 | si::kL1P2)) != 0 &&
                     (how.endpoints & (si::kL2P1 | si::kL2P2)) != 0
                 ? "shared-endpoint"
                 : "touch";
    case si::IntersectionKind::none:
      break;
  }
  return "none";
}

void write_pair_header(Output& out) {
  // The fifteen names stand in the order write_pair fills them: five for each edge, the kind, then
  // two points.
  append_header(out, {"layer_a", "fid_a", "part_a", "ring_a", "edge_a", "layer_b", "fid_b",
                      "part_b", "ring_b", "edge_b", "kind", "x", "y", "x_end", "y_end"});
}

void write_simplicity_header(Output& out) {
  append_header(out, {"layer", "fid", "part", "ring", "simple", "ring_a", "edge_a", "ring_b",
                      "edge_b", "kind", "x", "y"});
}

void write_pair(Output& out, const Data& data, const EdgeAt& a, const EdgeAt& b,
                const si::Intersection& how) {
  if (out.error != 0) {
    return;  // the output is lost; nothing more is held for it
  }
  Record r = begin_record(out);
  for (const auto& [edge, layer, fid, part, ring, index] :
       {std::make_tuple(a, "layer_a", "fid_a", "part_a", "ring_a", "edge_a"),
        std::make_tuple(b, "layer_b", "fid_b", "part_b", "ring_b", "edge_b")}) {
    text_field(r, layer, data.layers[edge.label->layer]);
    integer_field(r, fid, edge.label->feature);
    integer_field(r, part, static_cast<long long>(edge.label->part));
    ring_field(r, ring, edge.label->ring);
    integer_field(r, index, static_cast<long long>(edge.edge));
  }
  text_field(r, "kind", kind_name(how));
  number_field(r, "x", how.point.x);
  number_field(r, "y", how.point.y);
  // Only an overlap has a second point; for the other kinds the nulls keep the row at fifteen
  // columns.
  if (how.kind == si::IntersectionKind::overlap) {
    number_field(r, "x_end", how.end.x);
    number_field(r, "y_end", how.end.y);
  } else {
    null_field(r, "x_end");
    null_field(r, "y_end");
  }
  end_record(r);
}

void write_simplicity(Output& out, const Data& data, const Simplicity& s) {
  if (out.error != 0) {
    return;
  }
  Record r = begin_record(out);
  text_field(r, "layer", data.layers[s.label->layer]);
  integer_field(r, "fid", s.label->feature);
  integer_field(r, "part", static_cast<long long>(s.label->part));
  ring_field(r, "ring", s.ring);
  begin_field(r, "simple");
  out.buffer += s.simple ? "true" : "false";
  if (s.simple) {
    // These seven nulls and the five fields above fill the header's twelve columns.
    for (const char* name : {"ring_a", "edge_a", "ring_b", "edge_b", "kind", "x", "y"}) {
      null_field(r, name);
    }
  } else {
    ring_field(r, "ring_a", s.ring_a);
    integer_field(r, "edge_a", static_cast<long long>(s.edge_a));
    ring_field(r, "ring_b", s.ring_b);
    integer_field(r, "edge_b", static_cast<long long>(s.edge_b));
    text_field(r, "kind", kind_name(s.how));
    number_field(r, "x", s.how.point.x);
    number_field(r, "y", s.how.point.y);
  }
  end_record(r);
}

// Fewer bytes than kHeld stay in the buffer, and nothing writes them when an Output goes away, so
// a caller must flush once after the last record. After a failure each later call returns false
// without writing.
bool flush(Output& out) {
  if (out.error != 0) {
    return false;
  }
  // The offset is taken before the first write, since cut_back needs to know where the chunk
  // began.
  const off_t start = lseek(out.fd, 0, SEEK_CUR);
  std::size_t written = 0;
  while (written < out.buffer.size()) {
    const ssize_t n = write(out.fd, out.buffer.data() + written, out.buffer.size() - written);
    // A signal came before any byte was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // errno is saved before cut_back, whose own calls may change it, and the buffer is cleared
      // only after, because cut_back searches it for line ends. A write of 0 bytes sets no errno
      // and could repeat for ever, so it counts as EIO.
      out.error = n < 0 ? errno : EIO;
      cut_back(out.fd, start, out.buffer, written);
      out.buffer.clear();
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  out.buffer.clear();
  return true;
}

}  // namespace find_intersections
