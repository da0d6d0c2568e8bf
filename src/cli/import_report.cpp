/*
 * Takes a land description through reading, repair, entry into a plat and closure, then lays the
 * outcome out as JSON. importDeed runs those steps in that order, gathers their results in one
 * ImportedDeed, and stops early with a refusal when no plat can be made. importJson computes no
 * reading of its own: it walks that result, and the helpers for pieces of the text start from the
 * span's keys and add theirs. Plat entries refer to their calls by index, so a reading and the
 * plat made from it have to stay together.
 */
#include "cli/import_report.h"

#include <algorithm>
#include <utility>

#include "core/arc_courses.h"
#include "core/bearing_text.h"
#include "core/deed_repair.h"
#include "core/number_text.h"
#include "core/plat_file.h"

namespace veldorin {

namespace {

// Counts courses, not entries: one entry may hold several course texts, and it is their sum that
// importDeed holds against the limit.
std::size_t courseCountOf(const DeedPlat& deedPlat) {
    std::size_t count = 0;
    for (const DeedEntry& e : deedPlat.entries)
        count += e.courseTexts.size();
    return count;
}

// The arc command's answers, as the user types them.
std::string arcAnswers(const DeedArcEntry& arc, AngleMode mode) {
    const ChordCourse& c = arc.chord;
    // The views point at single chars inside `arc`, which have no terminator, hence the explicit
    // length of 1.
    const std::string bearing = spacedBearing({std::string_view(&c.northSouth, 1),
                                               c.degrees,
                                               c.minutes,
                                               c.seconds,
                                               std::string_view(&c.eastWest, 1),
                                               {}},
                                              mode);
    // Starting from a std::string makes each + a concatenation; `solution` is a char, and adding
    // it to a bare literal would move the pointer instead.
    return std::string("Ctrl-F2 ") + arc.solution + ": " + arc.firstLength + ", " +
           arc.secondLength + "; chord " + bearing + " " + c.deflection;
}

Json spanJson(const DeedSpan& s) {
    return Json{{"start", s.begin}, {"end", s.end}, {"line", s.line}, {"column", s.column}};
}

// A precision of zero or less means there is no figure to show and is written as null: 5000 stays
// 5000, 0 becomes null. No trials give an empty array.
Json trialsJson(const std::vector<DeedTrial>& trials) {
    Json j = Json::array();
    for (const DeedTrial& t : trials)
        j.push_back(Json{{"reading", t.reading},
                         {"precision", t.precision > 0 ? Json(t.precision) : Json(nullptr)}});
    return j;
}

}  // namespace

// Trials win over plain candidates. Both go under "candidates" in the same shape, so a consumer
// needs one way to read them; untried readings carry a null precision, and with neither the array
// is empty.
Json deedProblemJson(const DeedProblem& p) {
    Json j = spanJson(p.span);
    j["words"] = p.words;
    j["missing"] = p.missing;
    j["message"] = p.message;
    j["in_commencement"] = p.inCommencement;
    j["position"] = p.position;
    // The readings of damaged words, with the closure each gives when they were tried.
    if (!p.trials.empty()) {
        j["candidates"] = trialsJson(p.trials);
    } else {
        Json candidates = Json::array();
        for (const DeedCandidate& c : p.candidates)
            candidates.push_back(Json{{"reading", c.how}, {"precision", nullptr}});
        j["candidates"] = candidates;
    }
    return j;
}

namespace {

Json tieJson(const DeedTie& t) {
    Json j = spanJson(t.span);
    j["words"] = t.words;
    j["what"] = t.what;
    return j;
}

Json distanceJson(const DeedDistance& d) {
    return Json{{"value", d.value},
                {"unit", unitName(d.unit)},
                {"feet", d.feet},
                {"unit_stated", d.unitStated},
                {"more_or_less", d.moreOrLess}};
}

Json bearingJson(const DeedBearing& b) {
    return Json{{"north_south", std::string(1, b.northSouth)},
                {"degrees", b.angle.degrees},
                {"minutes", b.angle.minutes},
                {"seconds", b.angle.seconds},
                {"east_west", std::string(1, b.eastWest)}};
}

// The keys depend on the kind: the first two branches write a bearing and a distance, and whatever
// is left is written as a curve.
Json callJson(const DeedCall& call) {
    Json j = spanJson(call.span);
    j["words"] = call.words;
    j["read"] = describeCall(call);
    if (call.kind == DeedCallKind::Straight) {
        j["kind"] = "straight";
        j["bearing"] = bearingJson(call.bearing);
        j["distance"] = distanceJson(call.distance);
    } else if (call.kind == DeedCallKind::EndFromBeginning) {
        // The end as seen from the point of beginning; the course is computed to it.
        j["kind"] = "end_from_beginning";
        j["bearing"] = bearingJson(call.bearing);
        j["distance"] = distanceJson(call.distance);
    } else {
        const DeedCurve& c = call.curve;
        j["kind"] = "curve";
        j["side"] = c.side == CurveSide::Right  ? "right"
                    : c.side == CurveSide::Left ? "left"
                                                : "unstated";
        // Parts the curve does not have get no key at all, unlike "repair" below, which is present
        // as null. A consumer must test for the key.
        if (c.radius) j["radius"] = distanceJson(*c.radius);
        if (c.arcLength) j["arc_length"] = distanceJson(*c.arcLength);
        if (c.chord) j["chord"] = distanceJson(*c.chord);
        if (c.tangentLength) j["tangent_length"] = distanceJson(*c.tangentLength);
        if (c.centralAngle) j["central_angle_degrees"] = angleInDegrees(*c.centralAngle);
        if (c.chordBearing) j["chord_bearing"] = bearingJson(*c.chordBearing);
        j["tangent"] = c.tangency == Tangency::Tangent      ? "tangent"
                       : c.tangency == Tangency::NonTangent ? "non-tangent"
                                                            : "unstated";
    }
    j["notes"] = call.notes;
    j["doubts"] = call.doubts;
    if (call.repair)
        j["repair"] = Json{{"words", call.repair->words},
                           {"reading", call.repair->reading},
                           {"candidates", trialsJson(call.repair->trials)}};
    else
        j["repair"] = nullptr;
    return j;
}

}  // namespace

// An entry without an arc must hold at least one course text, since front() of an empty list is
// undefined. For an arc the chord and lengths are shown rather than the courses that trace it.
std::string enteredAs(const DeedEntry& e, AngleMode mode) {
    if (e.arc) return arcAnswers(*e.arc, mode);
    return formatCourse(e.courseTexts.front(), mode);
}

ImportedDeed importDeed(const std::string& text, const ImportSettings& settings, Plat& plat) {
    ImportedDeed d;
    d.arcPoints = settings.arcPoints;
    d.varaInches = settings.varaInches;
    DeedOptions readOptions;
    readOptions.varaInches = settings.varaInches;
    readOptions.usSurveyFoot = settings.usSurveyFoot;
    // Any other text leaves the origin as DeedOptions sets it.
    if (settings.azimuthsFrom == "south") readOptions.azimuthOrigin = AzimuthOrigin::South;
    if (settings.azimuthsFrom == "north") readOptions.azimuthOrigin = AzimuthOrigin::North;
    d.reading = readDeed(text, readOptions);
    if (settings.strict) {
        // The note goes only on problems that had a reading to offer, and before leftOut is copied
        // from them below, so the report carries it.
        for (DeedProblem& p : d.reading.problems)
            if (!p.candidates.empty()) p.message += "; not repaired (--strict)";
    } else {
        DeedRepairOptions repairOptions;
        repairOptions.arcPointCount = settings.arcPoints;
        d.reading = repairDeed(std::move(d.reading), repairOptions);
    }
    // Entries made here hold positions in d.reading.calls, so the calls must not be reordered or
    // removed afterwards; that is why repair comes first.
    d.deedPlat = platFromDeed(d.reading, settings.arcPoints);
    // Checked before fillPlat, so a refused description leaves the caller's plat untouched. This
    // return also comes before leftOut and the counts are filled.
    if (const std::size_t courses = courseCountOf(d.deedPlat);
        courses > static_cast<std::size_t>(kMostCourses)) {
        const bool curves = std::any_of(d.deedPlat.entries.begin(), d.deedPlat.entries.end(),
                                        [](const DeedEntry& e) { return e.arc.has_value(); });
        // The curve remark explains a count far above the number of calls: with arcPoints at 100
        // it reads "(100 to trace each curve, and its chord)". The limit is spelled out in the
        // text, so a change to kMostCourses needs this sentence changed too.
        d.refusal = "the description makes " + withThousandsSeparators(std::to_string(courses)) +
                    " courses" +
                    (curves ? " (" + std::to_string(settings.arcPoints) +
                                  " to trace each curve, and its chord)"
                            : "") +
                    ", and a plat holds at most 32,767";
        return d;
    }

    // Problems of the reading come first, then those met while making the plat.
    d.leftOut = d.reading.problems;
    d.leftOut.insert(d.leftOut.end(), d.deedPlat.problems.begin(), d.deedPlat.problems.end());
    for (const DeedCall& c : d.reading.calls) {
        // Each test adds 0 or 1, so a call with three doubts still counts once.
        d.repaired += c.repair.has_value();
        d.doubtful += !c.doubts.empty();
    }
    for (const DeedCall& c : d.reading.commencement)
        d.doubtful += !c.doubts.empty();
    // leftOut is already filled here, so the caller can still show what was found; noCall tells
    // this refusal from the one for too many courses.
    if (d.deedPlat.entries.empty()) {
        d.noCall = true;
        d.refusal = "no call of a course or a curve";
        return d;
    }

    // The first and only write to `plat`. The closure is computed from it, so it must be filled
    // before figureAsClosed.
    fillPlat(d.deedPlat, plat);
    const ClosedFigure closed = figureAsClosed(plat);
    d.closure = closed.closure;
    // A closing clause that gives its own course needs no computed line; lineToClose then stays
    // empty and importJson omits its key.
    if (!d.reading.closing || !d.reading.closing->hasCourse) d.lineToClose = closed.closing;
    return d;
}

// Check `refusal` first: a deed refused for too many courses still has these fields at their
// defaults and would pass.
bool readAsWritten(const ImportedDeed& d) {
    return d.leftOut.empty() && d.repaired == 0 && d.doubtful == 0;
}

Json importJson(const ImportedDeed& d, const Json& input, const std::string& platFile,
                const std::string& arcFile) {
    const DeedReading& reading = d.reading;
    const DeedPlat& deedPlat = d.deedPlat;
    const TraverseResult& r = d.closure;
    Json j;
    j["input"] = input;
    j["plat_file"] = platFile;
    // The arc file is named only when the arc area total is not zero; otherwise the report says
    // null.
    j["arc_file"] = deedPlat.arcAreaTotal != 0 ? Json(arcFile) : Json(nullptr);
    j["angle_mode"] = deedPlat.angleMode == AngleMode::Seconds ? "seconds" : "minutes";
    j["distance_unit"] = deedPlat.distanceUnit == DistanceUnit::Chains ? "chains" : "feet";
    j["arc_points"] = d.arcPoints;
    j["vara_inches"] = d.varaInches;
    j["notes"] = reading.notes;
    Json commencement = Json::array();
    for (const DeedCall& c : reading.commencement)
        commencement.push_back(callJson(c));
    j["commencement"] = commencement;
    Json ties = Json::array();
    for (const DeedTie& t : reading.ties)
        ties.push_back(tieJson(t));
    j["ties"] = ties;
    Json calls = Json::array();
    for (const DeedEntry& e : deedPlat.entries) {
        // Only calls that became entries are listed, in entry order, each found by its index in
        // the reading.
        Json c = callJson(reading.calls[e.call]);
        c["entered"] = enteredAs(e, deedPlat.angleMode);
        c["course_texts"] = e.courseTexts;
        if (e.arc) {
            c["arc_solution"] = std::string(1, e.arc->solution);
            c["segment_area_square_feet"] = e.arc->solved.segmentArea;
        }
        // callJson has already put the call's own notes under this key; those from making the
        // entry are added after them.
        for (const std::string& note : e.notes)
            c["notes"].push_back(note);
        calls.push_back(c);
    }
    j["calls"] = calls;
    Json left = Json::array();
    for (const DeedProblem& p : d.leftOut)
        left.push_back(deedProblemJson(p));
    j["left_out"] = left;
    if (reading.closing) {
        Json c = spanJson(reading.closing->span);
        c["words"] = reading.closing->words;
        c["has_course"] = reading.closing->hasCourse;
        j["closing"] = c;
    } else {
        j["closing"] = nullptr;
    }
    if (d.lineToClose) j["line_to_close"] = closingCourseDisplay(*d.lineToClose);
    // The names check --json gives them, then the names this report gave them first.
    Json closureNames = closureJson(r);
    // The ratio is scaled for its name: an error ratio of 0.0002 is reported as 2 per 10,000.
    closureNames.update(Json{{"easting_error_feet", r.eastingError},
                             {"northing_error_feet", r.northingError},
                             {"gap_in_closure_feet", r.gapInClosure},
                             {"traverse_length_feet", r.traverseLength},
                             {"error_per_10000", r.errorRatio * 10000},
                             {"area_square_feet", r.areaSquareFeet},
                             {"area_acres", r.areaAcres}});
    j["closure"] = closureNames;
    j["area"] = areaJson(r);
    return j;
}

}  // namespace veldorin
