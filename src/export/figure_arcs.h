// The arcs of a plat as the drawings show them: the circle its tracing courses were laid on, found
// again from those courses and the chord, so that an arc is drawn as an arc and labelled with its
// radius, central angle and length.
#pragma once

#include <span>
#include <vector>

#include "core/course_list.h"

namespace veldorin {

struct FigurePoint {
    double east = 0;   // feet, east positive
    double north = 0;  // feet, north positive
};

// One arc, in feet. `traced` is false when its courses do not lie on one circle (fewer than two
// tracing courses, courses edited since the arc was entered, a chord that does not meet their
// end): such an arc is drawn as its tracing courses, and only its chord is known.
struct ArcShape {
    bool traced = false;
    FigurePoint from;         // the start of the first tracing course
    FigurePoint to;           // the end of the last one
    FigurePoint centre;       // of the circle through from and to
    double drawnRadius = 0;   // centre to from
    double radius = 0;        // from the chord as written and the central angle
    double centralAngle = 0;  // radians, above 0 and below a whole turn
    double arcLength = 0;     // radius times central angle
    bool clockwise = false;   // the arc turns to the right as it is walked
};

// The arc laid through the corners of its tracing courses (`corners`: the start of the first, then
// the end of each, as walked). `chordEast` and `chordNorth` are the chord course's departure and
// latitude in feet. The courses' bearings were rounded to the angle mode's unit and their lengths
// to `lengthStep` feet (a thousandth of the plat's unit) when the arc was entered; whatever lies
// within that rounding is taken as one arc.
ArcShape arcThrough(std::span<const FigurePoint> corners, double chordEast, double chordNorth,
                    AngleMode mode, double lengthStep);

// The arc's points of farthest east, west, north and south that lie on it (none, one or more),
// which its ends and tracing courses may fall short of.
std::vector<FigurePoint> arcExtremes(const ArcShape& arc);

// The point a fraction (0 to 1) of the way along the arc; a point of the chord from `from` to `to`
// when the arc is not traced.
FigurePoint pointOnArc(const ArcShape& arc, double fraction);

// Points along the arc from `from` to `to`, both included, close enough that no chord between two
// of them lies farther than `maxSagitta` feet from the arc.
std::vector<FigurePoint> pointsAlongArc(const ArcShape& arc, double maxSagitta);

}  // namespace veldorin
