// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The library from Python: numpy arrays of float64 in, numpy arrays out,
// through the library's batch forms and its search, the GIL released while
// they run.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <segment-intersection/intersection.hpp>
#include <segment-intersection/search.hpp>
#include <segment-intersection/segment.hpp>
#include <segment-intersection/version.hpp>

namespace py = pybind11;
namespace si = segment_intersection;

namespace {

// A C-contiguous float64 array's rows are the library's records, bit for
// bit, so that an array given so is read in place.
static_assert(std::is_standard_layout_v<si::Point> && sizeof(si::Point) == 2 * sizeof(double),
              "a point is two doubles");
// Four consecutive doubles also have to be one segment whichever shape the array was given in: a
// row of (n, 4) and a row of (n, 2, 2) lie alike in C order, which is what lets elements_of() cast
// either without looking at the shape again.
static_assert(std::is_standard_layout_v<si::Segment> && sizeof(si::Segment) == 4 * sizeof(double),
              "a segment is four doubles");

using Doubles = py::array_t<double, py::array::c_style>;

// The argument as a C-contiguous float64 array: itself when it is one,
// else what numpy converts it to. A dtype numpy will not take as numbers is
// a TypeError naming the argument.
Doubles as_doubles(const py::handle& given, const char* name) {
  // Only a numpy array carries a dtype that can be judged before conversion. A list or tuple skips
  // this test and is left to the conversion below.
  if (py::isinstance<py::array>(given)) {
    const auto a = py::reinterpret_borrow<py::array>(given);
    const char kind = a.dtype().kind();
    // The codes are numpy's: f for floating, i and u for signed and unsigned integers, b for
    // booleans. Complex, text, date and object arrays fall outside them and are refused here by
    // dtype.
    if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b') {
      throw py::type_error(std::string(name) +
                           " must hold numbers (float64), not an array of dtype " +
                           py::str(a.dtype()).cast<std::string>());
    }
  }
  try {
    // ensure() gives back a null array, with Python's error cleared, when numpy cannot convert the
    // argument. Every caller therefore has to test the result before it asks for a dimension.
    return Doubles::ensure(given);
  } catch (const py::error_already_set&) {
    throw py::type_error(std::string(name) + " must be an array of numbers, or a sequence of them");
  }
}

// The elements of an array, read in place: the array is kept, so that
// they live as long as the view.
template <class Element>
struct Elements {
  // Holds the reference that keeps the buffer alive. It may be the caller's own array, so the
  // elements are only ever read.
  Doubles array;
  // Points into the buffer of array. Moving an Elements moves the reference and not the buffer, so
  // the pointer stays good afterwards.
  const Element* data;
  // Counts rows, not doubles: an array of shape (3, 2, 2) holds 12 doubles and 3 segments.
  std::size_t count;
};

// The caller must have checked the shape already: the cast trusts that each row holds exactly one
// Element and that there is at least one dimension.
template <class Element>
Elements<Element> elements_of(Doubles a) {
  // Count and pointer are read before the array is moved into the result, as a moved-from array
  // has neither.
  const auto count = static_cast<std::size_t>(a.shape(0));
  const auto* data = reinterpret_cast<const Element*>(a.data());
  return {std::move(a), data, count};
}

// Segments: shape (n, 2, 2) or (n, 4).
using Segments = Elements<si::Segment>;

// Turns an argument into a view of segments, or throws with the argument's name in the message. It
// needs the GIL, so callers run it before they release it.
Segments segments_of(const py::handle& given, const char* name) {
  Doubles a = as_doubles(given, name);
  if (!a) {
    throw py::type_error(std::string(name) + " must be an array of numbers, or a sequence of them");
  }
  // The number of dimensions is tested first, since asking for the length of an axis that is not
  // there is an error. Zero rows pass: shape (0, 4) gives a view with count 0. A single segment
  // given flat, shape (4,), does not.
  const bool n22 = a.ndim() == 3 && a.shape(1) == 2 && a.shape(2) == 2;
  const bool n4 = a.ndim() == 2 && a.shape(1) == 4;
  if (!n22 && !n4) {
    // Spells the shape as Python would: (5, 3) for two dimensions, (4,) for one.
    std::string shape = "(";
    for (py::ssize_t k = 0; k < a.ndim(); ++k) {
      shape += (k == 0 ? "" : ", ") + std::to_string(a.shape(k));
    }
    // A tuple of one element keeps its comma in Python, hence the separate ending.
    shape += a.ndim() == 1 ? ",)" : ")";
    throw py::value_error(std::string(name) + " must have shape (n, 2, 2) or (n, 4), segments of " +
                          "two points, not " + shape);
  }
  return elements_of<si::Segment>(std::move(a));
}

