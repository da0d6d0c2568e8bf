#include "cli/plat_json.h"

#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/figure_shape.h"
#include "core/line_to_close.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {

namespace {

// A member's name and punctuation, then its value.
char* writeNumberMember(char* at, std::string_view keyAndColon, double value) {
    return writeJsonNumber(writeLiteral(at, keyAndColon), value);
}

void writeExtents(JsonOutput& out, const PlatExtents& e) {
    std::string& t = valueText(out);
    char* at = room(t, 300 + 10 * kLongestJsonNumber);
    at = writeNumberMember(at, R"({"max_northing":)", e.maxNorthing);
    at = writeInteger(writeLiteral(at, R"(,"max_northing_line":)"), e.maxNorthingLine);
    at = writeNumberMember(at, R"(,"max_easting":)", e.maxEasting);
    at = writeInteger(writeLiteral(at, R"(,"max_easting_line":)"), e.maxEastingLine);
    at = writeNumberMember(at, R"(,"min_northing":)", e.minNorthing);
    at = writeInteger(writeLiteral(at, R"(,"min_northing_line":)"), e.minNorthingLine);
    at = writeNumberMember(at, R"(,"min_easting":)", e.minEasting);
    at = writeInteger(writeLiteral(at, R"(,"min_easting_line":)"), e.minEastingLine);
    at = writeNumberMember(at, R"(,"east_west_size":)", e.maxEasting - e.minEasting);
    at = writeNumberMember(at, R"(,"north_south_size":)", e.maxNorthing - e.minNorthing);
    *at++ = '}';
    writtenTo(t, at);
}

// A course's kind with the punctuation around it, each a copy of a size known here.
char* writeKind(char* at, bool chord, bool tracing) {
    if (chord)
        return tracing ? writeLiteral(at, R"(,"kind":"arc tracing and chord")")
                       : writeLiteral(at, R"(,"kind":"chord")");
    return tracing ? writeLiteral(at, R"(,"kind":"arc tracing")")
                   : writeLiteral(at, R"(,"kind":"course")");
}

// A field of a few characters, copied one by one: cheaper than a call to copy so few.
char* writeField(char* at, std::string_view field) {
    for (const char c : field)
        *at++ = c;
    return at;
}

bool allPlain(std::string_view field) {
    for (const char c : field)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 ||
            c == '"' || c == '\\')
            return false;
    return true;
}

// The bearing label of appendBearingLabel as a JSON text: its fields, when they need no escape
// (as every course read does), written where they stand.
char* writeBearingLabel(char* at, std::string_view text, bool plainText, const CourseFields& f,
                        AngleMode mode, std::string& spare) {
    const bool seconds = mode == AngleMode::Seconds;
    // The fields stand in the text: a plain text has plain fields.
    if (!plainText && (!allPlain(f.northSouth) || !allPlain(f.degrees) || !allPlain(f.minutes) ||
                       (seconds && !allPlain(f.seconds)) || !allPlain(f.eastWest))) {
        spare.clear();
        appendBearingLabel(spare, text, mode);
        return writeJsonText(at, spare);
    }
    *at++ = '"';
    at = writeField(at, f.northSouth);
    *at++ = ' ';
    at = writeField(at, f.degrees);
    at = writeLiteral(at, "°");
    at = writeField(at, f.minutes);
    *at++ = '\'';
    if (seconds) {
        at = writeField(at, f.seconds);
        at = writeLiteral(at, "\\\"");
    }
    *at++ = ' ';
    at = writeField(at, f.eastWest);
    *at++ = '"';
    return at;
}

// What the one walk of the courses gathers besides their records: the closure and area of the
// chords, as the closure's own walk takes them, and the traced figure's extremes and sides, as
// the figure's shape takes them.
struct PlatWalk {
    explicit PlatWalk(TracedSides& kept) : sides(kept) {}
    TracedSides& sides;
    PlatMeasures closure;
    ChordCorners corners;
    TraverseState traced;
    PlatExtents extents;
    bool seeded = false;
    int lines = 0;
};

