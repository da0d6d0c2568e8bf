#include "core/walk.h"

namespace veldorin {

void stepCourse(WalkedCourse& c, AngleMode mode, DistanceUnit unit, bool withArea,
                TraverseState& position) {
    const CourseFields& f = c.fields = courseFields(c.text, mode);
    courseNumbers(f.degrees, f.minutes, f.seconds, readDistance(f.distance), mode, unit,
                  c.geometry);
    c.quadrant = quadrantOf(f.northSouth, f.eastWest);
    moveAlong(c.quadrant, c.geometry, withArea, position);
    // From the origin as computeCourse moves a fresh position: 0 + x and 0 - x, never -0.
    const double lat = c.geometry.latitude;
    const double dep = c.geometry.departure;
    switch (c.quadrant) {
        case Quadrant::NorthEast:
            c.north = 0.0 + lat, c.east = 0.0 + dep;
            break;
        case Quadrant::NorthWest:
            c.north = 0.0 + lat, c.east = 0.0 - dep;
            break;
        case Quadrant::SouthEast:
            c.north = 0.0 - lat, c.east = 0.0 + dep;
            break;
        case Quadrant::SouthWest:
            c.north = 0.0 - lat, c.east = 0.0 - dep;
            break;
        case Quadrant::None:
            c.north = 0, c.east = 0;
            break;
    }
}

WalkedCourse courseAlone(std::string_view text, AngleMode mode, DistanceUnit unit) {
    WalkedCourse c;
    c.line = 1;
    c.text = text;
    TraverseState position;
    stepCourse(c, mode, unit, false, position);
    return c;
}

void keepLastCourse(const WalkedCourse& c, AngleMode mode, WalkRecords& records) {
    splitCourse(records.parts, c.text, mode);
    records.parts.quadrant = records.parts.northSouth + records.parts.eastWest;
    records.geometry = c.geometry;
}

void advance(TraverseState& position, const WalkedCourse& c) {
    // The same additions the step makes on its own position (x - y is x + -y exactly).
    if (c.quadrant == Quadrant::None) return;
    position.northing += c.north;
    position.easting += c.east;
}

}  // namespace veldorin
