// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

#include "reading.hpp"

#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace find_intersections {

namespace {

using segment_intersection::Point;

// Why a feature is left out, or nothing.
const char* no_edges(const OGRGeometry* g) {
  if (g == nullptr) {
    return "no geometry";
  }
  if (g->IsEmpty() != FALSE) {
    return "an empty geometry";
  }
  return nullptr;
}

// The vertices of a curve, appended to `vertices`: false when one is not
// finite.
bool append_vertices(const OGRSimpleCurve& curve, std::vector<Point>& vertices) {
  const std::size_t first = vertices.size();
  const auto n = static_cast<std::size_t>(curve.getNumPoints());
  vertices.resize(first + n);
  // Without this check an empty curve at the end of the data would index one past the last vertex.
  if (n > 0) {
    // The stride of one whole Point lets GDAL write each x and y straight to its place in the
    // array, without the curve's Z or M.
    curve.getPoints(&vertices[first].x, static_cast<int>(sizeof(Point)), &vertices[first].y,
                    static_cast<int>(sizeof(Point)));
  }
  for (std::size_t i = first; i < first + n; ++i) {
    if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) {
      // The vertices appended so far stay in the data; removing them is left to undo.
      return false;
    }
  }
  return true;
}

// A feature's chains, taken in full or not at all.
struct Taking {
  Data& data;
  std::size_t vertices;
  std::size_t chains;
  std::size_t polygons;
};

Taking start_taking(Data& data) {
  // Chains are only ever appended while a feature is taken, so the lengths noted here are enough
  // to go back to.
  return {data, data.vertices.size(), data.chains.size(), data.polygons.size()};
}

void undo(const Taking& t) {
  t.data.vertices.resize(t.vertices);
  t.data.chains.resize(t.chains);
  // Labels run parallel to chains, one for each, so the chains' count cuts both.
  t.data.labels.resize(t.chains);
  t.data.polygons.resize(t.polygons);
}

bool add_curve(Data& data, const OGRSimpleCurve& curve, bool closed, const Label& label) {
  const std::size_t first = data.vertices.size();
  if (!append_vertices(curve, data.vertices)) {
    return false;
  }
  // Indices, unlike pointers, stay right when the vertices move as their vector grows. Chain and
  // label are pushed together, and only once the coordinates proved finite, which keeps the two
  // vectors the same length.
  data.chains.push_back({first, data.vertices.size() - first, closed});
  data.labels.push_back(label);
  return true;
}

bool add_polygon(Data& data, const OGRPolygon& polygon, Label label) {
  const std::size_t first_chain = data.chains.size();
  const OGRLinearRing* exterior = polygon.getExteriorRing();
  if (exterior == nullptr) {
    // A polygon without an exterior ring counts as taken, yet adds no chain and no entry to the
    // polygons.
    return true;
  }
  label.ring = 0;
  if (!add_curve(data, *exterior, true, label)) {
    return false;
  }
  for (int k = 0; k < polygon.getNumInteriorRings(); ++k) {
    label.ring = k + 1;
    if (!add_curve(data, *polygon.getInteriorRing(k), true, label)) {
      return false;
    }
  }
  // The rings went in one after another, so a start and a count find them: with 5 chains there
  // before, a polygon with two holes takes chains 5, 6 and 7, labelled ring 0, 1 and 2, and is
  // held as {5, 3}.
  data.polygons.push_back({first_chain, data.chains.size() - first_chain});
  return true;
}

// Adds a geometry's lines and rings; null when it was taken, else why not.
const char* add_geometry(Data& data, const OGRGeometry& g, Label label) {
  // Flattening drops the Z and M variants of a type, so a line with heights takes the same case as
  // a plain one.
  const OGRwkbGeometryType type = wkbFlatten(g.getGeometryType());
  bool finite = true;
  switch (type) {
    case wkbLineString:
      finite = add_curve(data, *g.toLineString(), false, label);
      break;
    case wkbMultiLineString:
      for (const OGRLineString* line : *g.toMultiLineString()) {
        // After the first part that fails no other is added; the parts that went in before it are
        // for the caller to undo.
        finite = finite && add_curve(data, *line, false, label);
        ++label.part;
      }
      break;
    case wkbPolygon:
      finite = add_polygon(data, *g.toPolygon(), label);
      break;
    case wkbMultiPolygon:
      for (const OGRPolygon* polygon : *g.toMultiPolygon()) {
        finite = finite && add_polygon(data, *polygon, label);
        ++label.part;
      }
      break;
    default:
      return "a geometry without edges to take (only lines and polygons have them)";
  }
  return finite ? nullptr : "a coordinate that is not finite";
}

// At most this many features a layer are named as left out; how many more
// there were is said at the end of the layer.
constexpr std::size_t kNamed = 20;

