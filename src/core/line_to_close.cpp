#include "core/line_to_close.h"

#include <cmath>
#include <cstdint>

#include "core/course_geometry.h"
#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

// From a million on the distance is written with one decimal, to stay within 10 characters.
constexpr double kLongDistance = 1000000;

// A distance under a million to three decimals, as formatFixed writes it (a half in the last
// place away from zero) and cut to 10 characters. The product by 1,000 and its exact error tell
// on which side of a half the distance lies: the fraction left is a whole number of the
// product's units, of which 0.5 is one too, so only at exactly 0.5 can the error decide.
std::string thousandthsText(double d) {
    const double product = d * 1000;
    const double error = std::fma(d, 1000, -product);
    const double below = std::floor(product);
    const double fraction = product - below;
    const auto n = static_cast<std::uint64_t>(below) +
                   (fraction > 0.5 || (fraction == 0.5 && error >= 0) ? 1 : 0);
    char text[24];
    char* at = text + sizeof text;
    std::uint64_t part = n % 1000;
    for (int i = 0; i < 3; ++i, part /= 10)
        *--at = static_cast<char>('0' + part % 10);
    *--at = '.';
    std::uint64_t whole = n / 1000;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    const auto size = static_cast<std::size_t>(text + sizeof text - at);
    return std::string(at, size < 10 ? size : 10);
}

}  // namespace

ClosingCourse closingCourseFor(double northing, double easting) {
    ClosingCourse c;
    // It points from the end back to the start.
    c.northSouth = northing > 0 ? "S" : "N";
    c.eastWest = easting > 0 ? "W" : "E";
    const double d = std::sqrt(northing * northing + easting * easting);
    const double n = std::fabs(northing);
    const double e = std::fabs(easting);

    c.distance = d < kLongDistance ? thousandthsText(d)
                                   : trimLeadingBlanks(formatFixed(d, 8, 1).substr(0, 10));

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
    walkChords<false>(plat, recordsOf(s), [](const CourseGeometry&) {});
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
    measureClosureOnly(s, plat);
    return closedFrom(s, plat);
}

ClosedFigure figureAsClosed(const Plat& plat, ChordCorners& corners) {
    PlatMeasures s;
    measureClosure<false>(s, plat, [&](const TraverseState& t) { addChordCorner(corners, t); });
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
