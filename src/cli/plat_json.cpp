#include "cli/plat_json.h"

#include "core/closure.h"
#include "core/figure_shape.h"
#include "core/line_to_close.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {

namespace {

const char* kindOf(std::string_view text) {
    if (isChord(text)) return tracesArc(text) ? "arc tracing and chord" : "chord";
    return tracesArc(text) ? "arc tracing" : "course";
}

void member(JsonOutput& out, std::string_view name, double value) {
    key(out, name);
    number(out, value);
}

void lineMember(JsonOutput& out, std::string_view name, int line) {
    key(out, name);
    integer(out, line);
}

void textMember(JsonOutput& out, std::string_view name, std::string_view value) {
    key(out, name);
    text(out, value);
}

void writeExtents(JsonOutput& out, const PlatExtents& e) {
    openObject(out);
    member(out, "max_northing", e.maxNorthing);
    lineMember(out, "max_northing_line", e.maxNorthingLine);
    member(out, "max_easting", e.maxEasting);
    lineMember(out, "max_easting_line", e.maxEastingLine);
    member(out, "min_northing", e.minNorthing);
    lineMember(out, "min_northing_line", e.minNorthingLine);
    member(out, "min_easting", e.minEasting);
    lineMember(out, "min_easting_line", e.minEastingLine);
    member(out, "east_west_size", e.maxEasting - e.minEasting);
    member(out, "north_south_size", e.maxNorthing - e.minNorthing);
    closeObject(out);
}

// Each course with its geometry and where it ends, on the chords' walk as the closure takes it;
// a run of tracing courses follows the arc from where its chord starts.
void writeCourses(JsonOutput& out, const Plat& plat) {
    TraverseState chords, arc, every;
    std::string label;
    openArray(out);
    walkCourses(plat, WalkOf::EveryCourse, every, [&](const WalkedCourse& c) {
        const bool tracing = tracesArc(c.text);
        TraverseState& walk = tracing ? arc : chords;
        const double north = walk.northing, east = walk.easting;
        advance(walk, c);
        if (!tracing) arc = chords;
        openObject(out);
        lineMember(out, "line", c.line);
        textMember(out, "text", c.text);
        textMember(out, "kind", kindOf(c.text));
        label.clear();
        appendBearingLabel(label, c.text, plat.angleMode);
        textMember(out, "bearing", label);
        member(out, "bearing_degrees", c.geometry.bearing * kDegreesPerRadian);
        member(out, "distance_feet", c.geometry.distance);
        member(out, "latitude", walk.northing - north);
        member(out, "departure", walk.easting - east);
        member(out, "northing", walk.northing);
        member(out, "easting", walk.easting);
        closeObject(out);
    });
    closeArray(out);
}

void writeLineToClose(JsonOutput& out, const Plat& plat, const ClosedFigure& closed) {
    const bool chains = plat.distanceUnit == DistanceUnit::Chains;
    openObject(out);
    textMember(out, "shown", closingCourseDisplay(closed.closing));
    textMember(out, "text", closed.closingText);
    member(out, "distance", closed.closure.gapInClosure * (chains ? 1 / kFeetPerChain : 1));
    textMember(out, "unit", chains ? "chains" : "feet");
    closeObject(out);
}

void writeClosureAndArea(JsonOutput& out, const TraverseResult& r) {
    key(out, "closure");
    writeClosureJson(out, r);
    key(out, "area");
    writeAreaJson(out, r);
}

Json parsed(void (*write)(JsonOutput&, const TraverseResult&), const TraverseResult& r) {
    std::string written;
    JsonOutput out(written);
    write(out, r);
    return Json::parse(written);
}

}  // namespace

void writeClosureJson(JsonOutput& out, const TraverseResult& r) {
    openObject(out);
    member(out, "easting_error", r.eastingError);
    member(out, "northing_error", r.northingError);
    member(out, "gap", r.gapInClosure);
    member(out, "traverse_length", r.traverseLength);
    member(out, "precision_per_10000", r.errorRatio * 10000);
    key(out, "precision_ratio");
    if (r.gapInClosure > 0)
        number(out, r.traverseLength / r.gapInClosure);
    else
        null(out);
    closeObject(out);
}

void writeAreaJson(JsonOutput& out, const TraverseResult& r) {
    openObject(out);
    member(out, "square_feet", r.areaSquareFeet);
    member(out, "acres", r.areaAcres);
    closeObject(out);
}

Json closureJson(const TraverseResult& r) {
    return parsed(writeClosureJson, r);
}

Json areaJson(const TraverseResult& r) {
    return parsed(writeAreaJson, r);
}

void writePlatJson(JsonOutput& out, const Plat& plat) {
    textMember(out, "angles", plat.angleMode == AngleMode::Seconds ? "seconds" : "minutes");
    textMember(out, "units", plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet");
    key(out, "courses");
    writeCourses(out, plat);
    const ClosedFigure closed = figureAsClosed(plat);
    writeClosureAndArea(out, closed.closure);
    const FigureShape shape = figureShape(plat);
    key(out, "area_closed");
    openObject(out);
    member(out, "square_feet", shape.areaClosedSquareFeet);
    member(out, "acres", shape.areaClosedAcres);
    closeObject(out);
    textMember(out, "orientation", figureTurnName(shape.turn));
    if (shape.turn == FigureTurn::SelfCrossing) {
        key(out, "crossing_lines");
        openArray(out);
        integer(out, shape.crossingLine);
        integer(out, shape.crossedLine);
        closeArray(out);
    }
    if (shape.crossingsUnknown) {
        key(out, "crossings_unknown");
        boolean(out, true);
    }
    member(out, "arc_area", plat.arcAreaTotal);
    key(out, "line_to_close");
    writeLineToClose(out, plat, closed);
    key(out, "extents");
    writeExtents(out, figureExtents(plat, closed.closingText));
}

void writeCompactPlatJson(JsonOutput& out, const Plat& plat) {
    const ClosedFigure closed = figureAsClosed(plat);
    writeClosureAndArea(out, closed.closure);
    key(out, "line_to_close");
    writeLineToClose(out, plat, closed);
}

bool meetsPrecision(const Plat& plat, double minimum) {
    if (nothingToClose(plat)) return false;
    PlatMeasures s;
    measureClosure(s, plat);
    return s.result.gapInClosure * minimum <= s.result.traverseLength;
}

std::optional<std::string> nothingToClose(const Plat& plat) {
    if (!plat.list.head) return "the plat has no course: it closes to no precision";
    // The closure's own walk counts a traverse of no length as one foot, to divide by it.
    TraverseState position;
    bool walked = false;
    double length = 0;
    walkCourses(plat, WalkOf::Chords, position, [&](const WalkedCourse& c) {
        walked = true;
        length += c.geometry.distance;
    });
    if (!walked)
        return "the plat has only courses tracing arcs, which the closure passes over: it closes "
               "to no precision";
    if (!(length > 0)) return "the plat's courses have no length: it closes to no precision";
    return std::nullopt;
}

}  // namespace veldorin
