// veldorin plot into the layers GIS software opens: many plats into one GeoPackage, KML,
// GeoJSON, FlatGeobuf or Shapefile, each put in local feet, on the earth or on a grid.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/course_list.h"
#include "export/gis_formats.h"

namespace veldorin {

struct LayerPlotOptions {
    std::vector<std::string> inputs;  // plat files and directories
    bool recursive = false;
    std::string output;
    bool chains = false;
    std::string origin;  // "LAT,LON"
    double rotate = 0;
    std::string foot;  // "us", "international", or empty for the default
    std::string crs;   // "EPSG:N"
    std::string at;    // "EASTING,NORTHING"
    std::string places;
    std::string layer;  // one layer only
};

// The exit status: 0 when every plat was written whole, 1 when one was written without its
// parcel (a format that keeps no feature without a shape), 2 when a plat was left out or
// nothing could be written (among that, when the part of the program that writes these formats
// cannot be loaded: see gis_module.h).
int runLayerPlot(const LayerPlotOptions& options, GisFormat format, std::istream& standardInput);

// One plat, already read, mapped as runLayerPlot maps a plat file, with its layers and placement
// as the options say (inputs, recursive and places unused), into memory: the bytes of the file
// plot would write for it. Nothing is written to the file system. When the part of the program
// that writes these formats cannot be loaded, the refusal says why.
struct MapBytes {
    std::optional<std::string> refusal;  // why the options or the plat make no map
    std::string bytes;
    bool parcelLeftOut = false;  // a plat of no area, in a format that keeps no shapeless feature
};
MapBytes mapBytesOf(const LayerPlotOptions& options, GisFormat format, const Plat& plat,
                    const std::string& name);

}  // namespace veldorin
