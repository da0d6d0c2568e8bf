// The formats and layers GIS software opens, by name: what the command line and the page tell
// apart without writing anything, so that they need none of the libraries that write them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veldorin {

enum class GisFormat { GeoPackage, Kml, GeoJson, FlatGeobuf, Shapefile };
enum class GisLayer { Parcels, Courses, Corners };

// By the name's ending, in any case: .gpkg, .kml, .geojson, .fgb, .shp.
std::optional<GisFormat> gisFormatOf(const std::filesystem::path& name);
bool holdsEveryLayer(GisFormat format);
// "GeoPackage", "KML", ...
const char* gisFormatName(GisFormat format);
// ".gpkg", ".kml", ...: the ending gisFormatOf reads.
const char* gisEndingOf(GisFormat format);
// "parcels", "courses", "corners".
const char* gisLayerName(GisLayer layer);
std::optional<GisLayer> gisLayerNamed(const std::string& name);

// The files a dataset of that name is made of: the name itself, and for a Shapefile the index,
// table, coordinate system and encoding beside it.
std::vector<std::filesystem::path> gisFilesOf(GisFormat format, const std::filesystem::path& name);

}  // namespace veldorin
