// The arcs of a plat as the drawings draw them: the circle an arc's tracing courses were laid on
// (recovered by boundary_arcs.h) put through the ends of those courses, where the figure the
// drawings walk reaches them, so that an arc is drawn as one arc from corner to corner.
#pragma once

#include <vector>

namespace veldorin {

struct FigurePoint {
    double east = 0;   // feet, east positive
    double north = 0;  // feet, north positive
};

// One arc, in feet. `traced` is false when the plat does not tell its circle (see
// boundaryArcs): such an arc is drawn as its tracing courses, and only its chord is known.
struct ArcShape {
    bool traced = false;
    FigurePoint from;         // the start of the first tracing course
    FigurePoint to;           // the end of the last one
    FigurePoint centre;       // of the circle through from and to
    double drawnRadius = 0;   // centre to from
    double radius = 0;        // as recovered: from the chord as written and the central angle
    double centralAngle = 0;  // radians, above 0 and below a whole turn
    double arcLength = 0;     // radius times central angle
    bool clockwise = false;   // the arc turns to the right as it is walked
};

// The arc of that radius, central angle and turn put through `from` and `to`, the ends of its
// tracing courses; not traced when those ends meet.
ArcShape arcThrough(FigurePoint from, FigurePoint to, double radius, double centralAngle,
                    bool clockwise);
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
