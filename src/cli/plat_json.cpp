#include "cli/plat_json.h"

#include "core/closure.h"
#include "core/figure_shape.h"
#include "core/line_to_close.h"
#include "core/units.h"
#include "core/walk.h"
#include "export/plat_figure.h"

namespace veldorin {

namespace {

const char* kindOf(std::string_view text) {
    if (isChord(text)) return tracesArc(text) ? "arc tracing and chord" : "chord";
    return tracesArc(text) ? "arc tracing" : "course";
}

Json extentsJson(const PlatExtents& e) {
    return Json{{"max_northing", e.maxNorthing},
                {"max_northing_line", e.maxNorthingLine},
                {"max_easting", e.maxEasting},
                {"max_easting_line", e.maxEastingLine},
                {"min_northing", e.minNorthing},
                {"min_northing_line", e.minNorthingLine},
                {"min_easting", e.minEasting},
                {"min_easting_line", e.minEastingLine},
                {"east_west_size", e.maxEasting - e.minEasting},
                {"north_south_size", e.maxNorthing - e.minNorthing}};
}

}  // namespace

Json closureJson(const TraverseResult& r) {
    Json ratio = nullptr;
    if (r.gapInClosure > 0) ratio = r.traverseLength / r.gapInClosure;
    return Json{{"easting_error", r.eastingError},
                {"northing_error", r.northingError},
                {"gap", r.gapInClosure},
                {"traverse_length", r.traverseLength},
                {"precision_per_10000", r.errorRatio * 10000},
                {"precision_ratio", ratio}};
}

Json areaJson(const TraverseResult& r) {
    return Json{{"square_feet", r.areaSquareFeet}, {"acres", r.areaAcres}};
}

void addPlatJson(Json& out, const Plat& plat) {
    out["angles"] = plat.angleMode == AngleMode::Seconds ? "seconds" : "minutes";
    out["units"] = plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet";

    // The chords' walk, as the closure takes it; a run of tracing courses follows the arc from
    // where its chord starts.
    TraverseState chords, arc, every;
    Json courses = Json::array();
    walkCourses(plat, WalkOf::EveryCourse, every, [&](const WalkedCourse& c) {
        const bool tracing = tracesArc(c.text);
        TraverseState& walk = tracing ? arc : chords;
        const double north = walk.northing, east = walk.easting;
        advance(walk, c);
        if (!tracing) arc = chords;
        courses.push_back(Json{{"line", c.line},
                               {"text", c.text},
                               {"kind", kindOf(c.text)},
                               {"bearing", bearingLabel(c.text, plat.angleMode)},
                               {"bearing_degrees", c.geometry.bearing * kDegreesPerRadian},
                               {"distance_feet", c.geometry.distance},
                               {"latitude", walk.northing - north},
                               {"departure", walk.easting - east},
                               {"northing", walk.northing},
                               {"easting", walk.easting}});
    });
    out["courses"] = std::move(courses);

    const ClosedFigure closed = figureAsClosed(plat);
    const TraverseResult& r = closed.closure;
    out["closure"] = closureJson(r);
    out["area"] = areaJson(r);
    const FigureShape shape = figureShape(plat);
    out["area_closed"] =
        Json{{"square_feet", shape.areaClosedSquareFeet}, {"acres", shape.areaClosedAcres}};
    out["orientation"] = figureTurnName(shape.turn);
    if (shape.turn == FigureTurn::SelfCrossing)
        out["crossing_lines"] = Json::array({shape.crossingLine, shape.crossedLine});
    if (shape.crossingsUnknown) out["crossings_unknown"] = true;
    out["arc_area"] = plat.arcAreaTotal;

    const double scale = plat.distanceUnit == DistanceUnit::Chains ? 1 / kFeetPerChain : 1;
    out["line_to_close"] =
        Json{{"shown", closingCourseDisplay(closed.closing)},
             {"text", closed.closingText},
             {"distance", r.gapInClosure * scale},
             {"unit", plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet"}};
    out["extents"] = extentsJson(figureExtents(plat, closed.closingText));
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
