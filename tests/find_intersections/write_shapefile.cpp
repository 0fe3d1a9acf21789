// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Writes, with GDAL's own writer, the shapefile roads.shp into the folder
// given: three roads, two of which cross at (5, 5) and a third that starts
// where the second ends.
//
//   write_shapefile FOLDER

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <array>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_shapefile FOLDER\n");
    return 2;
  }
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
  GDALDataset* folder =
      driver == nullptr ? nullptr : driver->Create(argv[1], 0, 0, 0, GDT_Unknown, nullptr);
  if (folder == nullptr) {
    std::fprintf(stderr, "write_shapefile: cannot create %s\n", argv[1]);
    return 1;
  }
  OGRLayer* roads = folder->CreateLayer("roads", nullptr, wkbLineString, nullptr);
  OGRFieldDefn name("name", OFTString);
  if (roads == nullptr || roads->CreateField(&name) != OGRERR_NONE) {
    std::fprintf(stderr, "write_shapefile: cannot create the layer\n");
    return 1;
  }
  struct Road {
    const char* name;
    double x1;
    double y1;
    double x2;
    double y2;
  };
  const std::array<Road, 3> written = {
      {{"north", 0, 0, 10, 10}, {"east", 0, 10, 10, 0}, {"on", 10, 0, 20, 0}}};
  for (const Road& r : written) {
    OGRFeature feature(roads->GetLayerDefn());
    feature.SetField("name", r.name);
    OGRLineString line;
    line.addPoint(r.x1, r.y1);
    line.addPoint(r.x2, r.y2);
    feature.SetGeometry(&line);
    if (roads->CreateFeature(&feature) != OGRERR_NONE) {
      std::fprintf(stderr, "write_shapefile: cannot write a feature\n");
      return 1;
    }
  }
  GDALClose(folder);
  return 0;
}