// Each course with its geometry and where it ends, on the chords' walk as the closure takes it;
// a run of tracing courses follows the arc from where its chord starts.
void writeCourses(JsonOutput& out, const Plat& plat, PlatWalk& w) {
    TraverseState chords, arc, every;
    std::string spare;
    std::string& t = valueText(out);
    t += '[';
    bool first = true;
    w.lines = walkCourses(plat, WalkOf::EveryCourse, every, [&](const WalkedCourse& c) {
        // The marks of an arc's courses, found in one pass.
        bool tracing = false, chord = false;
        for (const char m : c.text) {
            tracing |= m == kArcTracingMark;
            chord |= m == kChordMark;
        }
        // The same moves the walks of the chords and of the traced figure make on their own.
        if (!tracing) {
            moveAlong(c.quadrant, c.geometry, true, w.closure.traverse);
            w.closure.result.traverseLength += c.geometry.distance;
            addChordCorner(w.corners, w.closure.traverse);
        }
        if (!chord) {
            moveAlong(c.quadrant, c.geometry, false, w.traced);
            noteExtremeCorner(w.extents, w.seeded, c.line, w.traced);
            addSideTo(w.sides, w.traced, c.line);
        }
        TraverseState& walk = tracing ? arc : chords;
        const double north = walk.northing, east = walk.easting;
        advance(walk, c);
        if (!tracing) arc = chords;
        // The fixed parts and six numbers, the text escaped, and the label of its fields.
        char* at = room(t, 300 + 6 * kLongestJsonNumber + longestJsonText(c.text.size()) +
                               longestJsonText(2 * c.text.size() + 8));
        if (!first) *at++ = ',';
        first = false;
        at = writeLiteral(at, R"({"line":)");
        at = writeInteger(at, c.line);
        at = writeLiteral(at, R"(,"text":)");
        const bool plainText = isPlainJsonText(c.text);
        if (plainText) {
            *at++ = '"';
            at = writeLiteral(at, c.text);
            *at++ = '"';
        } else {
            at = writeJsonText(at, c.text);
        }
        at = writeKind(at, chord, tracing);
        at = writeLiteral(at, R"(,"bearing":)");
        at = writeBearingLabel(at, c.text, plainText, c.fields, plat.angleMode, spare);
        at = writeLiteral(at, R"(,"bearing_degrees":)");
        // Plats share their bearings: each text is worked out once.
        thread_local RealMemo bearings;
        const double degrees = c.geometry.bearing * kDegreesPerRadian;
        at = std::isfinite(degrees) ? writeRealRemembered(at, degrees, bearings)
                                    : writeJsonNumber(at, degrees);
        at = writeLiteral(at, R"(,"distance_feet":)");
        // In feet the distance is nearly always the double its text reads as.
        at = writeJsonNumberOfText(at, c.geometry.distance, c.fields.distance);
        at = writeLiteral(at, R"(,"latitude":)");
        at = writeJsonNumber(at, walk.northing - north);
        at = writeLiteral(at, R"(,"departure":)");
        at = writeJsonNumber(at, walk.easting - east);
        at = writeLiteral(at, R"(,"northing":)");
        at = writeJsonNumber(at, walk.northing);
        at = writeLiteral(at, R"(,"easting":)");
        at = writeJsonNumber(at, walk.easting);
        *at++ = '}';
        writtenTo(t, at);
    });
    t += ']';
}

// The line to close as it is shown, its fields spaced, and as its course text, when every field
// needs no escape (as a closing course's never do); false otherwise, nothing written.
bool writeClosingTexts(char*& at, const ClosingCourse& c, std::string_view text) {
    if (!allPlain(c.northSouth) || !allPlain(c.degrees) || !allPlain(c.minutes) ||
        !allPlain(c.seconds) || !allPlain(c.eastWest) || !allPlain(c.distance) || !allPlain(text))
        return false;
    at = writeLiteral(at, R"({"shown":")");
    for (const std::string* field : {&c.northSouth, &c.degrees, &c.minutes, &c.seconds}) {
        at = writeField(at, *field);
        *at++ = ' ';
    }
    at = writeField(at, c.eastWest);
    *at++ = ' ';
    at = writeField(at, c.distance);
    at = writeLiteral(at, R"(","text":")");
    at = writeField(at, text);
    *at++ = '"';
    return true;
}