// Points: shape (n, 2).
using Points = Elements<si::Point>;

Points points_of(const py::handle& given, const char* name) {
  Doubles a = as_doubles(given, name);
  // The null test comes first because a failed conversion has no dimensions to ask for. Exactly
  // two columns are required, so coordinates with a third value are refused here; ring_of() cuts
  // them down beforehand for shapely geometries.
  if (!a || a.ndim() != 2 || a.shape(1) != 2) {
    throw py::value_error(std::string(name) + " must have shape (n, 2), points of two coordinates");
  }
  return elements_of<si::Point>(std::move(a));
}

// The batch forms take two pointers and a single count, so a shorter second array would be read
// past its end. This has to run before either pointer is handed over.
void same_count(const Segments& first, const Segments& second) {
  if (first.count != second.count) {
    throw py::value_error("first and second must hold as many segments: " +
                          std::to_string(first.count) + " and " + std::to_string(second.count));
  }
}

// The elements start unset, so whoever asks for the array must have all n of them written before
// it is returned.
py::array_t<bool> bools(std::size_t n) { return py::array_t<bool>(static_cast<py::ssize_t>(n)); }

// ---- The verdicts ----

// The verdicts of a batch form that answers each pair with a bool.
using VerdictBatch = void (*)(const si::Segment*, const si::Segment*, std::size_t, bool*);

// The shared path of the plain verdicts: check both arguments, allocate the result, then let the
// batch function write straight into the numpy buffer. Everything that can raise a Python error
// happens before the GIL is released.
py::array_t<bool> verdicts(const py::handle& first, const py::handle& second, VerdictBatch batch) {
  const Segments a = segments_of(first, "first");
  const Segments b = segments_of(second, "second");
  same_count(a, b);
  py::array_t<bool> out = bools(a.count);
  // The raw pointer is taken while the GIL is held, so that the unlocked part touches no Python
  // object.
  bool* o = out.mutable_data();
  {
    // The inner block ends the release: the GIL is held again before out is returned and before a
    // and b drop their references.
    const py::gil_scoped_release unlocked;
    batch(a.data, b.data, a.count, o);
  }
  return out;
}

py::array_t<bool> segments_intersect(const py::handle& first, const py::handle& second) {
  return verdicts(first, second, si::segments_intersect_batch);
}

// Differs from segments_intersect() only in the batch function passed, so both check their
// arguments alike and raise the same errors.
py::array_t<bool> exact_segments_intersect(const py::handle& first, const py::handle& second) {
  return verdicts(first, second, si::exact_segments_intersect_batch);
}

py::tuple checked_segments_intersect(const py::handle& first, const py::handle& second) {
  const Segments a = segments_of(first, "first");
  const Segments b = segments_of(second, "second");
  same_count(a, b);
  // The library writes value and certainty side by side in one record per pair, while Python gets
  // two separate arrays, so the records go through this scratch vector first.
  std::vector<si::CheckedIntersection> checked(a.count);
  py::array_t<bool> values = bools(a.count);
  py::array_t<bool> certain = bools(a.count);
  bool* v = values.mutable_data();
  bool* c = certain.mutable_data();
  {
    const py::gil_scoped_release unlocked;
    si::checked_segments_intersect_batch(a.data, b.data, a.count, checked.data());
    // Splitting the records needs only the raw pointers v and c, so it can run with the GIL still
    // released.
    for (std::size_t i = 0; i < a.count; ++i) {
      v[i] = checked[i].value;
      c[i] = checked[i].certain;
    }
  }
  // The order is part of the interface: callers unpack it as values, certain.
  return py::make_tuple(values, certain);
}

