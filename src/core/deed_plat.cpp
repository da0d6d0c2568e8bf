/*
 * Turns the calls read from a deed into the course texts a plat holds, going through the same
 * rounded fields a user would type. One angle mode and one distance unit are chosen for the whole
 * plat first, because each later step formats and reads back text in them. The calls are then
 * entered in order by a builder that carries the direction of travel and the position reached,
 * which later curves and closing ties depend on. A call that cannot be entered becomes a problem
 * in the result and the rest go on. The finished result can then replace the contents of a plat.
 */
#include "core/deed_plat.h"

#include <cmath>

#include "core/arc_courses.h"
#include "core/arc_solutions.h"
#include "core/course_geometry.h"
#include "core/course_text.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {

namespace {

// Counts the decimal point as well as the digits.
constexpr std::size_t kDistanceCellWidth = 10;

// A length as typed in the plat's unit: the deed's own digits when it gave the length in that
// unit, else the converted length.
std::string lengthTyped(const DeedDistance& d, DistanceUnit unit) {
    // The deed's own digits are kept where the unit matches, so its precision is not changed by a
    // trip through a double. Otherwise feet get three decimals and chains four.
    if (unit == DistanceUnit::Feet) {
        if (d.unit == DeedUnit::Feet && !d.digits.empty()) return d.digits;
        return trimmedFixed(d.feet, 3);
    }
    if (d.unit == DeedUnit::Chains && !d.digits.empty()) return d.digits;
    // A chain has 100 links, so 2550 links are typed as 25.5 chains.
    if (d.unit == DeedUnit::Links) return trimmedFixed(d.value / 100, 4);
    if (d.unit == DeedUnit::Chains) return trimmedFixed(d.value, 4);
    return trimmedFixed(d.feet / kFeetPerChain, 4);
}

// The distance cell holds ten characters: a longer number loses decimals.
std::string fitDistanceCell(std::string text) {
    if (text.size() <= kDistanceCellWidth) return text;
    const std::size_t point = text.find('.');
    // Dropping decimals cannot shorten a number whose whole part already fills more than the cell,
    // so it is returned as it came.
    if (point == std::string::npos || point > kDistanceCellWidth) return text;
    // "12345.678901" has its point at index 5, which leaves 10 - 5 - 1 = 4 decimals: 12345.6789. A
    // point at index 10 would give -1, hence the floor of zero below.
    const int decimals = static_cast<int>(kDistanceCellWidth - point - 1);
    return trimmedFixed(readReal(text), decimals < 0 ? 0 : decimals);
}

// An angle rounded to the plat's precision, as whole degrees, minutes and seconds.
struct WholeAngle {
    long long degrees = 0;
    long long minutes = 0;
    long long seconds = 0;
};

// The total is rounded before it is split, so a carry reaches the minutes and degrees: 44 degrees
// 59 minutes 59.7 seconds becomes 45 degrees flat and not 60 seconds. In minutes mode the seconds
// stay 0, and 10 degrees 29 minutes 30 seconds becomes 10 degrees 30 minutes.
WholeAngle roundAngle(const DeedAngle& a, AngleMode mode) {
    const double totalSeconds = a.degrees * 3600.0 + a.minutes * 60.0 + a.seconds;
    WholeAngle w;
    if (mode == AngleMode::Seconds) {
        const long long s = std::llround(totalSeconds);
        w.degrees = s / 3600;
        w.minutes = s % 3600 / 60;
        w.seconds = s % 60;
    } else {
        const long long m = std::llround(totalSeconds / 60);
        w.degrees = m / 60;
        w.minutes = m % 60;
    }
    return w;
}

// A length the deed does not give is no reason against chains, so an absent value passes.
bool lengthInChains(const std::optional<DeedDistance>& d) {
    return !d || d->unit == DeedUnit::Chains || d->unit == DeedUnit::Links;
}

// One bearing or chord bearing with seconds puts the whole plat in seconds, so that no call loses
// them. Central angles are not looked at.
bool anySeconds(const DeedReading& reading) {
    for (const DeedCall& call : reading.calls) {
        if (call.kind != DeedCallKind::Curve && call.bearing.angle.hasSeconds) return true;
        if (call.kind == DeedCallKind::Curve && call.curve.chordBearing &&
            call.curve.chordBearing->angle.hasSeconds)
            return true;
    }
    return false;
}

bool allInChains(const DeedReading& reading) {
    // Without this a deed with no calls would count as being in chains.
    if (reading.calls.empty()) return false;
    for (const DeedCall& call : reading.calls) {
        if (call.kind != DeedCallKind::Curve) {
            if (!lengthInChains(call.distance)) return false;
        } else {
            // One length in another unit, even one the curve solution will not use, puts the whole
            // plat in feet.
            const DeedCurve& c = call.curve;
            if (!lengthInChains(c.radius) || !lengthInChains(c.arcLength) ||
                !lengthInChains(c.chord) || !lengthInChains(c.tangentLength))
                return false;
        }
    }
    return true;
}

// Azimuth in degrees of a course as entered: its letters and its two-digit fields.
double enteredAzimuth(std::string_view northSouth, std::string_view degrees,
                      std::string_view minutes, std::string_view seconds,
                      std::string_view eastWest) {
    // Degrees are measured clockwise from north: N 30 W is 360 - 30 = 330, S 30 E is 150 and S 30
    // W is 210.
    const double a = readReal(degrees) + readReal(minutes) / 60 + readReal(seconds) / 3600;
    if (northSouth == "N") return eastWest == "E" ? a : 360 - a;
    return eastWest == "E" ? 180 - a : 180 + a;
}

// The typed text is read back, so figures derived from a length start from the rounded number the
// plat will hold and not from the deed's finer one.
double entryLength(const DeedDistance& d, DistanceUnit unit) {
    return readReal(lengthTyped(d, unit));
}

std::string computedLength(double value) {
    return trimmedFixed(value, 3);
}

// The same steps the arc solutions take on what the user typed.
std::optional<ArcSolution> solve(char solution, const std::string& first, const std::string& second,
                                 DistanceUnit unit, std::string& refusal) {
    // The code fixes the order of the two lengths: '1' takes chord and radius, '2' radius and arc
    // length, '3' arc length and chord. The central angle is kept in radians. refusal is set just
    // where nothing is returned.
    ArcSolution arc;
    const double a = readReal(first);
    const double b = readReal(second);
    // The typed texts are tested, so a length that rounded down to zero is refused too. The
    // divisions below rely on this.
    if (a <= 0 || b <= 0) {
        refusal = "a length of the curve is not greater than zero";
        return std::nullopt;
    }
    if (solution == '1') {
        arc.chord = a;
        arc.radius = b;
        if (!chordFitsRadius(arc.chord, arc.radius)) {
            refusal = "the chord is not shorter than the diameter";
            return std::nullopt;
        }
        arc.centralAngle = centralAngleFromChordAndRadius(arc.chord, arc.radius);
        arc.segmentArea = segmentArea(arc.centralAngle, arc.radius, unit);
        arc.segmentAcres = arc.segmentArea / kSquareFeetPerAcre;
    } else if (solution == '2') {
        arc.radius = a;
        arc.arcLength = b;
        arc.centralAngle = arc.arcLength / arc.radius;
        arc.segmentArea = segmentArea(arc.centralAngle, arc.radius, unit);
        arc.segmentAcres = arc.segmentArea / kSquareFeetPerAcre;
        arc.chord = chordFromAngleAndRadius(arc.centralAngle, arc.radius);
    } else {
        arc.arcLength = a;
        arc.chord = b;
        if (arc.chord >= arc.arcLength) {
            refusal = "the chord is not shorter than the arc";
            return std::nullopt;
        }
        // Arc over chord depends on the central angle alone, so the angle is searched for from
        // this ratio. It is above 1 because of the test before.
        arc.targetRatio = arc.arcLength / arc.chord;
        const auto coarse = coarseBracket(arc.targetRatio);
        if (!coarse) {
            refusal = "the arc and the chord cannot belong to one arc";
            return std::nullopt;
        }
        // Each search starts from the lower angle of the bracket before it, so the three steps
        // must run in this order.
        const double middle =
            refinedBracket(coarse->lower.angle, 100, 0.02, arc.targetRatio).lower.angle;
        const SearchBracket fine = refinedBracket(middle, 1000, 0.002, arc.targetRatio);
        const double selected = selectAngle(fine, arc.targetRatio);
        arc.centralAngle = selected * kArcDegreesToRadians;
        // This function takes the angle in degrees, while chordFromAngleAndRadius takes radians.
        arc.radius = radiusFromChordAndAngle(arc.chord, selected);
        // The chord is computed again from the angle found, so that chord, radius and angle agree
        // with each other; it may differ slightly from the one typed.
        arc.chord = chordFromAngleAndRadius(arc.centralAngle, arc.radius);
        arc.segmentArea = segmentArea(arc.centralAngle, arc.radius, unit);
    }
    return arc;
}

// The builder is filled by position in platFromDeed, so the order of its fields matters. It holds
// a reference to the reading, which must outlive it.
struct Builder {
    const DeedReading& reading;
    int points;
    DeedPlat out;
    // Direction of travel at the end of the last call entered, in degrees.
    std::optional<double> heading;
    // Where the courses entered so far end, from the point of beginning, in feet.
    TraverseState walk;

