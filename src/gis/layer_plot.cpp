/*
 * Writes maps of plats through GDAL, either to files or to bytes in memory. Both ways start with
 * planOf, which settles layers, surface, foot and placement in a Plan; placeOf then positions each
 * plat and writeMapPlat adds it to the layer that is open. plotLayers lets GDAL write into a
 * scratch directory and copies the result to its destinations once the writer is closed. It reads
 * the plat files again for each layer and compares fingerprints, whereas layerBytesOf works from
 * one plat already in hand and returns its errors as a refusal.
 */
#include "gis/layer_plot.h"

#include <cpl_vsi.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "cli/plat_input.h"
#include "cli/plat_paths.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "export/plat_figure.h"
#include "gis/gis_layers.h"
#include "gis/places_file.h"
#include "platform/output_file.h"

namespace veldorin {

namespace fs = std::filesystem;

namespace {

// Joined to the running status with std::max, so it never lowers a higher status set by an earlier
// plat.
constexpr int kExitSomethingLeftOut = 1;

// A number as it would be typed: the shortest text that reads back as it.
std::string numberText(double value) {
    // Tiny values make the longest fixed text: 2.2250738585072014e-308 takes 2 + 307 + 17 = 326
    // characters, and a sign makes 327. The error code of to_chars is not looked at, so the buffer
    // has to hold every case.
    char text[400];
    // Below 1e16 the text has no exponent, so 0.1 stays 0.1; 1e16 itself becomes 1e+16.
    const auto format =
        std::fabs(value) < 1e16 ? std::chars_format::fixed : std::chars_format::scientific;
    const auto end = std::to_chars(text, text + sizeof text, value, format).ptr;
    return std::string(text, end);
}

// "A,B": two finite numbers.
std::optional<std::pair<double, double>> numberPair(const std::string& text) {
    // The split is at the first comma, so in 1,2,3 the second part is 2,3 and fails because
    // parsing stops before its end.
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto number = [](const std::string& part) -> std::optional<double> {
        double value = 0;
        const char* end = part.data() + part.size();
        const auto [at, error] = std::from_chars(part.data(), end, value);
        // from_chars skips no blanks, so a space after the comma is refused. It does read inf and
        // nan, which is why isfinite is asked as well.
        if (part.empty() || error != std::errc() || at != end || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    const auto a = number(text.substr(0, comma));
    const auto b = number(text.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// "EPSG:N", the prefix in any case.
std::optional<int> epsgCode(const std::string& text) {
    std::string prefix = text.substr(0, 5);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (prefix != "EPSG:") return std::nullopt;
    int code = 0;
    // The prefix matched, so the text has at least five characters and this pointer stays within
    // it or at its end.
    const char* begin = text.data() + 5;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(begin, end, code);
    // Refuses EPSG: with no digits, a number too large for int, trailing text as in EPSG:2263x,
    // and zero or negative codes.
    if (begin == end || error != std::errc() || at != end || code <= 0) return std::nullopt;
    return code;
}

// A digest of what a plat holds, to tell that a file read again for the next layer is the one
// the first layer was made from.
std::uint64_t fingerprintOf(const Plat& plat) {
    // Each byte is mixed in by an exclusive or and a multiplication, so the order of the bytes
    // counts; the unsigned product wraps modulo 2^64 by definition.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
        for (const unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ull;
    };
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        add(node->text);
        // The separator keeps the courses AB, C from hashing the same bytes as A, BC.
        add("\n");
    }
    // numberText gives text that reads back as the same value, so even a change in the last bit of
    // the area alters the bytes hashed.
    add(numberText(plat.arcAreaTotal));
    add(plat.angleMode == AngleMode::Seconds ? "s" : "m");
    return hash;
}

// A directory of our own for GDAL's files while they are written; gone with everything in it
// at the end.
class ScratchDirectory {
  public:
    // Leaves path_ empty when no directory could be made; plotLayers tests for that before it
    // opens anything.
    ScratchDirectory() {
        std::error_code error;
        std::string name = (fs::temp_directory_path(error) / "veldorin-XXXXXX").string();
        if (error) name = "/tmp/veldorin-XXXXXX";
        // mkdtemp replaces the six X's in name itself, so the string must be writable and is
        // copied to path_ only afterwards.
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~ScratchDirectory() {
        std::error_code error;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    // A copy would remove the same directory a second time, perhaps while the other object still
    // needs it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Filled by planOf and only read after that. When map.surface is Grid, map.grid is set;
// placementWords and placeOf dereference it on the strength of that.
struct Plan {
    GisMap map;
    std::vector<GisLayer> layers;
    PlatPlacement placement;  // of every plat, unless the table of places puts it
    std::optional<PlacesTable> places;
    // The rotation for a row of the table of places that gives none of its own.
    double rotate = 0;
    // The latitude and longitude the placement's grid coordinates were reckoned from, if so.
    std::optional<std::pair<double, double>> originLatLon;
};

// The table of places as the words about the map name it.
std::string tableName(const PlacesTable& table) {
    // Only the file name goes into the words of the map, without its directories; placeOf's
    // complaints name the table in full.
    return table.name == "-" ? "standard input" : fs::path(table.name).filename().string();
}

const char* northOf(MapSurface surface) {
    switch (surface) {
        case MapSurface::Local:
            return "the map's north";
        case MapSurface::Earth:
            return "true north";
        case MapSurface::Grid:
            return "grid north";
    }
    return "";
}

// A grid coordinate reckoned from a latitude and longitude, to the thousandth of its unit.
std::string gridText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Where a placement puts a plat's point of beginning, in words; latLon is the latitude and
// longitude a grid placement was reckoned from, if it was.
std::string placementWords(const Plan& plan, const PlatPlacement& p,
                           const std::optional<std::pair<double, double>>& latLon) {
    std::string words;
    switch (p.surface) {
        case MapSurface::Local:
            words = "at " + numberText(p.easting) + "," + numberText(p.northing) +
                    " in local feet, not on the earth";
            break;
        case MapSurface::Earth:
            words = "at latitude " + numberText(p.map.latitude) + ", longitude " +
                    numberText(p.map.longitude) + " (WGS 84)";
            break;
        case MapSurface::Grid: {
            const std::string system =
                "EPSG:" + std::to_string(plan.map.grid->epsg) + " (" + plan.map.grid->name + ")";
            // Coordinates that were typed are repeated digit for digit by numberText, while those
            // reckoned by the projection are shown to three decimals.
            if (latLon)
                words = "at latitude " + numberText(latLon->first) + ", longitude " +
                        numberText(latLon->second) + " (WGS 84), easting " + gridText(p.easting) +
                        ", northing " + gridText(p.northing) + " of " + system;
            else
                words = "at easting " + numberText(p.easting) + ", northing " +
                        numberText(p.northing) + " of " + system;
            break;
        }
    }
    if (p.map.rotateDegrees != 0)
        words += ", its north " + numberText(p.map.rotateDegrees) + " degrees clockwise of " +
                 northOf(p.surface);
    return words;
}

std::string footWords(const Plan& plan) {
    std::string words =
        plan.map.foot == SurveyFoot::UsSurvey ? "US survey feet" : "international feet";
    // Says in words what preparePlatPlacement does: it converts the unit but applies no scale
    // factor of the projection.
    if (plan.map.surface == MapSurface::Grid) words += ", laid on the grid unscaled";
    return words;
}

// Reads the options into a plan, or says what is wrong with them.
std::optional<std::string> planOf(const LayerPlotOptions& o, GisFormat format,
                                  std::istream& standardInput, Plan& plan) {
    // The order below matters: the grid and the table of places decide the surface, the grid
    // supplies a default foot, and the placement copies both. An empty result means success; after
    // a message the plan may be only partly filled.
    plan.map.format = format;
    plan.rotate = o.rotate;
    const char* formatName = gisFormatName(format);
    if (!o.layer.empty()) {
        const auto layer = gisLayerNamed(o.layer);
        if (!layer) return "--layer " + o.layer + ": not parcels, courses or corners";
        plan.layers = {*layer};
    } else if (holdsEveryLayer(format)) {
        plan.layers = {GisLayer::Parcels, GisLayer::Courses, GisLayer::Corners};
    } else {
        // A format that cannot hold every layer gets the parcels unless --layer names another.
        plan.layers = {GisLayer::Parcels};
    }

    std::optional<std::pair<double, double>> origin, at;
    if (!o.origin.empty()) {
        origin = numberPair(o.origin);
        // The limits themselves are allowed, so a pole or the 180th meridian can be an origin.
        if (!origin || !(std::fabs(origin->first) <= 90) || !(std::fabs(origin->second) <= 180))
            return "--origin " + o.origin +
                   ": not a latitude from -90 to 90 and a longitude from -180 to 180, in "
                   "degrees, such as 40.7128,-74.0060";
    }
    if (!o.at.empty()) {
        at = numberPair(o.at);
        if (!at)
            return "--at " + o.at + ": not an easting and a northing, such as 988120.5,201334.25";
        // From here on a given at implies a grid, which the choice of surface below relies on.
        if (o.crs.empty())
            return "--at " + o.at + ": eastings and northings of which system? Give --crs EPSG:N";
    }
    if (origin && at) return "--origin and --at both place the point of beginning: give one";
    if (!o.crs.empty()) {
        const auto code = epsgCode(o.crs);
        if (!code) return "--crs " + o.crs + ": not EPSG:N, such as EPSG:2263 or EPSG:32618";
        try {
            plan.map.grid = gridSystem(*code);
        } catch (const std::runtime_error& e) {
            return "--crs " + o.crs + ": " + e.what();
        }
        // With --crs the surface is the grid even when --origin is given; the origin is then only
        // converted to grid coordinates.
        plan.map.surface = MapSurface::Grid;
    }
    if (!o.places.empty()) {
        PlacesReading reading = readPlaces(o.places, standardInput);
        if (reading.problem) return reading.problem;
        plan.places = std::move(reading.table);
        // With a grid the two can stand together, because the origin is converted to eastings and
        // northings. Without one, the table would be in local feet and the origin on the earth,
        // and one map has one surface.
        if (!plan.places->latitudeLongitude && !plan.map.grid && origin)
            return o.places +
                   ": its eastings and northings are not latitudes and longitudes as --origin "
                   "is: give --crs EPSG:N for a grid, or leave --origin out for local feet";
    }
    // Without a grid, latitudes and longitudes from either source put the map on the earth. With
    // neither, the surface stays as it was in the new plan, and the checks below treat that as
    // Local.
    if (!plan.map.grid && (origin || (plan.places && plan.places->latitudeLongitude)))
        plan.map.surface = MapSurface::Earth;

    // The plat's foot: as asked; else the grid's own when it is in feet.
    plan.map.foot = SurveyFoot::International;
    // The later assignment wins: a grid in US survey feet changes the default to that foot, and
    // --foot international changes it back. A grid in metres has no foot and leaves the default.
    if (plan.map.grid && plan.map.grid->foot) plan.map.foot = *plan.map.grid->foot;
    if (o.foot == "us") plan.map.foot = SurveyFoot::UsSurvey;
    if (o.foot == "international") plan.map.foot = SurveyFoot::International;

    // These formats need a tie to the earth. A grid passes the test because its coordinate system
    // gives one; local feet do not.
    const bool lonLatOnly = format == GisFormat::Kml || format == GisFormat::GeoJson;
    if (lonLatOnly && plan.map.surface == MapSurface::Local)
        return o.output + ": a " + formatName +
               " map needs --origin LAT,LON, the point of beginning on the map, or --crs EPSG:N "
               "with --at EASTING,NORTHING";
    // A local map may fall back on 0,0, but on a grid that default would put the plat at a
    // meaningless spot, so one of the three is demanded.
    if (plan.map.surface == MapSurface::Grid && !at && !origin && !plan.places)
        return "--crs " + o.crs +
               ": where on the grid? Give --at EASTING,NORTHING (or --origin LAT,LON, or "
               "--places)";

    // This is also the starting point for placeOf, which copies it and overwrites what a row of
    // the table gives.
    PlatPlacement& p = plan.placement;
    p.surface = plan.map.surface;
    p.map.rotateDegrees = o.rotate;
    p.map.foot = plan.map.foot;
    try {
        if (origin && plan.map.surface == MapSurface::Earth) {
            p.map.latitude = origin->first;
            p.map.longitude = origin->second;
        } else if (origin) {
            // Kept so that the description can name the latitude and longitude next to the
            // eastings and northings worked out from them.
            plan.originLatLon = origin;
            const GridPoint g = gridPointOf(*plan.map.grid, origin->first, origin->second);
            p.easting = g.easting;
            p.northing = g.northing;
        } else if (at) {
            p.easting = at->first;
            p.northing = at->second;
        }
    } catch (const std::runtime_error& e) {
        // gridPointOf is the one call above that throws this, and it is reached only with an
        // origin, so the message can name --origin.
        return "--origin " + o.origin + ": " + e.what();
    }

    if (plan.places)
        plan.map.description = "Each plat's point of beginning where " + tableName(*plan.places) +
                               " puts it (its placed field says where), in " + footWords(plan) +
                               ".";
    else
        plan.map.description = "Every plat's point of beginning " +
                               placementWords(plan, plan.placement, plan.originLatLon) + ", in " +
                               footWords(plan) + ".";
    plan.map.description = shownText(plan.map.description);
    return std::nullopt;
}

// Where the table of places puts a plat, or why it does not.
std::optional<std::string> placeOf(const Plan& plan, const PlatPath& plat, PlatPlacement& out,
                                   std::string& words) {
    // Surface, foot and default rotation come from the plan for every plat; only position and
    // rotation can differ by row.
    out = plan.placement;
    if (!plan.places) {
        words = placementWords(plan, out, plan.originLatLon);
        return std::nullopt;
    }
    const PlacesTable& table = *plan.places;
    // The plat's key is tried first and its path second, so when the table holds both, the row
    // under the key wins.
    auto found = table.places.find(plat.key);
    if (found == table.places.end()) found = table.places.find(plat.path.string());
    if (found == table.places.end())
        return "not in " + (table.name == "-" ? std::string("standard input") : table.name) +
               ": left out of the map";
    const Place& place = found->second;
    out.map.rotateDegrees = place.rotation.value_or(plan.rotate);
    if (table.latitudeLongitude && plan.map.surface == MapSurface::Earth) {
        out.map.latitude = place.first;
        out.map.longitude = place.second;
    } else if (table.latitudeLongitude) {
        // The surface here is Grid, since planOf makes a map with such a table and no grid an
        // Earth one; plan.map.grid is therefore set.
        try {
            const GridPoint g = gridPointOf(*plan.map.grid, place.first, place.second);
            out.easting = g.easting;
            out.northing = g.northing;
        } catch (const std::runtime_error& e) {
            return table.name + ", row " + std::to_string(place.row) + ": " + e.what();
        }
    } else {
        // Units of the grid if there is one, otherwise local feet. An Earth map does not get here,
        // because planOf refuses --origin with such a table unless a grid is given.
        out.easting = place.first;
        out.northing = place.second;
    }
    std::optional<std::pair<double, double>> latLon;
    // Set for an Earth map too, though placementWords looks at it only for a grid.
    if (table.latitudeLongitude) latLon = std::pair{place.first, place.second};
    words = placementWords(plan, out, latLon) + " (" + tableName(table) + ", row " +
            std::to_string(place.row) + ")";
    return std::nullopt;
}

// The destinations of the dataset's files, opened at once so that a name that cannot be written
// is said before any plat is read.
struct Destinations {
    // made[i] is copied to files[i], so the two lists must grow together. Entry 0 is the file the
    // writer is opened on.
    std::vector<fs::path> made;  // by GDAL, in the scratch directory
    std::vector<std::unique_ptr<OutputFile>> files;
};

std::optional<std::string> openDestinations(const fs::path& output, GisFormat format,
                                            const fs::path& scratch, Destinations& out) {
    std::string ending = output.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The scratch file takes the ending in lower case, so an output of PLOT.SHP is written as
    // map.shp and still copied to the name that was asked for.
    const fs::path made = scratch / ("map" + ending);
    const std::vector<fs::path> targets = gisFilesOf(format, output);
    // Both lists come from gisFilesOf with the same format, so part i of the scratch dataset
    // belongs to target i.
    const std::vector<fs::path> parts = gisFilesOf(format, made);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (format == GisFormat::Shapefile) {
            std::error_code error;
            // status follows symbolic links, so a link to a regular file is accepted while a
            // device or a directory is refused. A target that does not exist yet passes.
            const fs::file_status status = fs::status(targets[i], error);
            if (fs::exists(status) && !fs::is_regular_file(status))
                return targets[i].string() +
                       ": cannot be written: a Shapefile is files beside each other, and this "
                       "is not a file";
        }
        out.made.push_back(parts[i]);
        out.files.push_back(std::make_unique<OutputFile>(targets[i]));
        if (const auto& why = out.files.back()->failure())
            return targets[i].string() + ": cannot be written: " + *why;
    }
    return std::nullopt;
}

// GDAL's files copied to their destinations and put in place; a part the format did not make
// this time (a Shapefile's coordinate system) does not stay behind from an earlier map.
std::optional<std::string> commitDestinations(Destinations& d) {
    std::vector<char> buffer(1 << 20);
    for (std::size_t i = 0; i < d.files.size(); ++i) {
        OutputFile& file = *d.files[i];
        std::error_code error;
        if (!fs::exists(d.made[i], error)) {
            // The first file is the dataset itself and must be there; later ones may be absent and
            // are dealt with in the second loop.
            if (i == 0) return file.target().string() + ": GDAL wrote nothing";
            continue;
        }
        std::ifstream in(d.made[i], std::ios::binary);
        // The last read usually comes up short and sets the end and fail bits, yet gcount still
        // tells how many bytes arrived. With the 1 MiB buffer, a file of 2.5 MiB takes three
        // reads, the third giving 0.5 MiB.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto n = static_cast<std::size_t>(in.gcount());
            if (n > 0 && !file.write(std::string_view(buffer.data(), n))) break;
        }
        // bad rather than fail is asked, because reaching the end of the file sets the fail bit as
        // well.
        if (in.bad()) return d.made[i].string() + ": cannot be read back";
        if (!file.commit())
            return file.target().string() + ": cannot be written: " + file.failure().value_or("");
    }
    // Runs only after every part that was made has been committed, so a failed copy above returns
    // before any old part is removed.
    for (std::size_t i = 0; i < d.files.size(); ++i) {
        std::error_code error;
        if (fs::exists(d.made[i], error)) continue;
        const fs::path& stale = d.files[i]->target();
        // symlink_status looks at the name itself, so a symbolic link is left alone and only a
        // regular file is removed. A failed removal is not reported.
        if (fs::is_regular_file(fs::symlink_status(stale, error))) fs::remove(stale, error);
    }
    return std::nullopt;
}

}  // namespace

// Trouble with a single plat raises the status and the map goes on without it; trouble with the
// options or the dataset ends the run at once.
int plotLayers(const LayerPlotOptions& o, GisFormat format, std::istream& standardInput) {
    Plan plan;
    if (const auto why = planOf(o, format, standardInput, plan)) {
        complain(*why);
        return kExitBadInput;
    }
    const PlatPaths paths = platPathsOf(o.inputs, o.recursive);
    int status = kExitDone;
    for (const InputProblem& p : paths.problems) {
        complain(problemText(p));
        status = kExitBadInput;
    }
    if (paths.plats.empty()) {
        complain("no plat file to map (files ending in .PLT)");
        return kExitBadInput;
    }

    // Declared before destinations and the writer so that it is destroyed after them, and the
    // directory outlives everything that uses its files.
    ScratchDirectory scratch;
    if (scratch.path().empty()) {
        complain(o.output +
                 ": no room for the files being written: " + std::string(std::strerror(errno)));
        return kExitBadInput;
    }
    Destinations destinations;
    if (const auto why = openDestinations(o.output, format, scratch.path(), destinations)) {
        complain(*why);
        return kExitBadInput;
    }

    const DistanceUnit unit = o.chains ? DistanceUnit::Chains : DistanceUnit::Feet;
    // Decided during the first layer and obeyed by the later ones, so each layer holds the same
    // plats. Both lists go by index into paths.plats.
    std::vector<bool> leftOut(paths.plats.size(), false);
    std::vector<std::uint64_t> fingerprints(paths.plats.size(), 0);
    std::size_t written = 0;
    EntryFinder directories;
    try {
        GisWriter writer = openGisWriter(destinations.made.front(), plan.map);
        bool firstLayer = true;
        // Layers are the outer loop, so one is finished before the next starts. Each plat is read
        // anew for each layer and only one is held at a time; three layers of 100 plats can mean
        // 300 reads.
        for (const GisLayer layer : plan.layers) {
            startGisLayer(writer, layer);
            for (std::size_t i = 0; i < paths.plats.size(); ++i) {
                if (leftOut[i]) continue;
                const PlatPath& path = paths.plats[i];
                Plat plat;
                const PlatFileReading reading = readPlatFile(path.path, unit, plat, &directories);
                if (!firstLayer) {
                    // Every layer from the same plat: a file changed since the first is not.
                    if (!reading.problems.empty() || fingerprintOf(plat) != fingerprints[i])
                        throw std::runtime_error(path.path.string() +
                                                 ": changed while the map was being written");
                } else {
                    for (const InputProblem& p : reading.problems)
                        complain(problemText(p));
                    // Problems and warnings are told in the first pass only, or a format with
                    // three layers would repeat each warning three times.
                    for (const InputProblem& w : reading.warnings)
                        complain(problemText(w));
                    if (!reading.problems.empty()) {
                        leftOut[i] = true;
                        status = kExitBadInput;
                        continue;
                    }
                    fingerprints[i] = fingerprintOf(plat);
                }
                // mapped keeps a pointer to figure, which must therefore live until writeMapPlat
                // has returned.
                const PlatFigure figure =
                    platFigure(plat, shownText(path.path.filename().string()));
                MapPlat mapped{shownText(path.path.string()), &figure, {}, {}};
                std::optional<std::string> why =
                    placeOf(plan, path, mapped.placement, mapped.placed);
                // Asked once per plat: a refusal leaves it out of the later layers too, and the
                // fingerprint vouches for its contents there.
                if (!why && firstLayer) why = unplaceable(mapped, plan.map);
                if (why) {
                    // By now the plat is in an earlier layer, so leaving it out would make the
                    // layers disagree; the whole map is given up instead.
                    if (!firstLayer) throw std::runtime_error(path.path.string() + ": " + *why);
                    complain(path.path.string() + ": " + *why);
                    leftOut[i] = true;
                    status = kExitBadInput;
                    continue;
                }
                if (writeMapPlat(writer, mapped).parcelLeftOut) {
                    complain(path.path.string() +
                             ": encloses no area: its parcel is left out, as a " +
                             gisFormatName(format) + " file holds no feature without a shape");
                    status = std::max(status, kExitSomethingLeftOut);
                }
                // Counts plats, not features or layers: five plats in three layers give 5.
                if (firstLayer) ++written;
            }
            firstLayer = false;
        }
        // Closed before commitDestinations copies anything, since GDAL may hold back data until
        // then, and inside the try so that an error on closing is reported as well.
        closeGisWriter(writer);
    } catch (const std::runtime_error& e) {
        complain(o.output + ": " + e.what());
        return kExitBadInput;
    }
    // Returns before the commit, so a map with no plats in it is not put in place.
    if (written == 0) {
        complain(o.output + ": not written: no plat could be mapped");
        return kExitBadInput;
    }
    if (const auto why = commitDestinations(destinations)) {
        complain(*why);
        return kExitBadInput;
    }
    // Can be non-zero although the map was written, when some plat or parcel was left out of it.
    return status;
}

namespace {

// A directory of GDAL's memory files, its own to each map made, gone with what is in it.
class MemoryDirectory {
  public:
    MemoryDirectory() {
        // Shared by all objects and atomic, so maps made at the same time on several threads get
        // different directories; the first is veldorin-map-1.
        static std::atomic<unsigned long long> made{0};
        path_ = "/vsimem/veldorin-map-" + std::to_string(++made);
    }
    ~MemoryDirectory() { VSIRmdirRecursive(path_.c_str()); }
    MemoryDirectory(const MemoryDirectory&) = delete;
    MemoryDirectory& operator=(const MemoryDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

// Complains to no one: whatever goes wrong is put in refusal, and bytes is filled only at the very
// end.
MapBytes layerBytesOf(const LayerPlotOptions& o, GisFormat format, const Plat& plat,
                      const std::string& name) {
    MapBytes out;
    // A Shapefile is several files, not one to hand over.
    if (format == GisFormat::Shapefile) {
        out.refusal = "a Shapefile is files beside each other, not one file";
        return out;
    }
    LayerPlotOptions options = o;
    // With one plat in hand, its place comes from --origin or --at. planOf then has no table to
    // read and does not touch noInput.
    options.places.clear();
    // No file of this name is written; it only gives the messages something to call the map.
    if (options.output.empty()) options.output = name + gisEndingOf(format);
    std::istringstream noInput;
    Plan plan;
    if (const auto why = planOf(options, format, noInput, plan)) {
        out.refusal = *why;
        return out;
    }
    const PlatFigure figure = platFigure(plat, shownText(name));
    MapPlat mapped{shownText(name), &figure, {}, {}};
    // Without a table of places placeOf looks at neither key nor path, so name can stand for both.
    std::optional<std::string> why = placeOf(plan, {name, name}, mapped.placement, mapped.placed);
    if (!why) why = unplaceable(mapped, plan.map);
    if (why) {
        out.refusal = name + ": " + *why;
        return out;
    }
    // Must outlive both the writer and the buffer read below, as its destructor deletes the memory
    // file.
    const MemoryDirectory directory;
    const std::string file = directory.path() + "/map" + gisEndingOf(format);
    try {
        GisWriter writer = openGisWriter(file, plan.map);
        for (const GisLayer layer : plan.layers) {
            startGisLayer(writer, layer);
            // The write stands on the left of the or, so it still happens once parcelLeftOut is
            // true; the other way round, later layers would be skipped.
            out.parcelLeftOut = writeMapPlat(writer, mapped).parcelLeftOut || out.parcelLeftOut;
        }
        closeGisWriter(writer);
    } catch (const std::runtime_error& e) {
        out.refusal = options.output + ": " + e.what();
        return out;
    }
    vsi_l_offset length = 0;
    // FALSE leaves the buffer with GDAL's memory file, so the bytes are copied out before
    // directory goes and nothing is freed here.
    const GByte* bytes = VSIGetMemFileBuffer(file.c_str(), &length, FALSE);
    if (!bytes) {
        out.refusal = options.output + ": GDAL wrote nothing";
        return out;
    }
    out.bytes.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return out;
}

}  // namespace veldorin
