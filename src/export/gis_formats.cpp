#include "export/gis_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace veldorin {

namespace fs = std::filesystem;

namespace {

// Each format: the ending of its files and its name for people.
struct FormatSpec {
    GisFormat format;
    const char* ending;
    const char* name;
};
constexpr std::array kFormatSpecs{
    FormatSpec{GisFormat::GeoPackage, ".gpkg", "GeoPackage"},
    FormatSpec{GisFormat::Kml, ".kml", "KML"},
    FormatSpec{GisFormat::GeoJson, ".geojson", "GeoJSON"},
    FormatSpec{GisFormat::FlatGeobuf, ".fgb", "FlatGeobuf"},
    FormatSpec{GisFormat::Shapefile, ".shp", "Shapefile"},
};

const FormatSpec& specOf(GisFormat format) {
    for (const FormatSpec& spec : kFormatSpecs)
        if (spec.format == format) return spec;
    return kFormatSpecs.front();
}

std::string lowerExtension(const fs::path& name) {
    std::string ext = name.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

std::optional<GisFormat> gisFormatOf(const fs::path& name) {
    const std::string ext = lowerExtension(name);
    for (const FormatSpec& spec : kFormatSpecs)
        if (ext == spec.ending) return spec.format;
    return std::nullopt;
}

bool holdsEveryLayer(GisFormat format) {
    return format == GisFormat::GeoPackage || format == GisFormat::Kml;
}

const char* gisFormatName(GisFormat format) {
    return specOf(format).name;
}

const char* gisEndingOf(GisFormat format) {
    return specOf(format).ending;
}

const char* gisLayerName(GisLayer layer) {
    switch (layer) {
        case GisLayer::Parcels:
            return "parcels";
        case GisLayer::Courses:
            return "courses";
        case GisLayer::Corners:
            return "corners";
    }
    return "";
}

std::optional<GisLayer> gisLayerNamed(const std::string& name) {
    for (GisLayer layer : {GisLayer::Parcels, GisLayer::Courses, GisLayer::Corners})
        if (name == gisLayerName(layer)) return layer;
    return std::nullopt;
}

std::vector<fs::path> gisFilesOf(GisFormat format, const fs::path& name) {
    std::vector<fs::path> files{name};
    if (format != GisFormat::Shapefile) return files;
    // Beside the .shp, its other parts in the same case as its ending.
    const std::string ext = name.extension().string();
    const bool upper = ext.size() > 1 && std::isupper(static_cast<unsigned char>(ext[1]));
    for (const char* part : {".shx", ".dbf", ".prj", ".cpg"}) {
        std::string e = part;
        if (upper)
            std::transform(e.begin(), e.end(), e.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        fs::path file = name;
        files.push_back(file.replace_extension(e));
    }
    return files;
}

}  // namespace veldorin
