// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The least a run of find-intersections can cost: every feature of every
// layer of a file read through GDAL, and the vertices of its lines and
// rings counted, copied out as find-intersections copies them.
//
//   read_only FILE

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>
#include <vector>

namespace {

struct Vertex {
  double x;
  double y;
};

void take(const OGRSimpleCurve& curve, std::vector<Vertex>& vertices) {
  const std::size_t first = vertices.size();
  vertices.resize(first + static_cast<std::size_t>(curve.getNumPoints()));
  if (vertices.size() > first) {
    curve.getPoints(&vertices[first].x, sizeof(Vertex), &vertices[first].y, sizeof(Vertex));
  }
}

void take(const OGRPolygon& polygon, std::vector<Vertex>& vertices) {
  for (const OGRLinearRing* ring : polygon) {
    take(*ring, vertices);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_only FILE\n");
    return 2;
  }
  GDALAllRegister();
  GDALDataset* data =
      GDALDataset::Open(argv[1], GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (data == nullptr) {
    std::fprintf(stderr, "read_only: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<Vertex> vertices;
  std::size_t features = 0;
  for (OGRLayer* layer : data->GetLayers()) {
    for (const auto& feature : *layer) {
      ++features;
      const OGRGeometry* g = feature->GetGeometryRef();
      if (g == nullptr) {
        continue;
      }
      switch (wkbFlatten(g->getGeometryType())) {
        case wkbLineString:
          take(*g->toLineString(), vertices);
          break;
        case wkbMultiLineString:
          for (const OGRLineString* line : *g->toMultiLineString()) {
            take(*line, vertices);
          }
          break;
        case wkbPolygon:
          take(*g->toPolygon(), vertices);
          break;
        case wkbMultiPolygon:
          for (const OGRPolygon* polygon : *g->toMultiPolygon()) {
            take(*polygon, vertices);
          }
          break;
        default:
          break;
      }
    }
  }
  GDALClose(data);
  std::printf("%zu features, %zu vertices\n", features, vertices.size());
  return 0;
}
