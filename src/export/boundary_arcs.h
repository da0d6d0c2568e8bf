// The circles the arcs of a plat follow, recovered from what the plat holds of them: the chord,
// the run of equal tracing courses before it, and the plat's total of arc segment areas. Maps that
// carry true arcs, and chords close to them, are drawn from these.
#pragma once

#include <vector>

#include "export/plat_figure.h"

namespace veldorin {

struct BoundaryArc {
    // False for a course, and for an arc whose shape the plat does not tell (a chord without
    // tracing courses, or one whose tracing courses do not lead to its end): drawn as its chord.
    bool known = false;
    double radius = 0;        // feet
    double centralAngle = 0;  // radians, above 0 and below a whole turn
    // Turning to the right along the arc, from the chord's start to its end: the arc bulges to
    // the left of its chord.
    bool clockwise = false;
    // Square feet, signed as the plat's arc area: positive for an arc bulging to the left.
    double segmentArea = 0;
};

// One for each call of figure.boundary, in the same order. The central angles come from the
// directions of the tracing courses; when the plat's arc area is known, they are then moved by
// no more than the rounding of those directions so that the segments add up to it.
std::vector<BoundaryArc> boundaryArcs(const PlatFigure& figure);

// The point of the arc `turned` radians from its start (0 to its central angle), in feet from
// the point of beginning.
FigurePoint arcPoint(const BoundaryCall& call, const BoundaryArc& arc, double turned);

// The segment between a chord and an arc of that central angle, unsigned, in square feet.
double segmentAreaOf(double chord, double centralAngle);

}  // namespace veldorin