// The exact side of each point against its directed segment.
py::array_t<std::int8_t> exact_side(const py::handle& segments, const py::handle& points) {
  const Segments a = segments_of(segments, "segments");
  const Points p = points_of(points, "points");
  // Point i is held against segment i, with no broadcasting of a single point or segment, so the
  // counts must be equal before the batch reads both arrays with one of them.
  if (a.count != p.count) {
    throw py::value_error("segments and points must be as many: " + std::to_string(a.count) +
                          " and " + std::to_string(p.count));
  }
  // The batch writes ints, whereas the result is int8, so the sides cannot be written into the
  // numpy buffer directly and are narrowed in the loop below. The values -1, 0 and 1 fit.
  std::vector<int> sides(a.count);
  py::array_t<std::int8_t> out(static_cast<py::ssize_t>(a.count));
  std::int8_t* o = out.mutable_data();
  {
    const py::gil_scoped_release unlocked;
    si::exact_side_batch(a.data, p.data, a.count, sides.data());
    for (std::size_t i = 0; i < a.count; ++i) {
      o[i] = static_cast<std::int8_t>(sides[i]);
    }
  }
  return out;
}

// ---- Where pairs meet ----

py::dict intersection(const py::handle& first, const py::handle& second) {
  const Segments a = segments_of(first, "first");
  const Segments b = segments_of(second, "second");
  same_count(a, b);
  const auto n = static_cast<py::ssize_t>(a.count);
  py::array_t<std::uint8_t> kind(n);
  py::array_t<std::uint8_t> endpoints(n);
  // Two doubles per row in C order, so that row i can be written as one Point.
  py::array_t<double> point({n, py::ssize_t{2}});
  py::array_t<double> end({n, py::ssize_t{2}});
  std::uint8_t* k = kind.mutable_data();
  std::uint8_t* e = endpoints.mutable_data();
  // Relies on the layout asserted at the top: assigning p[i] fills point[i, 0] and point[i, 1] in
  // one step.
  auto* p = reinterpret_cast<si::Point*>(point.mutable_data());
  auto* q = reinterpret_cast<si::Point*>(end.mutable_data());
  {
    const py::gil_scoped_release unlocked;
    // Holds no Python object, so it may be allocated without the GIL. Being declared after the
    // release, it is also freed before the GIL is taken back.
    std::vector<si::Intersection> out(a.count);
    si::intersection_batch(a.data, b.data, a.count, out.data());
    // Turns the array of records into one array per field, row i of each belonging to pair i.
    for (std::size_t i = 0; i < a.count; ++i) {
      // The stored number is the enum's own value, the same one the module exports as NONE,
      // CROSSING, TOUCH and OVERLAP.
      k[i] = static_cast<std::uint8_t>(out[i].kind);
      e[i] = out[i].endpoints;
      p[i] = out[i].point;
      q[i] = out[i].end;
    }
  }
  py::dict d;
  d["kind"] = kind;
  d["endpoints"] = endpoints;
  d["point"] = point;
  d["end"] = end;
  return d;
}

// ---- The search ----

// The kinds asked for, by name: "crossing", "overlap", "touch",
// "shared-endpoint", or "all".
unsigned kinds_of(const py::handle& kinds) {
  // Turns one name into its bit mask. The match is exact, capitals included, and an unknown name
  // raises a ValueError that lists the accepted ones.
  const auto one = [](const std::string& name) -> unsigned {
    if (name == "crossing") {
      return si::kCrossings;
    }
    if (name == "overlap") {
      return si::kOverlaps;
    }
    if (name == "touch") {
      return si::kTouches;
    }
    if (name == "shared-endpoint") {
      return si::kSharedEndpoints;
    }
    if (name == "all") {
      return si::kEveryKind;
    }
    throw py::value_error("kinds: unknown kind '" + name +
                          "' (the kinds: crossing, overlap, touch, shared-endpoint, all)");
  };
  // A string must be caught before the loop, because it is iterable itself: "touch" would be
  // walked letter by letter and refused as the unknown kind 't'.
  if (py::isinstance<py::str>(kinds)) {
    return one(kinds.cast<std::string>());
  }
  // The masks are joined by or, so order and repeats make no difference: ["touch", "crossing",
  // "touch"] gives kCrossings | kTouches. An empty sequence leaves the mask at 0.
  unsigned asked = 0;
  for (const py::handle k : kinds) {
    // Each item is matched by its str() text, so an object that prints as a kind's name is
    // accepted as well.
    asked |= one(py::str(k).cast<std::string>());
  }
  return asked;
}

