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
#include "cli/plot_layers.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "core/number_text.h"
#include "export/dxf_drawing.h"
#include "export/page_drawing.h"
#include "export/plat_figure.h"
#include "platform/output_file.h"

namespace veldorin {

namespace {

// The drawing was written, but numbers calls its table leaves out.
constexpr int kExitIncomplete = 1;

struct PlotOptions {
    std::vector<std::string> files;
    std::string output;
    LayerPlotOptions layers;  // the options of a map for GIS software
};

std::string lowerExtension(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

int runPlot(const PlotOptions& o, std::istream& standardInput) {
    if (const auto gis = gisFormatOf(o.output)) {
        LayerPlotOptions layers = o.layers;
        layers.inputs = o.files;
        layers.output = o.output;
        return runLayerPlot(layers, *gis, standardInput);
    }
    const std::string ext = lowerExtension(o.output);
    const bool known = ext == ".svg" || ext == ".pdf" || ext == ".png" || ext == ".dxf";
    if (!known) {
        complain(o.output +
                 ": the output must end in .svg, .pdf, .png or .dxf for a drawing, or in .gpkg, "
                 ".kml, .geojson, .fgb or .shp for a map");
        return kExitBadInput;
    }
    if (o.files.size() != 1) {
        complain(o.output +
                 ": a drawing is of one plat file; a map (.gpkg, .kml, .geojson, "
                 ".fgb, .shp) takes many");
        return kExitBadInput;
    }
    const std::string& file = o.files.front();

    Plat plat;
    const PlatFileReading reading =
        readPlatFile(file, o.layers.chains ? DistanceUnit::Chains : DistanceUnit::Feet, plat);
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
        platFigure(plat, shownText(std::filesystem::path(file).filename().string()));
    Drawing drawing;
    try {
        if (ext == ".svg") drawing = svgOf(figure);
        if (ext == ".pdf") drawing = pdfOf(figure);
        if (ext == ".png") drawing = pngOf(figure);
        if (ext == ".dxf") drawing.bytes = dxfOf(figure);
    } catch (const std::runtime_error& e) {
        releaseDrawingCaches();
        complain(o.output + ": " + e.what());
        return kExitBadInput;
    }
    releaseDrawingCaches();
    if (const auto why = writeOutputFile(o.output, drawing.bytes)) {
        complain(o.output + ": cannot be written: " + *why);
        return kExitBadInput;
    }
    if (drawing.unlistedCalls > 0) {
        // The page numbers more sides than its tables have room to give the calls of.
        complain(o.output + ": the table of calls shown by number has no room for " +
                 withThousandsSeparators(std::to_string(drawing.unlistedCalls)) +
                 " of them; a PDF lists every call, on pages of their own");
        return kExitIncomplete;
    }
    return kExitDone;
}

}  // namespace

void addPlotCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    auto options = std::make_shared<PlotOptions>();
    LayerPlotOptions& layers = options->layers;
    CLI::App* plot = app.add_subcommand(
        "plot",
        "Draw a plat file as SVG, PDF, PNG or DXF, or map plats as GeoPackage, KML, GeoJSON, "
        "FlatGeobuf or Shapefile");
    plot->add_option("file", options->files,
                     "Plat files (.PLT); for a map also directories of them")
        ->required();
    plot->add_option("-o,--output", options->output,
                     "Drawing to write (.svg, .pdf, .png, .dxf) or map (.gpkg, .kml, .geojson, "
                     ".fgb, .shp)")
        ->required();
    plot->add_flag("--chains", layers.chains, "Read the distances in chains (66 feet)");
    plot->add_flag("-r,--recursive", layers.recursive,
                   "Map the plat files of the directories below a directory too");
    plot->add_option("--origin", layers.origin, "LAT,LON of the point of beginning (maps only)");
    plot->add_option("--crs", layers.crs,
                     "EPSG:N, a projected system (state plane, UTM) to map on (maps only)");
    plot->add_option("--at", layers.at,
                     "EASTING,NORTHING of the point of beginning on the --crs grid");
    plot->add_option("--places", layers.places,
                     "CSV of where each plat lies: file, easting and northing or latitude and "
                     "longitude, rotation");
    plot->add_option("--rotate", layers.rotate,
                     "Degrees the plat's north lies clockwise of true or grid north (maps only)")
        ->check(anyReal("degrees"));
    plot->add_option("--foot", layers.foot,
                     "us or international: the plat's foot (international, or the grid's own)")
        ->check(CLI::IsMember({"us", "international"}));
    plot->add_option("--layer", layers.layer,
                     "parcels (the default), courses or corners: the one layer to write")
        ->check(CLI::IsMember({"parcels", "courses", "corners"}));
    plot->callback([options, &status, &streams] { status = runPlot(*options, streams.in); });
}

}  // namespace veldorin