    void advance(const std::string& courseText) {
        WalkedCourse course;
        course.text = courseText;
        stepCourse(course, out.angleMode, out.distanceUnit, false, walk);
    }

    // position is the number of entries made so far, which is the place in the entries where the
    // call left out would have stood.
    void problem(const DeedCall& call, std::size_t position, std::string missing,
                 std::string message) {
        DeedProblem p;
        p.span = call.span;
        p.words = call.words;
        p.missing = std::move(missing);
        p.message = std::move(message);
        p.position = position;
        out.problems.push_back(std::move(p));
    }

    void straight(const DeedCall& call, std::size_t index) {
        DeedEntry e;
        e.call = index;
        e.courseTexts.push_back(straightCourseText(call, out.angleMode, out.distanceUnit));
        const std::string& text = e.courseTexts.back();
        const CourseFields f = courseFields(text, out.angleMode);
        // The direction comes from the fields of the finished text, so a tangent curve after this
        // call starts from the rounded bearing the plat shows.
        heading = enteredAzimuth(f.northSouth, f.degrees, f.minutes, f.seconds, f.eastWest);
        advance(text);
        out.entries.push_back(std::move(e));
    }

    // The course from where the courses entered end to the point the tie from the point of
    // beginning places; only when no call before it was left out.
    void endFromBeginning(const DeedCall& call, std::size_t index) {
        // Positions in the reading's problems are compared with call indexes here. Problems in the
        // commencement do not matter, since the tie starts at the point of beginning.
        for (const DeedProblem& p : reading.problems)
            if (!p.inCommencement && p.position <= index) {
                problem(call, out.entries.size(), "bearing and distance",
                        "its end is placed from the point of beginning, but a call before it is "
                        "left out");
                heading.reset();
                return;
            }
        // A call that is entered adds exactly one entry, so a smaller count means an earlier call
        // failed and walk is not where the deed stands.
        if (out.entries.size() != index) {
            problem(call, out.entries.size(), "bearing and distance",
                    "its end is placed from the point of beginning, but a call before it could "
                    "not be entered");
            heading.reset();
            return;
        }
        const double toEnd = bearingAzimuth(call.bearing) * kArcDegreesToRadians;
        // The course is the tie's end less the position reached. With a tie due north for 100 feet
        // and the walk at 30 east and 60 north, it goes -30 east and 40 north: 50 feet long.
        const double east = call.distance.feet * std::sin(toEnd) - walk.easting;
        const double north = call.distance.feet * std::cos(toEnd) - walk.northing;
        DeedCall course = call;
        course.kind = DeedCallKind::Straight;
        // atan2 gets east first, which gives an angle clockwise from north. For -30 and 40 it is
        // about -36.87 degrees, a bearing of N 36.87 W.
        course.bearing = bearingOfAzimuth(std::atan2(east, north) * kArcRadiansToDegrees,
                                          out.angleMode == AngleMode::Seconds);
        // A fresh distance drops the tie's own digits, which lengthTyped would otherwise type in
        // place of the computed length.
        course.distance = DeedDistance{};
        course.distance.feet = std::hypot(east, north);
        course.distance.value = course.distance.feet;
        straight(course, index);
    }