// The rows found, as an array that takes over their storage rather than
// copy it: the vector is freed when the array is.
py::array_t<std::int64_t> pairs_array(std::vector<std::int64_t>&& flat, py::ssize_t columns) {
  // The unique_ptr owns the vector until the capsule exists, so that nothing leaks if making the
  // capsule throws.
  auto held = std::make_unique<std::vector<std::int64_t>>(std::move(flat));
  const py::capsule owner(held.get(),
                          [](void* v) { delete static_cast<std::vector<std::int64_t>*>(v); });
  // From here the capsule alone owns the vector. Releasing any earlier would leave a gap without
  // an owner, and not releasing would free the storage twice.
  const std::vector<std::int64_t>& rows = *held.release();
  // flat must hold whole rows: 12 numbers in 6 columns make 2 rows. An empty vector gives shape
  // (0, columns), so callers can index the columns without a special case. The array keeps owner
  // as its base, which ties the vector's life to its own.
  return py::array_t<std::int64_t>({static_cast<py::ssize_t>(rows.size()) / columns, columns},
                                   rows.data(), owner);
}

py::array_t<std::int64_t> intersecting_pairs(const py::handle& segments, const py::handle& kinds) {
  const Segments s = segments_of(segments, "segments");
  // None takes the search that reports bare pairs; a kinds argument, "all" included, takes the one
  // that classifies each meeting.
  const bool every = kinds.is_none();
  // The names are read before the GIL is released, since that walks Python objects and may raise.
  const unsigned asked = every ? si::kEveryKind : kinds_of(kinds);
  std::vector<std::int64_t> flat;
  {
    const py::gil_scoped_release unlocked;
    // Each pair adds two numbers in a row, which is the layout pairs_array() expects: pairs (0, 2)
    // and (1, 3) give 0, 2, 1, 3 and so shape (2, 2). Appending to a C++ vector needs no GIL.
    const auto add = [&](std::size_t i, std::size_t j) {
      flat.push_back(static_cast<std::int64_t>(i));
      flat.push_back(static_cast<std::int64_t>(j));
    };
    if (every) {
      si::for_each_intersecting_pair(s.data, s.count, add);
    } else {
      // How the two segments meet only serves the selection; the result keeps the indices alone.
      si::for_each_intersection(
          s.data, s.count, asked,
          [&](std::size_t i, std::size_t j, const si::Intersection&) { add(i, j); });
    }
  }
  return pairs_array(std::move(flat), 2);
}

py::object any_intersecting_pair(const py::handle& segments) {
  const Segments s = segments_of(segments, "segments");
  // Declared outside the block so that the result outlives the release. None or the tuple can only
  // be made once the GIL is held again.
  si::FoundPair found{false, 0, 0};
  {
    const py::gil_scoped_release unlocked;
    found = si::find_intersecting_pair(s.data, s.count);
  }
  if (!found.found) {
    return py::none();
  }
  return py::make_tuple(found.i, found.j);
}

// ---- Rings and polygons ----

si::RepeatedVertices repeated_of(const std::string& repeated) {
  // The spelling must match exactly, space included; anything else raises a ValueError rather than
  // fall back to a default.
  if (repeated == "as edges") {
    return si::RepeatedVertices::as_edges;
  }
  if (repeated == "as one") {
    return si::RepeatedVertices::as_one;
  }
  throw py::value_error("repeated: 'as edges' or 'as one', not '" + repeated + "'");
}

