// The figure of a plat as the sketches draw it, in feet from the point of beginning: the arcs as
// their tracing courses (chord courses passed over) and as the arcs they trace, the gap back to
// the start, and the label of every side. What every drawing for other software is made from.
#pragma once

#include <string>
#include <vector>

#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/course_list.h"
#include "export/figure_arcs.h"

namespace veldorin {

enum class SideKind { Course, ArcTracing, ClosingGap };

struct FigureSide {
    FigurePoint from;
    FigurePoint to;
    SideKind kind = SideKind::Course;
    int line = 0;            // the course's line number; 0 for the closing gap
    std::string courseText;  // as held in the plat; the closing course's text for the gap
    std::string bearing;     // "N 45°30' E"
};

// A text set along a direction: centred on `at`, turned to run along from-to (kept upright by
// whoever draws it) and pushed off the figure to the outside.
struct FigureLabel {
    FigurePoint at;
    FigurePoint from;
    FigurePoint to;
    std::string text;  // UTF-8; bearings use the degree sign
    // +1 when the outside of the figure lies to the left of from-to, -1 to the right.
    int outside = 1;
    bool gap = false;        // the closing gap's length
    bool arc = false;        // an arc's, set at the middle of the arc
    int line = 0;            // the course's line, an arc's chord's; 0 for the gap
    int arcIndex = -1;       // into PlatFigure::arcs
    std::string secondLine;  // an arc's chord under its radius, angle and length
    std::string bearing;     // the call in two parts, for a table: "N 45°30' E"
    std::string distance;    // "123.45 ft"
};

// An arc: its tracing courses among the sides, its chord as written, and the circle.
struct FigureArc {
    std::size_t firstSide = 0;
    std::size_t sideCount = 0;
    int line = 0;  // the chord course's
    std::string chordBearing;
    std::string chordDistance;  // with its unit
    ArcShape shape;
    // The shape's radius, central angle and length as written on a drawing, in the plat's unit;
    // empty when the arc is not traced.
    std::string radius, centralAngle, length;
};

// One call of the boundary as the closure walks it (the tracing courses passed over): a course, or
// an arc from where its chord starts to where it ends, with the run of tracing sides that draw it.
// What maps are made from: their corners are the closure's.
struct BoundaryCall {
    FigurePoint from;
    FigurePoint to;
    int line = 0;            // the course's line number; the chord's for an arc
    std::string courseText;  // as held in the plat
    std::string bearing;     // "N 45°30' E"
    double length = 0;       // feet
    bool arc = false;        // an arc's chord
    // The arc's tracing courses: sides[firstTracing] on, tracingCount of them (none for a course,
    // or for a chord with no tracing courses before it).
    std::size_t firstTracing = 0;
    std::size_t tracingCount = 0;
};

struct PlatFigure {
    std::string title;
    AngleMode angleMode = AngleMode::Minutes;
    DistanceUnit distanceUnit = DistanceUnit::Feet;
    double arcAreaTotal = 0;  // the plat's, in square feet
    TraverseResult closure;   // the plat's closure and area
    std::vector<BoundaryCall> boundary;
    // Lines of text for the foot of a drawing: closure and area.
    std::vector<std::string> notes;
    std::vector<FigureSide> sides;  // in the order walked; the closing gap, if any, last
    std::vector<FigureLabel> labels;
    std::vector<FigureArc> arcs;  // in the order walked
    double gapLength = 0;         // feet; the dashed side is drawn only when it is not negligible
    // The figure's extreme points, over every side and every arc.
    double minEast = 0, maxEast = 0, minNorth = 0, maxNorth = 0;
};

// A gap shorter than this (the closing course shows 0.000) is not drawn.
constexpr double kNegligibleGap = 0.0005;

// The figure of the plat; the title heads a drawing.
PlatFigure platFigure(const Plat& plat, const std::string& title);

}  // namespace veldorin
