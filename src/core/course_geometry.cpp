#include "core/course_geometry.h"

#include <cmath>

#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

void splitCourse(CourseParts& parts, std::string_view text, AngleMode mode) {
    const CourseFields f = courseFields(text, mode);
    parts.northSouth = f.northSouth;
    parts.degrees = f.degrees;
    parts.minutes = f.minutes;
    if (mode == AngleMode::Seconds) parts.seconds = f.seconds;
    parts.eastWest = f.eastWest;
    parts.distanceText = distanceText(f.distance);
}

void courseNumbers(std::string_view degrees, std::string_view minutes, std::string_view seconds,
                   double distance, AngleMode mode, DistanceUnit unit, CourseGeometry& g) {
    double angle = readReal(minutes) / 60 + readReal(degrees);
    if (mode == AngleMode::Seconds) angle += readReal(seconds) / 3600;
    g.bearing = angle / kDegreesPerRadian;
    g.distance = distance;
    if (unit == DistanceUnit::Chains) g.distance *= kFeetPerChain;
    g.latitude = std::cos(g.bearing) * g.distance;
    g.departure = std::sin(g.bearing) * g.distance;
}

void moveAlong(Quadrant quadrant, const CourseGeometry& g, bool withArea, TraverseState& t) {
    // Departure times the northing of the course's midpoint: taken before the move on a
    // northerly course and after it on a southerly one. Over a closed figure the sum is the
    // trapezoid rule, positive clockwise.
    auto areaStep = [&](bool east) {
        if (!withArea) return;
        const double term =
            std::sin(g.bearing) * g.distance * (std::cos(g.bearing) * g.distance / 2 + t.northing);
        if (east)
            t.areaSum += term;
        else
            t.areaSum -= term;
    };
    switch (quadrant) {
        case Quadrant::NorthEast:
            areaStep(true);
            t.northing += g.latitude;
            t.easting += g.departure;
            break;
        case Quadrant::NorthWest:
            areaStep(false);
            t.northing += g.latitude;
            t.easting -= g.departure;
            break;
        case Quadrant::SouthEast:
            t.northing -= g.latitude;
            t.easting += g.departure;
            areaStep(true);
            break;
        case Quadrant::SouthWest:
            t.northing -= g.latitude;
            t.easting -= g.departure;
            areaStep(false);
            break;
        case Quadrant::None:
            break;
    }
}

void computeCourse(CourseParts& parts, AngleMode mode, DistanceUnit unit, bool withArea,
                   CourseGeometry& g, TraverseState& t) {
    courseNumbers(parts.degrees, parts.minutes, parts.seconds, readReal(parts.distanceText), mode,
                  unit, g);
    parts.quadrant = parts.northSouth + parts.eastWest;
    Quadrant quadrant = Quadrant::None;
    if (parts.quadrant == "NE") quadrant = Quadrant::NorthEast;
    if (parts.quadrant == "NW") quadrant = Quadrant::NorthWest;
    if (parts.quadrant == "SE") quadrant = Quadrant::SouthEast;
    if (parts.quadrant == "SW") quadrant = Quadrant::SouthWest;
    moveAlong(quadrant, g, withArea, t);
}

void resetPosition(TraverseState& t) {
    t.northing = 0;
    t.easting = 0;
}

}  // namespace veldorin
