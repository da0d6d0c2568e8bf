// Plats as the layers GIS software opens, written through GDAL: every format from the same
// features, so that none can say something the others do not.
//
//   parcels  polygon  file, title, area_sq_ft, acres, gap_ft, precision (feet per 10,000),
//                     ratio (N of 1:N), courses, units, foot, placed
//   courses  line     file, line, call, bearing, length_ft, kind (straight or arc), radius_ft,
//                     central (degrees), arc_ft
//   corners  point    file, number, northing, easting
//
// GeoPackage and KML hold the three layers, GeoJSON, FlatGeobuf and Shapefile one a file. Arcs are
// circular strings in a GeoPackage and chords close to them elsewhere (see parcel_outline.h).
// The field names keep within the ten characters a Shapefile's table allows.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/gis_formats.h"
#include "export/plat_figure.h"
#include "gis/gis_placement.h"

namespace veldorin {

// What every layer of the output shares.
struct GisMap {
    GisFormat format = GisFormat::GeoPackage;
    MapSurface surface = MapSurface::Local;
    std::optional<GridSystem> grid;               // for the grid
    SurveyFoot foot = SurveyFoot::International;  // the unit of local feet
    std::string description;  // where the plats were put, for the formats that keep one
};

// One plat as its features say it.
struct MapPlat {
    std::string file;  // as read
    const PlatFigure* figure = nullptr;
    PlatPlacement placement;
    std::string placed;  // where it was put, in words
};

// What writing one plat into a layer left out.
struct MapPlatWritten {
    bool parcelLeftOut = false;  // a parcel of no area, which the format cannot hold
};

// Why the plat cannot be put on the map (a point of it farther from its point of beginning than
// the poles are from each other, or a text longer than the format's field holds); nothing when
// every point and value it would write can be.
std::optional<std::string> unplaceable(const MapPlat& plat, const GisMap& map);

struct GisWriterState;

// A dataset being written, one layer after another (KML cannot take them interleaved).
struct GisWriter {
    GisWriter();
    ~GisWriter();
    GisWriter(GisWriter&&) noexcept;
    GisWriter& operator=(GisWriter&&) noexcept;
    std::unique_ptr<GisWriterState> state;
};

// Every function below throws std::runtime_error with GDAL's reason when it fails; a warning GDAL
// gives while writing (a value cut to fit, say) fails it too, since something would be lost.

// Creates the dataset at `file` (which must not exist yet).
GisWriter openGisWriter(const std::filesystem::path& file, const GisMap& map);
// Creates the layer and makes it the one written; the previous one is finished.
void startGisLayer(GisWriter& writer, GisLayer layer);
MapPlatWritten writeMapPlat(GisWriter& writer, const MapPlat& plat);
// Finishes the dataset and its files.
void closeGisWriter(GisWriter& writer);

}  // namespace veldorin
