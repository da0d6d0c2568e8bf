#include "core/course_geometry.h"

#include <cmath>
#include <cstddef>
#include <memory>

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

const BearingTurn* twoDigitBearingTurns() {
    static const std::unique_ptr<BearingTurn[]> turns = [] {
        auto t = std::make_unique<BearingTurn[]>(100 * 100);
        for (int d = 0; d < 100; ++d)
            for (int m = 0; m < 100; ++m) {
                // As a course alone reads its fields "dd" and "mm".
                const double angle = static_cast<double>(m) / 60 + static_cast<double>(d);
                BearingTurn& turn = t[static_cast<std::size_t>(d * 100 + m)];
                turn.bearing = angle / kDegreesPerRadian;
                turn.cosine = std::cos(turn.bearing);
                turn.sine = std::sin(turn.bearing);
            }
        return t;
    }();
    return turns.get();
}

void courseNumbersOfAngle(int degrees, int minutes, int seconds, CourseGeometry& g) {
    // The additions of courseNumbersOfAnyAngle in its order, on the same whole numbers.
    double angle = static_cast<double>(minutes) / 60 + static_cast<double>(degrees);
    angle += static_cast<double>(seconds) / 3600;
    g.bearing = angle / kDegreesPerRadian;
    g.latitude = std::cos(g.bearing) * g.distance;
    g.departure = std::sin(g.bearing) * g.distance;
}

void courseNumbersOfAnyAngle(std::string_view degrees, std::string_view minutes,
                             std::string_view seconds, AngleMode mode, CourseGeometry& g) {
    double angle = readReal(minutes) / 60 + readReal(degrees);
    if (mode == AngleMode::Seconds) angle += readReal(seconds) / 3600;
    g.bearing = angle / kDegreesPerRadian;
    g.latitude = std::cos(g.bearing) * g.distance;
    g.departure = std::sin(g.bearing) * g.distance;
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