// A shapely geometry, known by its module and its attributes, without
// importing shapely: its coordinates as an array.
bool from_shapely(const py::handle& g) {
  const std::string module = py::str(py::type::of(g).attr("__module__"));
  // With 0 as the last position to try, rfind() tests for a prefix: "shapely.geometry.polygon"
  // passes, while "numpy" and "builtins" do not.
  return module.rfind("shapely", 0) == 0;
}

// A ring: an array of shape (n, 2), a sequence numpy converts to one, or a
// shapely LinearRing (or anything with coordinates).
Points ring_of(const py::handle& ring, const char* name) {
  if (from_shapely(ring) && py::hasattr(ring, "coords")) {
    // Takes [:, 0:2] of the coordinates, which drops a Z column: shape (n, 3) becomes (n, 2), the
    // only width points_of() accepts. That slice is no longer contiguous, so it is then copied
    // into an array that is.
    return points_of(
        py::module_::import("numpy").attr("asarray")(ring.attr("coords"))[py::make_tuple(
            py::slice(py::none(), py::none(), py::none()), py::slice(0, 2, 1))],
        name);
  }
  return points_of(ring, name);
}

bool is_simple_ring(const py::handle& ring, const std::string& repeated) {
  const Points p = ring_of(ring, "ring");
  const si::RepeatedVertices r = repeated_of(repeated);
  // Declared after p and r, and so destroyed before them: the GIL is back by the time p gives up
  // its reference to the array.
  const py::gil_scoped_release unlocked;
  return si::is_simple_ring(p.data, p.count, r);
}

py::array_t<std::int64_t> ring_edge_pairs(const py::handle& ring, bool closed,
                                          const py::handle& kinds, const std::string& repeated) {
  const Points p = ring_of(ring, "ring");
  // Unlike intersecting_pairs(), None and "all" come to the same search here.
  const unsigned asked = kinds.is_none() ? si::kEveryKind : kinds_of(kinds);
  const si::RepeatedVertices r = repeated_of(repeated);
  std::vector<std::int64_t> flat;
  {
    const py::gil_scoped_release unlocked;
    // Borrows the vertices of p, which stays alive until after the search.
    const si::Chain chain{p.data, p.count, closed};
    si::for_each_chain_edge_intersection(
        &chain, 1, r, asked,
        [&](const si::ChainEdge& a, const si::ChainEdge& b, const si::Intersection&) {
          // There is a single chain, so the chain index would say nothing and only the edge
          // numbers are kept.
          flat.push_back(static_cast<std::int64_t>(a.edge));
          flat.push_back(static_cast<std::int64_t>(b.edge));
        });
  }
  return pairs_array(std::move(flat), 2);
}

// The parts of a polygon or multipolygon: a shapely Polygon or
// MultiPolygon, or a sequence of rings (one polygon) or of sequences of
// rings (polygons).
std::vector<std::vector<Points>> parts_of(const py::handle& polygons) {
  // The outer index is the part and the inner one the ring, the same numbers polygon_edge_pairs()
  // reports.
  std::vector<std::vector<Points>> parts;
  const auto polygon = [&](const py::handle& p) {
    std::vector<Points> rings;
    if (from_shapely(p) && py::hasattr(p, "exterior")) {
      // The exterior goes in first, so ring 0 is the exterior and the interiors follow from 1 in
      // shapely's order.
      rings.push_back(ring_of(p.attr("exterior"), "polygons"));
      for (const py::handle r : p.attr("interiors")) {
        rings.push_back(ring_of(r, "polygons"));
      }
    } else {
      for (const py::handle r : p) {
        rings.push_back(ring_of(r, "polygons"));
      }
    }
    parts.push_back(std::move(rings));
  };
  if (from_shapely(polygons)) {
    // A geometry with geoms is taken as several polygons, one part for each; any other shapely
    // geometry is taken as a single part.
    if (py::hasattr(polygons, "geoms")) {
      for (const py::handle p : polygons.attr("geoms")) {
        polygon(p);
      }
    } else {
      polygon(polygons);
    }
    return parts;
  }
  // A sequence of rings, or of polygons: told apart by the depth of the
  // first element.
  const auto s = py::reinterpret_borrow<py::sequence>(polygons);
  // A ring of shape (n, 2) has depth 2, so a first element of that depth means the sequence is one
  // polygon; a list of equally long rings has depth 3 and means several. The length is tested
  // first, so that s[0] is not asked of an empty sequence, which becomes one polygon without
  // rings.
  const bool one_polygon =
      py::len(s) == 0 || py::module_::import("numpy").attr("ndim")(s[0]).cast<int>() == 2;
  if (one_polygon) {
    polygon(polygons);
  } else {
    for (const py::handle p : s) {
      polygon(p);
    }
  }
  return parts;
}