void writeLineToClose(JsonOutput& out, const Plat& plat, const ClosedFigure& closed) {
    const bool chains = plat.distanceUnit == DistanceUnit::Chains;
    const ClosingCourse& c = closed.closing;
    std::string& t = valueText(out);
    const std::size_t fields = c.northSouth.size() + c.degrees.size() + c.minutes.size() +
                               c.seconds.size() + c.eastWest.size() + c.distance.size() + 5;
    char* at = room(t, 100 + longestJsonText(fields) + longestJsonText(closed.closingText.size()) +
                           kLongestJsonNumber);
    if (!writeClosingTexts(at, c, closed.closingText)) {
        at = writeJsonText(writeLiteral(at, R"({"shown":)"), closingCourseDisplay(c));
        at = writeJsonText(writeLiteral(at, R"(,"text":)"), closed.closingText);
    }
    at = writeNumberMember(at, R"(,"distance":)",
                           closed.closure.gapInClosure * (chains ? 1 / kFeetPerChain : 1));
    at = writeLiteral(at, chains ? R"(,"unit":"chains"})" : R"(,"unit":"feet"})");
    writtenTo(t, at);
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
    std::string& t = valueText(out);
    char* at = room(t, 200 + 6 * kLongestJsonNumber);
    at = writeNumberMember(at, R"({"easting_error":)", r.eastingError);
    at = writeNumberMember(at, R"(,"northing_error":)", r.northingError);
    at = writeNumberMember(at, R"(,"gap":)", r.gapInClosure);
    at = writeNumberMember(at, R"(,"traverse_length":)", r.traverseLength);
    at = writeNumberMember(at, R"(,"precision_per_10000":)", r.errorRatio * 10000);
    at = writeLiteral(at, R"(,"precision_ratio":)");
    at = r.gapInClosure > 0 ? writeJsonNumber(at, r.traverseLength / r.gapInClosure)
                            : writeLiteral(at, "null");
    *at++ = '}';
    writtenTo(t, at);
}

namespace {

// The area in both units, as an object.
void writeAreaObject(JsonOutput& out, double squareFeet, double acres) {
    std::string& t = valueText(out);
    char* at = room(t, 100 + 2 * kLongestJsonNumber);
    at = writeNumberMember(at, R"({"square_feet":)", squareFeet);
    at = writeNumberMember(at, R"(,"acres":)", acres);
    *at++ = '}';
    writtenTo(t, at);
}

}  // namespace

void writeAreaJson(JsonOutput& out, const TraverseResult& r) {
    writeAreaObject(out, r.areaSquareFeet, r.areaAcres);
}

Json closureJson(const TraverseResult& r) {
    return parsed(writeClosureJson, r);
}

Json areaJson(const TraverseResult& r) {
    return parsed(writeAreaJson, r);
}

void writePlatJson(JsonOutput& out, const Plat& plat) {
    // The members before the courses, of the few texts they can be, and the courses' name.
    std::string& t = valueText(out);
    t.append(plat.angleMode == AngleMode::Seconds ? R"("angles":"seconds")"
                                                  : R"("angles":"minutes")");
    t.append(plat.distanceUnit == DistanceUnit::Chains ? R"(,"units":"chains","courses":)"
                                                       : R"(,"units":"feet","courses":)");
    out.afterKey = true;
    // The courses, the closure and the figure's shape from one walk: the closure's figures as
    // figureAsClosed gives them, the shape and extents as figureShape does.
    thread_local TracedSides sides;
    startSides(sides);
    PlatWalk w{sides};
    writeCourses(out, plat, w);
    finishClosure(w.closure, plat);
    ClosedFigure closed;
    closed.closure = w.closure.result;
    closed.closing = closingCourseInUnit(closed.closure.northingError, closed.closure.eastingError,
                                         plat.distanceUnit);
    closed.closingText = closingCourseText(closed.closing, plat.angleMode);
    // The line to close, walked after the last line, only reaches the extremes.
    if (plat.list.head) {
        const WalkedCourse closing =
            courseAlone(closed.closingText, plat.angleMode, plat.distanceUnit);
        moveAlong(closing.quadrant, closing.geometry, false, w.traced);
        noteExtremeCorner(w.extents, w.seeded, w.lines + 1, w.traced);
    }
    writeClosureAndArea(out, closed.closure);
    const FigureShape shape = figureShapeOf(plat, w.corners, sides);
    key(out, "area_closed");
    writeAreaObject(out, shape.areaClosedSquareFeet, shape.areaClosedAcres);
    static const std::string kTurns[] = {
        figureTurnName(FigureTurn::Clockwise), figureTurnName(FigureTurn::CounterClockwise),
        figureTurnName(FigureTurn::SelfCrossing), figureTurnName(FigureTurn::NoArea)};
    textMember(out, "orientation", kTurns[static_cast<int>(shape.turn)]);
    if (shape.turn == FigureTurn::SelfCrossing) {
        key(out, "crossing_lines");
        openArray(out);
        integer(out, shape.crossingLine);
        integer(out, shape.crossedLine);
        closeArray(out);
    }
    if (shape.crossingsUnknown) booleanMember(out, "crossings_unknown", true);
    numberMember(out, "arc_area", plat.arcAreaTotal);
    key(out, "line_to_close");
    writeLineToClose(out, plat, closed);
    key(out, "extents");
    writeExtents(out, w.extents);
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
