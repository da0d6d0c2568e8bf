#include "cli/plat_json.h"

#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/line_to_close.h"
#include "core/units.h"
#include "export/plat_figure.h"

namespace veldorin {

namespace {

const char* kindOf(const std::string& text) {
    if (isChord(text)) return tracesArc(text) ? "arc tracing and chord" : "chord";
    return tracesArc(text) ? "arc tracing" : "course";
}

// The extreme corners of the figure as the sketches walk it (chord courses passed over, the line
// to close as line count + 1), from the point of beginning, in entered order.
Json extentsJson(const Plat& plat, const std::string& closingText) {
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState t;
    PlatExtents e;
    bool seeded = false;
    int line = 0;
    auto visit = [&](const std::string& text) {
        ++line;
        if (isChord(text)) return;
        splitCourse(parts, text, plat.angleMode);
        computeCourse(parts, plat.angleMode, plat.distanceUnit, false, geometry, t);
        if (!seeded) {
            e = PlatExtents{t.northing, line, t.easting, line, t.northing, line, t.easting, line};
            seeded = true;
        }
        if (t.northing > e.maxNorthing) e.maxNorthing = t.northing, e.maxNorthingLine = line;
        if (t.easting > e.maxEasting) e.maxEasting = t.easting, e.maxEastingLine = line;
        if (t.northing < e.minNorthing) e.minNorthing = t.northing, e.minNorthingLine = line;
        if (t.easting < e.minEasting) e.minEasting = t.easting, e.minEastingLine = line;
    };
    for (const CourseNode* node = plat.list.head; node; node = node->next)
        visit(node->text);
    if (plat.list.head) visit(closingText);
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

void addPlatJson(Json& out, const Plat& plat) {
    out["angles"] = plat.angleMode == AngleMode::Seconds ? "seconds" : "minutes";
    out["units"] = plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet";

    // The chords' walk, as the closure takes it; a run of tracing courses follows the arc from
    // where its chord starts.
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState chords, arc;
    Json courses = Json::array();
    int line = 0;
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        ++line;
        const bool tracing = tracesArc(node->text);
        TraverseState& walk = tracing ? arc : chords;
        const double north = walk.northing, east = walk.easting;
        splitCourse(parts, node->text, plat.angleMode);
        computeCourse(parts, plat.angleMode, plat.distanceUnit, false, geometry, walk);
        if (!tracing) arc = chords;
        courses.push_back(Json{{"line", line},
                               {"text", node->text},
                               {"kind", kindOf(node->text)},
                               {"bearing", bearingLabel(node->text, plat.angleMode)},
                               {"bearing_degrees", geometry.bearing * kDegreesPerRadian},
                               {"distance_feet", geometry.distance},
                               {"latitude", walk.northing - north},
                               {"departure", walk.easting - east},
                               {"northing", walk.northing},
                               {"easting", walk.easting}});
    }
    out["courses"] = std::move(courses);

    PlatMeasures s;
    measureClosure(s, plat);
    const TraverseResult& r = s.result;
    Json ratio = nullptr;
    if (r.gapInClosure > 0) ratio = r.traverseLength / r.gapInClosure;
    out["closure"] = Json{{"easting_error", r.eastingError},
                          {"northing_error", r.northingError},
                          {"gap", r.gapInClosure},
                          {"traverse_length", r.traverseLength},
                          {"precision_per_10000", r.errorRatio * 10000},
                          {"precision_ratio", ratio}};
    out["area"] = Json{{"square_feet", r.areaSquareFeet}, {"acres", r.areaAcres}};
    out["arc_area"] = plat.arcAreaTotal;

    const double scale = plat.distanceUnit == DistanceUnit::Chains ? 1 / kFeetPerChain : 1;
    const ClosingCourse closing = closingCourseFor(r.northingError * scale, r.eastingError * scale);
    const std::string closingText = closingCourseText(closing, plat.angleMode);
    out["line_to_close"] =
        Json{{"shown", closingCourseDisplay(closing)},
             {"text", closingText},
             {"distance", r.gapInClosure * scale},
             {"unit", plat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet"}};
    out["extents"] = extentsJson(plat, closingText);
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
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState walk;
    bool walked = false;
    double length = 0;
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        if (tracesArc(node->text)) continue;
        walked = true;
        splitCourse(parts, node->text, plat.angleMode);
        computeCourse(parts, plat.angleMode, plat.distanceUnit, false, geometry, walk);
        length += geometry.distance;
    }
    if (!walked)
        return "the plat has only courses tracing arcs, which the closure passes over: it closes "
               "to no precision";
    if (!(length > 0)) return "the plat's courses have no length: it closes to no precision";
    return std::nullopt;
}

}  // namespace veldorin