    void curve(const DeedCall& call, std::size_t index) {
        const DeedCurve& c = call.curve;
        const DistanceUnit unit = out.distanceUnit;
        DeedEntry e;
        e.call = index;
        DeedArcEntry arc;
        const double toRadians = kArcDegreesToRadians;
        // Which two lengths are typed, the way a user with the deed in hand would choose.
        if (c.radius && c.arcLength) {
            arc.solution = '2';
            arc.firstLength = lengthTyped(*c.radius, unit);
            arc.secondLength = lengthTyped(*c.arcLength, unit);
        } else if (c.radius && c.centralAngle) {
            arc.solution = '2';
            arc.firstLength = lengthTyped(*c.radius, unit);
            // The angle must be in radians: a radius of 100 and an angle of 90 degrees give an arc
            // of 157.08.
            arc.secondLength = computedLength(entryLength(*c.radius, unit) *
                                              angleInDegrees(*c.centralAngle) * toRadians);
            e.notes.push_back("arc length from the radius and the central angle");
        } else if (c.radius && c.tangentLength) {
            const double r = entryLength(*c.radius, unit);
            // The tangent length is the radius times the tangent of half the central angle. With
            // both at 100, atan(1) is 45 degrees and the full angle is 90.
            const double delta = 2 * std::atan(entryLength(*c.tangentLength, unit) / r);
            arc.solution = '2';
            arc.firstLength = lengthTyped(*c.radius, unit);
            arc.secondLength = computedLength(r * delta);
            e.notes.push_back("arc length from the radius and the tangent length");
        } else if (c.radius && c.chord) {
            arc.solution = '1';
            arc.firstLength = lengthTyped(*c.chord, unit);
            arc.secondLength = lengthTyped(*c.radius, unit);
            e.notes.push_back("the shorter of the two arcs on the chord");
        } else if (c.arcLength && c.chord) {
            arc.solution = '3';
            arc.firstLength = lengthTyped(*c.arcLength, unit);
            arc.secondLength = lengthTyped(*c.chord, unit);
        } else if (c.arcLength && c.centralAngle) {
            arc.solution = '2';
            arc.firstLength = computedLength(entryLength(*c.arcLength, unit) /
                                             (angleInDegrees(*c.centralAngle) * toRadians));
            arc.secondLength = lengthTyped(*c.arcLength, unit);
            e.notes.push_back("radius from the arc length and the central angle");
        } else if (c.centralAngle && c.chord) {
            arc.solution = '1';
            arc.firstLength = lengthTyped(*c.chord, unit);
            // The angle goes in as degrees here, unlike in the two products with toRadians above.
            arc.secondLength = computedLength(radiusFromChordAndAngle(
                entryLength(*c.chord, unit), angleInDegrees(*c.centralAngle)));
            e.notes.push_back("radius from the chord and the central angle");
        } else {
            problem(call, out.entries.size(), "radius, arc length, central angle or chord",
                    "a curve needs two of its radius, arc length, central angle and chord");
            // The direction after a curve left out is unknown. Clearing it keeps the next curve
            // from taking its tangent from an older call.
            heading.reset();
            return;
        }
        std::string refusal;
        auto solved = solve(arc.solution, arc.firstLength, arc.secondLength, unit, refusal);
        if (!solved) {
            problem(call, out.entries.size(), "curve", "the curve cannot be solved: " + refusal);
            heading.reset();
            return;
        }
        // Taken from the solved arc and not from the deed, so the chord bearing and the end
        // direction fit the arc that is entered.
        const double deltaDegrees = solved->centralAngle * kArcRadiansToDegrees;

        // The turn: stated, or from the concave side and the direction of travel.
        CurveSide side = c.side;
        if (side == CurveSide::Unstated && c.concaveAzimuth && heading) {
            // The difference is brought into the range above -180 up to 180. With travel at 350
            // and the concave side at 80, fmod gives -270, which becomes 90: the centre lies to
            // the right.
            double toCentre = std::fmod(*c.concaveAzimuth - *heading, 360);
            if (toCentre > 180) toCentre -= 360;
            if (toCentre <= -180) toCentre += 360;
            // A centre within 5 degrees of straight ahead or straight behind decides nothing, so
            // the side stays unstated and the call is refused below.
            if (toCentre > 5 && toCentre < 175) side = CurveSide::Right;
            if (toCentre < -5 && toCentre > -175) side = CurveSide::Left;
            if (side != CurveSide::Unstated) e.notes.push_back("turn from the concave side");
        }
        if (side == CurveSide::Unstated) {
            problem(call, out.entries.size(), "side",
                    "the side the curve turns to cannot be told from its concave side");
            heading.reset();
            return;
        }
        const bool right = side == CurveSide::Right;
        ChordCourse& chord = arc.chord;
        // Walking a curve to the right, the arc bulges to the left of its chord.
        chord.deflection = right ? 'L' : 'R';
        // A chord bearing in the deed goes before one worked out from the tangent, and it lets a
        // curve be entered even when heading is empty.
        if (c.chordBearing) {
            const WholeAngle w = roundAngle(c.chordBearing->angle, out.angleMode);
            chord.northSouth = c.chordBearing->northSouth;
            chord.eastWest = c.chordBearing->eastWest;
            chord.degrees = twoDigits(w.degrees);
            chord.minutes = twoDigits(w.minutes);
            chord.seconds = twoDigits(w.seconds);
        } else if (heading) {
            // A chord leaves the tangent by half the central angle. Travelling at 90 degrees on a
            // curve to the right of 40 degrees, the chord runs at 110, which is S 70 E.
            const double azimuth = *heading + (right ? deltaDegrees / 2 : -deltaDegrees / 2);
            const Bearing b = bearingFromAzimuth(azimuth * kArcDegreesToRadians);
            const BearingTexts texts = bearingToTexts(b.angle, out.angleMode);
            chord.northSouth = b.northSouth;
            chord.eastWest = b.eastWest;
            chord.degrees = texts.degrees;
            chord.minutes = texts.minutes;
            chord.seconds = out.angleMode == AngleMode::Seconds ? texts.seconds : "00";
            e.notes.push_back("chord bearing from the tangent of the call before");
        } else {
            // No reset is needed here, because this branch is reached only with heading already
            // empty.
            problem(call, out.entries.size(), "chord bearing",
                    "a tangent curve with no call before it to take its direction from");
            return;
        }
        // The arc command refuses an arc whose course texts would lose their marker.
        if (!arcCoursesFit(*solved, points, out.angleMode)) {
            problem(call, out.entries.size(), "curve",
                    "the curve is too long to be entered as courses of the plat");
            heading.reset();
            return;
        }
        // A curve to the left counts its segment as negative. The sign is set before the solution
        // is copied, so the entry, the course texts and the total use the same signed area.
        if (chord.deflection == 'R') solved->segmentArea = -solved->segmentArea;
        arc.solved = *solved;
        e.courseTexts = arcCourseTexts(chord, arc.solved, points, out.angleMode);
        out.arcAreaTotal += arc.solved.segmentArea;
        const double chordAz =
            enteredAzimuth(std::string_view(&chord.northSouth, 1), chord.degrees, chord.minutes,
                           out.angleMode == AngleMode::Seconds ? chord.seconds : "",
                           std::string_view(&chord.eastWest, 1));
        // The other half of the central angle is added at the end: a chord at 110 on a 40 degree
        // curve to the right leaves at 130.
        heading = chordAz + (right ? deltaDegrees / 2 : -deltaDegrees / 2);
        // Just the last of the curve's texts is walked, so that one has to carry the whole move
        // from the start of the curve to its end.
        advance(e.courseTexts.back());
        e.arc = std::move(arc);
        out.entries.push_back(std::move(e));
    }
};

}  // namespace

