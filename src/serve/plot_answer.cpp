// POST /api/plot?format=...: a plat as a line of `veldorin batch` drawn or mapped as `veldorin
// plot` draws or maps a plat file, the placement on the map given in the same object with the
// names of plot's options.
#include <cctype>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "cli/batch_plat.h"
#include "cli/plot_layers.h"
#include "export/dxf_drawing.h"
#include "export/page_drawing.h"
#include "export/plat_figure.h"
#include "serve/api_answer.h"

namespace veldorin {

namespace {

struct Format {
    const char* name;
    const char* mediaType;
    bool map;  // for GIS software, through GDAL
};

constexpr Format kFormats[] = {
    {"svg", "image/svg+xml", false},
    {"pdf", "application/pdf", false},
    {"png", "image/png", false},
    {"dxf", "image/vnd.dxf", false},
    {"geojson", "application/geo+json", true},
    {"gpkg", "application/geopackage+sqlite3", true},
    {"kml", "application/vnd.google-earth.kml+xml", true},
};

const char* kFormatWords = "\"format\" must be svg, pdf, png, dxf, geojson, gpkg or kml";

// Drawings share what cairo and fontconfig keep for the process, and maps GDAL's drivers and
// its error handlers: one is made at a time.
std::mutex making;

// The placement's fields, named as plot's options are: "origin": "LAT,LON", "crs": "EPSG:N",
// "at": "EASTING,NORTHING", "rotate": degrees, "foot": "us" or "international", "layer".
std::optional<std::string> placementOf(const Json& in, LayerPlotOptions& o) {
    for (const auto& [field, target] : {std::pair<const char*, std::string*>{"origin", &o.origin},
                                        {"crs", &o.crs},
                                        {"at", &o.at},
                                        {"foot", &o.foot},
                                        {"layer", &o.layer}}) {
        if (!in.contains(field)) continue;
        if (!in[field].is_string()) return "\"" + std::string(field) + "\" must be a string";
        *target = in[field].get<std::string>();
    }
    if (!o.foot.empty() && o.foot != "us" && o.foot != "international")
        return "\"foot\" must be \"us\" or \"international\"";
    if (in.contains("rotate")) {
        if (!in["rotate"].is_number() || !std::isfinite(in["rotate"].get<double>()))
            return "\"rotate\" must be a number of degrees";
        o.rotate = in["rotate"].get<double>();
    }
    return std::nullopt;
}

// plot's words name its options; here they are fields of the body.
std::string asFields(std::string words) {
    for (const char* name : {"origin", "crs", "at", "rotate", "foot", "layer", "places"}) {
        const std::string option = std::string("--") + name;
        const std::string field = std::string("\"") + name + "\"";
        for (auto at = words.find(option); at != std::string::npos;
             at = words.find(option, at + field.size())) {
            const std::size_t end = at + option.size();
            // Whole words only: --at is no part of --attach.
            if (end < words.size() && std::isalpha(static_cast<unsigned char>(words[end])))
                continue;
            words.replace(at, option.size(), field);
        }
    }
    return words;
}

}  // namespace

ApiAnswer answerPlot(const std::string& body, const Query& query) {
    if (const auto name = unknownParameter(query, {"format", "name"}))
        return refusal(kHttpBadRequest,
                       "no query parameter \"" + *name + "\"; /api/plot takes format and name");
    const auto given = query.find("format");
    if (given == query.end()) return refusal(kHttpBadRequest, kFormatWords);
    const Format* format = nullptr;
    for (const Format& f : kFormats)
        if (given->second == f.name) format = &f;
    if (!format) return refusal(kHttpBadRequest, kFormatWords);
    std::string name;
    if (const auto why = platName(query, name)) return refusal(kHttpBadRequest, *why);

    Plat plat;
    BatchRequest request;
    if (const auto why = readBatchPlat(body, plat, request)) return refusal(kHttpBadRequest, *why);
    const std::string ext = format->name;
    ApiAnswer a;
    a.mediaType = format->mediaType;
    a.fileName = name + "." + ext;
    if (format->map) {
        LayerPlotOptions options;
        options.chains = plat.distanceUnit == DistanceUnit::Chains;
        options.output = a.fileName;
        // The line has been read as JSON, its nesting bounded, above.
        if (const auto why = placementOf(Json::parse(body), options))
            return refusal(kHttpBadRequest, *why);
        MapBytes map;
        {
            const std::lock_guard<std::mutex> one(making);
            map = mapBytesOf(options, *gisFormatOf(a.fileName), plat, name + ".PLT");
        }
        if (map.refusal) return refusal(kHttpBadRequest, asFields(*map.refusal));
        a.body = std::move(map.bytes);
        return a;
    }
    try {
        const std::lock_guard<std::mutex> one(making);
        const PlatFigure figure = platFigure(plat, name + ".PLT");
        if (ext == "svg") a.body = svgOf(figure).bytes;
        if (ext == "pdf") a.body = pdfOf(figure).bytes;
        if (ext == "png") a.body = pngOf(figure).bytes;
        if (ext == "dxf") a.body = dxfOf(figure);
        // Nothing kept for the process between requests.
        releaseDrawingCaches();
    } catch (const std::runtime_error& e) {
        releaseDrawingCaches();
        return refusal(kHttpBadRequest, e.what());
    }
    return a;
}

}  // namespace veldorin
