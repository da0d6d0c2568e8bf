#include "core/walk.h"

namespace veldorin {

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