std::string straightCourseText(const DeedCall& call, AngleMode mode, DistanceUnit unit) {
    const WholeAngle w = roundAngle(call.bearing.angle, mode);
    // The fields are put in by position, in the order letter, degrees, minutes, seconds, letter,
    // distance.
    CourseCall course{std::string(1, call.bearing.northSouth),
                      twoDigits(w.degrees),
                      twoDigits(w.minutes),
                      mode == AngleMode::Seconds ? twoDigits(w.seconds) : "",
                      std::string(1, call.bearing.eastWest),
                      fitDistanceCell(lengthTyped(call.distance, unit))};
    // The letters the entry cells give a bearing of 0 or 90 degrees.
    canonicalLetters(course);
    // The letters must be settled before the text is built. The cut keeps the text within the
    // course length even when the distance could not be shortened to its cell.
    return courseText(course, mode).substr(0, kCourseTextLength);
}

DeedPlat platFromDeed(const DeedReading& reading, int arcPointCount) {
    // These values follow the order of the builder's fields. The walk starts fresh, so positions
    // count from the point of beginning.
    Builder b{reading, arcPointsInUse(arcPointCount), {}, std::nullopt, {}};
    // Mode and unit must be set before the first call is entered, since the builder formats and
    // reads back its texts with them.
    b.out.angleMode = anySeconds(reading) ? AngleMode::Seconds : AngleMode::Minutes;
    b.out.distanceUnit = allInChains(reading) ? DistanceUnit::Chains : DistanceUnit::Feet;
    // A curve at the start of the figure may take its tangent from the commencement.
    if (!reading.commencement.empty() && reading.commencement.back().kind == DeedCallKind::Straight)
        b.heading = bearingAzimuth(reading.commencement.back().bearing);
    // The index passed on is the call's place in the reading; endFromBeginning compares it with
    // the number of entries.
    for (std::size_t i = 0; i < reading.calls.size(); ++i) {
        const DeedCall& call = reading.calls[i];
        if (call.kind == DeedCallKind::Straight)
            b.straight(call, i);
        else if (call.kind == DeedCallKind::EndFromBeginning)
            b.endFromBeginning(call, i);
        else
            b.curve(call, i);
    }
    // A member of a local object is not moved on return by itself, so without the explicit move
    // the whole result would be copied.
    return std::move(b.out);
}

void fillPlat(const DeedPlat& deedPlat, Plat& plat) {
    // The old courses go first, and the mode and unit are in place before any course is appended.
    // The problems and notes of the result are not carried into the plat.
    clearPlat(plat.list);
    plat.angleMode = deedPlat.angleMode;
    plat.distanceUnit = deedPlat.distanceUnit;
    for (const DeedEntry& e : deedPlat.entries)
        for (const std::string& text : e.courseTexts)
            appendCourse(plat, text);
    // Set after the loop, because the tail is known only once the last course has been appended.
    plat.list.lastCourse = plat.list.tail;
    plat.arcAreaTotal = deedPlat.arcAreaTotal;
}

}  // namespace veldorin
