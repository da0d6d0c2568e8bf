// veldorin plot: the figure of a plat as a drawing or a map for other software.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/number_options.h"
#include "cli/plat_input.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "export/dxf_drawing.h"
#include "export/geojson_map.h"
#include "export/page_drawing.h"
#include "export/plat_figure.h"
#include "platform/output_file.h"

namespace veldorin {

namespace {

struct PlotOptions {
    std::string file;
    std::string output;
    bool chains = false;
    std::string origin;  // "LAT,LON"
    double rotate = 0;
    std::string foot = "international";
};

std::string lowerExtension(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::optional<MapPlacement> placementOf(const PlotOptions& o) {
    MapPlacement m;
    const auto comma = o.origin.find(',');
    if (comma == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::string lat = o.origin.substr(0, comma);
        const std::string lon = o.origin.substr(comma + 1);
        m.latitude = std::stod(lat, &used);
        if (used != lat.size()) return std::nullopt;
        m.longitude = std::stod(lon, &used);
        if (used != lon.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!(std::fabs(m.latitude) <= 90) || !(std::fabs(m.longitude) <= 180)) return std::nullopt;
    m.rotateDegrees = o.rotate;
    m.foot = o.foot == "us" ? SurveyFoot::UsSurvey : SurveyFoot::International;
    return m;
}

int runPlot(const PlotOptions& o) {
    const std::string ext = lowerExtension(o.output);
    const bool known =
        ext == ".svg" || ext == ".pdf" || ext == ".png" || ext == ".dxf" || ext == ".geojson";
    if (!known) {
        complain(o.output + ": the output must end in .svg, .pdf, .png, .dxf or .geojson");
        return kExitBadInput;
    }
    std::optional<MapPlacement> placement;
    if (ext == ".geojson") {
        if (o.origin.empty()) {
            complain(o.output +
                     ": a GeoJSON map needs --origin LAT,LON, the point of beginning on the map");
            return kExitBadInput;
        }
        placement = placementOf(o);
        if (!placement) {
            complain("--origin " + o.origin +
                     ": not a latitude from -90 to 90 and a longitude from -180 to 180, in "
                     "degrees, such as 40.7128,-74.0060");
            return kExitBadInput;
        }
    }

    Plat plat;
    const PlatFileReading reading =
        readPlatFile(o.file, o.chains ? DistanceUnit::Chains : DistanceUnit::Feet, plat);
    if (!reading.problems.empty()) {
        for (const InputProblem& p : reading.problems)
            complain(problemText(p));
        return kExitBadInput;
    }
    // The drawing's notes give the area.
    for (const InputProblem& w : reading.warnings)
        complain(problemText(w));
    // The name heads the drawing: cairo, XML and JSON all want it UTF-8, without controls.
    const PlatFigure figure =
        platFigure(plat, shownText(std::filesystem::path(o.file).filename().string()));
    std::string bytes;
    try {
        if (ext == ".svg") bytes = svgOf(figure);
        if (ext == ".pdf") bytes = pdfOf(figure);
        if (ext == ".png") bytes = pngOf(figure);
        if (ext == ".dxf") bytes = dxfOf(figure);
        if (ext == ".geojson") bytes = geojsonOf(figure, *placement);
    } catch (const std::runtime_error& e) {
        releaseDrawingCaches();
        complain(o.output + ": " + e.what());
        return kExitBadInput;
    }
    releaseDrawingCaches();
    if (const auto why = writeOutputFile(o.output, bytes)) {
        complain(o.output + ": cannot be written: " + *why);
        return kExitBadInput;
    }
    return kExitDone;
}

}  // namespace

void addPlotCommand(CLI::App& app, const CommandStreams& /*streams*/, int& status) {
    auto options = std::make_shared<PlotOptions>();
    CLI::App* plot = app.add_subcommand(
        "plot", "Draw a plat file as SVG, PDF, PNG or DXF, or map it as GeoJSON");
    plot->add_option("file", options->file, "Plat file (.PLT)")->required();
    plot->add_option("-o,--output", options->output,
                     "Drawing to write: .svg, .pdf, .png, .dxf or .geojson")
        ->required();
    plot->add_flag("--chains", options->chains, "Read the distances in chains (66 feet)");
    plot->add_option("--origin", options->origin,
                     "LAT,LON of the point of beginning (GeoJSON only)");
    plot->add_option("--rotate", options->rotate,
                     "Degrees the plat's north lies clockwise of true north (GeoJSON only)")
        ->check(anyReal("degrees"));
    plot->add_option("--foot", options->foot, "us or international (default)")
        ->check(CLI::IsMember({"us", "international"}));
    plot->callback([options, &status] { status = runPlot(*options); });
}

}  // namespace veldorin