py::array_t<std::int64_t> polygon_edge_pairs(const py::handle& polygons, const py::handle& kinds,
                                             const std::string& repeated) {
  // Owns the arrays that all the pointers below lead to, so it has to outlive the search.
  const std::vector<std::vector<Points>> parts = parts_of(polygons);
  const unsigned asked = kinds.is_none() ? si::kEveryKind : kinds_of(kinds);
  const si::RepeatedVertices r = repeated_of(repeated);
  std::vector<std::int64_t> flat;
  {
    const py::gil_scoped_release unlocked;
    // Given its full size at once. Each Polygon below keeps a pointer into rings[k], so neither
    // the outer vector nor a finished inner one may change afterwards.
    std::vector<std::vector<si::Ring>> rings(parts.size());
    std::vector<si::Polygon> ps;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      for (const Points& ring : parts[k]) {
        rings[k].push_back({ring.data, ring.count});
      }
      // Taken only once rings[k] is complete, since a further push_back could move its storage and
      // leave the pointer dangling.
      ps.push_back({rings[k].data(), rings[k].size()});
    }
    si::for_each_polygon_edge_intersection(
        ps.data(), ps.size(), r, asked,
        [&](const si::PolygonEdge& a, const si::PolygonEdge& b, const si::Intersection&) {
          // The order fixes the columns: 0, 0, 3, 0, 1, 5 says that edge 3 of part 0's exterior
          // meets edge 5 of the same part's ring 1. Six numbers a pair must agree with the column
          // count given to pairs_array().
          for (const std::size_t v : {a.part, a.ring, a.edge, b.part, b.ring, b.edge}) {
            flat.push_back(static_cast<std::int64_t>(v));
          }
        });
  }
  return pairs_array(std::move(flat), 6);
}

}  // namespace

