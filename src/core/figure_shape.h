// The figure a plat's courses make, closed from the last corner back to the point of beginning:
// the area of that polygon, and whether its courses run clockwise, counter-clockwise or cross
// themselves. The report's area is the trapezoid sum of the courses as written, which for a plat
// that does not close depends on where its coordinates start; this one does not, and is the area
// that drawing or GIS software gives the closed figure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <string_view>

#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

enum class FigureTurn {
    Clockwise,
    CounterClockwise,
    SelfCrossing,  // two sides cross: the signed area adds its loops with opposite signs
    NoArea,        // no course, or courses enclosing nothing (out and back along a line)
};

struct FigureShape {
    // The chord polygon through the computed corners, closed back to the point of beginning, plus
    // the arcs' segments; signed as the report's, positive clockwise.
    double areaClosedSquareFeet = 0;
    double areaClosedAcres = 0;
    FigureTurn turn = FigureTurn::NoArea;
    // The first two sides found to cross (lines as counted over every course; the line to close
    // as the line count + 1): the figure as drawn, the arcs as their tracing courses.
    int crossingLine = 0;
    int crossedLine = 0;
    // Not every pair of sides could be looked at (a figure of thousands of sides lying on one
    // another): the turn is then the sign of the area alone.
    bool crossingsUnknown = false;
};

FigureShape figureShape(const Plat& plat);
// The same from the chord corners the closure's walk gathered and one walk of the traced figure;
// with a closing text that walk goes on along it and fills `extents` as figureExtents does.
FigureShape figureShape(const Plat& plat, const ChordCorners& corners, std::string_view closingText,
                        PlatExtents& extents);

// The sides of the figure as drawn (the arcs as their tracing courses), gathered corner by
// corner by whoever walks the traced figure: each from exactly where the last one ended, so that
// neighbours meet and no more. Kept from plat to plat, a stream of plats allocates none.
struct TracedPoint {
    double east = 0;
    double north = 0;
};
struct TracedSide {
    TracedPoint from;
    TracedPoint to;
    int line = 0;
    double length = 0;  // found by the crossing search, once a side
};
struct TracedSides {
    std::vector<TracedSide> sides;
    TracedPoint last;  // where the last side ended
};

void startSides(TracedSides& s);
// The corner a course of the traced figure ends at (not the line to close): a side to it from the
// last, unless the course did not move.
inline void addSideTo(TracedSides& s, const TraverseState& corner, int line) {
    const TracedPoint to{corner.easting, corner.northing};
    if (to.east != s.last.east || to.north != s.last.north)
        s.sides.push_back({s.last, to, line, 0});
    s.last = to;
}
// The shape from the chords' corners and the sides gathered: the line back to the start is added
// as the line count + 1, and the sides are left in another order.
FigureShape figureShapeOf(const Plat& plat, const ChordCorners& corners, TracedSides& sides);

// "clockwise", "counter-clockwise", "self-crossing" or "none".
std::string figureTurnName(FigureTurn turn);

// Lines for the report, in words, each indented and at most `width` characters: none for a
// clockwise figure, which is what the report assumes.
std::vector<std::string> figureShapeLines(const FigureShape& shape, int lineCount,
                                          std::size_t width = 78);

}  // namespace veldorin