// The feature's lines and rings, or nothing, said on standard error, with
// GDAL's complaint about the feature, if it made one.
void take_feature(Data& data, const std::string& where, const OGRFeature& feature,
                  std::size_t layer, const char* complaint, std::size_t& left_out_here,
                  Progress& progress) {
  ++data.features;
  const OGRGeometry* g = feature.GetGeometryRef();
  const char* why = no_edges(g);
  if (why == nullptr) {
    const Taking taking = start_taking(data);
    // Ring -1 stands for a line; add_polygon overwrites it in its own copy of the label.
    why = add_geometry(data, *g, Label{layer, feature.GetFID(), 0, -1});
    if (why != nullptr) {
      undo(taking);
    }
  }
  if (why != nullptr) {
    ++data.left_out;
    // The count goes on past kNamed because read_file needs the total: 23 features left out give
    // 20 lines here and "3 more" at the layer's end.
    if (++left_out_here > kNamed) {
      return;
    }
    clear(progress);
    std::fprintf(stderr, "find-intersections: %s, feature %lld: left out: %s%s%s\n", where.c_str(),
                 static_cast<long long>(feature.GetFID()), why,
                 complaint != nullptr ? "; GDAL: " : "", complaint != nullptr ? complaint : "");
  }
}

bool wanted(const Options& options, const char* layer) {
  if (options.layers.empty()) {
    return true;
  }
  for (const std::string& name : options.layers) {
    // The match is exact, upper and lower case included.
    if (name == layer) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool read_file(const std::string& file, const Options& options, bool name_the_file, Data& data,
               Progress& progress, std::string& error) {
  const std::string path = file == "-" ? "/vsistdin/" : file;
  const std::string shown = file == "-" ? "standard input" : file;
  VSIStatBufL st{};
  // A path that cannot be found stops here with the system's reason, before GDAL tries to open it;
  // standard input is left to Open.
  if (file != "-" && VSIStatL(path.c_str(), &st) != 0) {
    error = "cannot read " + shown + ": " + std::strerror(errno);
    return false;
  }
  // GDAL keeps its last error until it is reset, so without this the reason given below could
  // belong to an earlier call.
  CPLErrorReset();
  GDALDataset* dataset =
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (dataset == nullptr) {
    const std::string reason = CPLGetLastErrorMsg();
    error = "cannot read " + shown + ": " +
            (reason.empty() ? std::string("GDAL knows no vector format that reads it") : reason);
    return false;
  }
  bool ok = true;
  for (OGRLayer* layer : dataset->GetLayers()) {
    if (!wanted(options, layer->GetName())) {
      continue;
    }
    // This is the place the layer is about to get in data.layers, counted over all files read into
    // the same data; its labels hold this number.
    const std::size_t index = data.layers.size();
    // A layer of no name (GeoJSON on standard input) is named by its file.
    const std::string name = *layer->GetName() != '\0' ? layer->GetName() : shown;
    std::string named = name;
    // For example, layer roads of a.gpkg becomes "a.gpkg:roads", while a layer already shown by
    // its file's name does not get that name twice.
    if (name_the_file && name != shown) {
      named = shown;
      named += ":" + name;
    }
    data.layers.push_back(named);
    const std::string where = "layer " + data.layers.back();
    layer->ResetReading();
    std::size_t left_out_here = 0;
    std::size_t complaints = 0;
    for (;;) {
      // The reset before each feature ties a complaint seen after GetNextFeature to that feature
      // and not to one before it. Warnings rank below CE_Failure and do not count.
      CPLErrorReset();
      const OGRFeatureUniquePtr feature(layer->GetNextFeature());
      const bool complained = CPLGetLastErrorType() >= CE_Failure;
      // A null feature means either the layer's end or a failed read; only the error type tells
      // them apart.
      if (!feature) {
        if (complained) {
          error = "cannot read all of " + shown;
          error += ", " + where + ": ";
          error += CPLGetLastErrorMsg();
          ok = false;
        }
        break;
      }
      complaints += complained ? 1 : 0;
      // A feature GDAL complained of is still taken when its geometry can be used; the complaint
      // is printed only if it is left out.
      take_feature(data, where, *feature, index, complained ? CPLGetLastErrorMsg() : nullptr,
                   left_out_here, progress);
      std::string line = "find-intersections: reading " + shown;
      line += ": " + std::to_string(data.features) + " features";
      show(progress, line);
    }
    if (left_out_here > kNamed) {
      clear(progress);
      std::fprintf(stderr, "find-intersections: %s: %zu more features left out\n", where.c_str(),
                   left_out_here - kNamed);
    }
    // A feature GDAL could not read in full is an error of the file's,
    // said once for its layer, though the rest was read.
    if (ok && complaints > 0) {
      error = "cannot read all of " + shown;
      error += ", " + where + ": GDAL could not read ";
      error += std::to_string(complaints) + " of its features";
      ok = false;
    }
    // The layers after this one are not read, but what was read so far stays in data.
    if (!ok) {
      break;
    }
  }
  GDALClose(dataset);
  return ok;
}

}  // namespace find_intersections