PYBIND11_MODULE(segment_intersection, m) {
  m.doc() = R"(Whether, where and how plane segments meet, by the rule of the program of
fixed pairs and by exact geometry, over numpy arrays of float64.

Segments are arrays of shape (n, 2, 2) or (n, 4) (x1, y1, x2, y2), points
(n, 2); lists of tuples and any sequence numpy converts are taken too, and a
C-contiguous float64 array is read in place, without a copy. A NaN or an
infinite coordinate gives what the library gives: the rule's answer for the
verdicts, nothing in common for intersection(), and no pair in the searches.
Every function releases the GIL while it works and may be called from
several threads at once.)";
  m.attr("__version__") = SEGMENT_INTERSECTION_VERSION_STRING;
  // Exported as plain ints, so that they compare directly with the "kind" array, as in kind ==
  // CROSSING.
  m.attr("NONE") = static_cast<int>(si::IntersectionKind::none);
  m.attr("CROSSING") = static_cast<int>(si::IntersectionKind::crossing);
  m.attr("TOUCH") = static_cast<int>(si::IntersectionKind::touch);
  m.attr("OVERLAP") = static_cast<int>(si::IntersectionKind::overlap);
  // These are bits and may be combined, so "endpoints" is tested with &, not with ==.
  m.attr("L1P1") = si::kL1P1;
  m.attr("L1P2") = si::kL1P2;
  m.attr("L2P1") = si::kL2P1;
  m.attr("L2P2") = si::kL2P2;

  m.def("segments_intersect", &segments_intersect, py::arg("first"), py::arg("second"),
        R"(Whether first[i] and second[i] intersect, by the rule: each straddles the
other, its orientations rounded as the program's are. A boolean array.)");
  m.def("checked_segments_intersect", &checked_segments_intersect, py::arg("first"),
        py::arg("second"),
        R"(The rule's verdicts and whether each is certainly exact geometry's: a tuple
of two boolean arrays, (values, certain).)");
  m.def("exact_segments_intersect", &exact_segments_intersect, py::arg("first"), py::arg("second"),
        R"(Whether the closed segments first[i] and second[i] share a point, by exact
geometry, for every finite double. A boolean array.)");
  m.def("exact_side", &exact_side, py::arg("segments"), py::arg("points"),
        R"(The exact side of each point against its directed segment, from its
first endpoint to its second, as an int8 array: +1 to the right, -1 to the
left, 0 on the line (and for any point against a segment of zero length).
The sign of the cross product worked out exactly; an orient2d's sign, with
counterclockwise positive, is the opposite.)");
  m.def("intersection", &intersection, py::arg("first"), py::arg("second"),
        R"(Where and how first[i] and second[i] meet, by exact geometry: a dict of
arrays, "kind" (NONE, CROSSING, TOUCH or OVERLAP), "endpoints" (the bits
L1P1, L1P2, L2P1, L2P2 of the endpoints that lie on the other segment),
"point" (n, 2) (a crossing's point, each coordinate the nearest double to
the exact one; a touching endpoint; an overlap's first end along first[i];
(0, 0) for none) and "end" (n, 2) (an overlap's other end, else "point").)");
  // The default None is not just short for "all": intersecting_pairs() picks a different search
  // for it.
  m.def("intersecting_pairs", &intersecting_pairs, py::arg("segments"),
        py::arg("kinds") = py::none(),
        R"(Every pair (i, j), i < j, of the segments that intersect by exact geometry,
in ascending order, as an int64 array of shape (k, 2). With kinds, only the
pairs that meet so: "crossing", "overlap", "touch" (an endpoint of one
inside the other), "shared-endpoint", "all", or a list of them.)");
  m.def("any_intersecting_pair", &any_intersecting_pair, py::arg("segments"),
        R"(A pair (i, j) of the segments that intersect, the first the search meets,
or None when no two do.)");
  m.def("is_simple_ring", &is_simple_ring, py::arg("ring"), py::arg("repeated") = "as edges",
        R"(Whether a ring is simple: at least three distinct vertices, and no two of
its edges meet but consecutive ones at their shared vertex. The ring is an
array of shape (n, 2) (or a shapely LinearRing); a last vertex that repeats
the first closes it, as GIS formats store rings; otherwise an edge from the
last back to the first does. repeated: "as edges" (a vertex repeated next
to itself ends an edge of zero length, which makes the ring not simple) or
"as one" (it is one vertex, as GEOS takes it).)");
  // With closed false the vertices are taken as an open polyline.
  m.def("ring_edge_pairs", &ring_edge_pairs, py::arg("ring"), py::arg("closed") = true,
        py::arg("kinds") = py::none(), py::arg("repeated") = "as edges",
        R"(The pairs (i, j) of edges of a polyline or ring that meet, consecutive
edges excused for their shared vertex, as an int64 array of shape (k, 2);
edge i starts at vertex i. closed, kinds and repeated as for
is_simple_ring() and intersecting_pairs().)");
  m.def("polygon_edge_pairs", &polygon_edge_pairs, py::arg("polygons"),
        py::arg("kinds") = py::none(), py::arg("repeated") = "as edges",
        R"(The pairs of edges of polygons' rings that meet, within a ring, between the
rings of a polygon and between polygons, as an int64 array of shape (k, 6):
part, ring, edge of the one, then of the other. polygons: a shapely Polygon
or MultiPolygon, a sequence of rings (one polygon, its exterior first), or
a sequence of such sequences (a multipolygon's parts).)");
}
