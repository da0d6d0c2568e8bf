#include "core/line_to_close.h"

#include <cmath>

#include "core/course_geometry.h"
#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

// From a million on the distance is written with one decimal, to stay within 10 characters.
constexpr double kLongDistance = 1000000;

}  // namespace

ClosingCourse closingCourseFor(double northing, double easting) {
    ClosingCourse c;
    // It points from the end back to the start.
    c.northSouth = northing > 0 ? "S" : "N";
    c.eastWest = easting > 0 ? "W" : "E";
    const double d = std::sqrt(northing * northing + easting * easting);
    const double n = std::fabs(northing);
    const double e = std::fabs(easting);

    c.distance = d < kLongDistance ? formatFixed(d, 6, 3) : formatFixed(d, 8, 1);
    c.distance = trimLeadingBlanks(c.distance.substr(0, 10));

    const BearingTexts angle = n > 0 ? closingBearingTexts(std::atan(e / n) * kDegreesPerRadian)
                                     : BearingTexts{"90", "00", "00"};
    c.degrees = angle.degrees;
    c.minutes = angle.minutes;
    c.seconds = angle.seconds;
    // The same letters a typed course gets.
    canonicalLetters(c);
    return c;
}

ClosingCourse closingCourseInUnit(double northing, double easting, DistanceUnit unit) {
    if (unit == DistanceUnit::Chains) {
        northing /= kFeetPerChain;
        easting /= kFeetPerChain;
    }
    return closingCourseFor(northing, easting);
}

std::string closingCourseText(const ClosingCourse& c, AngleMode mode) {
    return courseText(c, mode);
}

ClosingCourse lineToClose(PlatMeasures& s, const Plat& plat) {
    s.traverse.northing = 0;
    s.traverse.easting = 0;
    walkCourses(plat, WalkOf::Chords, recordsOf(s), [](const WalkedCourse&) {});
    const double north = s.traverse.northing;
    const double east = s.traverse.easting;
    s.traverse.northing = 0;
    s.traverse.easting = 0;
    return closingCourseInUnit(north, east, plat.distanceUnit);
}

namespace {

ClosedFigure closedFrom(const PlatMeasures& s, const Plat& plat) {
    ClosedFigure f;
    f.closure = s.result;
    f.closing =
        closingCourseInUnit(f.closure.northingError, f.closure.eastingError, plat.distanceUnit);
    f.closingText = closingCourseText(f.closing, plat.angleMode);
    return f;
}

}  // namespace

ClosedFigure figureAsClosed(const Plat& plat) {
    PlatMeasures s;
    measureClosure(s, plat);
    return closedFrom(s, plat);
}

ClosedFigure figureAsClosed(const Plat& plat, ChordCorners& corners) {
    PlatMeasures s;
    measureClosure(s, plat, [&](const TraverseState& t) { addChordCorner(corners, t); });
    return closedFrom(s, plat);
}

CourseNode* hangClosingCourse(Plat& plat, const ClosingCourse& course) {
    plat.arena.nodes.push_back(CourseNode{
        closingCourseText(course, plat.angleMode).substr(0, kCourseTextLength), nullptr});
    CourseNode* node = &plat.arena.nodes.back();
    // Hung behind the last course without being counted; an empty plat has nothing to hang it
    // on.
    if (plat.list.head && plat.list.tail) {
        node->next = plat.list.tail->next;
        plat.list.tail->next = node;
    }
    return node;
}

}  // namespace veldorin
