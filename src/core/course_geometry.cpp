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

void computeCourse(CourseParts& parts, AngleMode mode, DistanceUnit unit, bool withArea,
                   CourseGeometry& g, TraverseState& t) {
    double angle = readReal(parts.minutes) / 60 + readReal(parts.degrees);
    if (mode == AngleMode::Seconds) angle += readReal(parts.seconds) / 3600;
    g.bearing = angle / kDegreesPerRadian;
    g.distance = readReal(parts.distanceText);
    if (unit == DistanceUnit::Chains) g.distance *= kFeetPerChain;
    g.latitude = std::cos(g.bearing) * g.distance;
    g.departure = std::sin(g.bearing) * g.distance;

    // Departure times the northing of the course's midpoint: taken before the move on a
    // northerly course and after it on a southerly one. Over a closed figure the sum is the
    // trapezoid rule, positive clockwise.
    auto areaStep = [&] {
        if (!withArea) return;
        const double term =
            std::sin(g.bearing) * g.distance * (std::cos(g.bearing) * g.distance / 2 + t.northing);
        if (parts.eastWest == "E")
            t.areaSum += term;
        else
            t.areaSum -= term;
    };

    parts.quadrant = parts.northSouth + parts.eastWest;
    if (parts.quadrant == "NE") {
        areaStep();
        t.northing += g.latitude;
        t.easting += g.departure;
    } else if (parts.quadrant == "NW") {
        areaStep();
        t.northing += g.latitude;
        t.easting -= g.departure;
    } else if (parts.quadrant == "SE") {
        t.northing -= g.latitude;
        t.easting += g.departure;
        areaStep();
    } else if (parts.quadrant == "SW") {
        t.northing -= g.latitude;
        t.easting -= g.departure;
        areaStep();
    }
}

void resetPosition(TraverseState& t) {
    t.northing = 0;
    t.easting = 0;
}

}  // namespace veldorin
