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

std::string twoDigits(long long n) {
    if (n >= 0 && n <= 9) return "0" + std::to_string(n);
    return std::to_string(n).substr(0, 2);
}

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

    if (n > 0) {
        const double a = std::atan(e / n) * kDegreesPerRadian;
        const double deg = std::trunc(a);
        const double m = 60 * (a - deg);
        const double min = std::trunc(m);
        const double s = 60 * (m - min);
        c.degrees = twoDigits(static_cast<long long>(deg));
        c.minutes = twoDigits(static_cast<long long>(min));
        c.seconds = twoDigits(static_cast<long long>(std::round(s)));  // halves away from zero
    } else {
        c.degrees = "90";
        c.minutes = "00";
        c.seconds = "00";
    }

    if (c.seconds == "60") {
        c.minutes = twoDigits(readWholeNumber(c.minutes) + 1);
        c.seconds = "00";
    }
    if (c.minutes == "60") {
        c.degrees = twoDigits(readWholeNumber(c.degrees) + 1);
        c.minutes = "00";
    }
    // The same letters a typed course gets: due east or west carries N, due north or south E.
    if (c.degrees == "90") c.northSouth = "N";
    if (c.degrees == "00" && c.minutes == "00" && c.seconds == "00") c.eastWest = "E";
    return c;
}

std::string closingCourseDisplay(const ClosingCourse& c) {
    return c.northSouth + " " + c.degrees + " " + c.minutes + " " + c.seconds + " " + c.eastWest +
           " " + c.distance;
}

std::string closingCourseText(const ClosingCourse& c, AngleMode mode) {
    std::string text = c.northSouth + c.degrees + c.minutes;
    if (mode == AngleMode::Seconds) text += c.seconds;
    return text + c.eastWest + c.distance;
}

ClosingCourse lineToClose(PlatMeasures& s, const Plat& plat) {
    s.traverse.northing = 0;
    s.traverse.easting = 0;
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        if (tracesArc(node->text)) continue;
        splitCourse(s.parts, node->text, plat.angleMode);
        computeCourse(s.parts, plat.angleMode, plat.distanceUnit, false, s.geometry, s.traverse);
    }
    double north = s.traverse.northing;
    double east = s.traverse.easting;
    if (plat.distanceUnit == DistanceUnit::Chains) {
        north /= kFeetPerChain;
        east /= kFeetPerChain;
    }
    s.traverse.northing = 0;
    s.traverse.easting = 0;
    return closingCourseFor(north, east);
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
