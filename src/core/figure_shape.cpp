#include "core/figure_shape.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/results_lines.h"
#include "core/units.h"
#include "core/walk.h"
#include "core/wrapped_text.h"

namespace veldorin {

namespace {

using Point = TracedPoint;
using Side = TracedSide;

// The most pairs of sides looked at for a crossing: some 20 ms. Only a figure of thousands of
// sides lying over one another (a line walked back and forth) needs more.
constexpr long kMostPairs = 20'000'000;
// Up to this many sides every pair is looked at, which costs less than keeping the sweep's list.
constexpr std::size_t kFewSides = 16;

// A corner less than this from another side lies on it: the arithmetic of a closed figure leaves
// such a corner a few 1e-14 feet to one side or the other.
constexpr double kOnTheSide = 1e-6;

// Which side of the side's line the point p lies on: +1 left, -1 right, 0 on it.
int sideOf(const Side& s, Point p) {
    const Point a = s.from, b = s.to;
    const double length = s.length;
    const double d =
        (b.east - a.east) * (p.north - a.north) - (b.north - a.north) * (p.east - a.east);
    if (std::fabs(d) <= kOnTheSide * length) return 0;
    return d > 0 ? 1 : -1;
}

// Each side's interior crosses the other's at one point: sides that only touch, meet at a
// corner or lie along each other enclose no loop of their own and do not count.
bool crossProperly(const Side& a, const Side& b) {
    return sideOf(a, b.from) * sideOf(a, b.to) < 0 && sideOf(b, a.from) * sideOf(b, a.to) < 0;
}

// The first crossing found, sweeping the sides from west to east: each side is compared only with
// the sides whose east-west extent it overlaps.
bool findCrossing(std::vector<Side>& sides, FigureShape& shape) {
    for (Side& s : sides)
        s.length = std::hypot(s.to.east - s.from.east, s.to.north - s.from.north);
    auto west = [](const Side& s) { return std::min(s.from.east, s.to.east); };
    auto east = [](const Side& s) { return std::max(s.from.east, s.to.east); };
    std::sort(sides.begin(), sides.end(),
              [&](const Side& a, const Side& b) { return west(a) < west(b); });
    auto found = [&](const Side& s, const Side& o) {
        if (std::max(o.from.north, o.to.north) < std::min(s.from.north, s.to.north) ||
            std::min(o.from.north, o.to.north) > std::max(s.from.north, s.to.north) ||
            !crossProperly(s, o))
            return false;
        shape.crossingLine = std::min(s.line, o.line);
        shape.crossedLine = std::max(s.line, o.line);
        return true;
    };
    if (sides.size() <= kFewSides) {
        // The same pairs in the same order as the sweep below, without keeping its list: the
        // sides before this one that reach as far east as it starts.
        for (std::size_t i = 0; i < sides.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (east(sides[j]) >= west(sides[i]) && found(sides[i], sides[j])) return true;
        return false;
    }
    std::vector<const Side*> open;
    long pairs = 0;
    for (const Side& s : sides) {
        const double w = west(s);
        std::erase_if(open, [&](const Side* o) { return east(*o) < w; });
        for (const Side* o : open) {
            if (++pairs > kMostPairs) {
                shape.crossingsUnknown = true;
                return false;
            }
            if (found(s, *o)) return true;
        }
        open.push_back(&s);
    }
    return false;
}

}  // namespace

void startSides(TracedSides& s) {
    s.sides.clear();
    s.last = {};
}

FigureShape figureShapeOf(const Plat& plat, const ChordCorners& corners, TracedSides& s) {
    FigureShape shape;
    shape.areaClosedSquareFeet = corners.twiceArea / 2 + plat.arcAreaTotal;
    shape.areaClosedAcres = shape.areaClosedSquareFeet / kSquareFeetPerAcre;
    if (s.last.east != 0 || s.last.north != 0)
        s.sides.push_back({s.last, {0, 0}, plat.list.count + 1, 0});

    if (!corners.any && plat.arcAreaTotal == 0) return shape;
    if (findCrossing(s.sides, shape))
        shape.turn = FigureTurn::SelfCrossing;
    else if (shape.areaClosedSquareFeet > 0)
        shape.turn = FigureTurn::Clockwise;
    else if (shape.areaClosedSquareFeet < 0)
        shape.turn = FigureTurn::CounterClockwise;
    return shape;
}

FigureShape figureShape(const Plat& plat, const ChordCorners& corners, std::string_view closingText,
                        PlatExtents& extents) {
    // The sides as drawn, and the line back to the start; the closing course, walked last, only
    // reaches the extremes.
    TracedSides sides;
    sides.sides.reserve(static_cast<std::size_t>(std::max(0, int{plat.list.count})) + 2);
    TraverseState traced;
    bool seeded = false;
    extents = PlatExtents{};
    walkCourses(
        plat, WalkOf::TracedFigure, traced,
        [&](const WalkedCourse& c) {
            noteExtremeCorner(extents, seeded, c.line, traced);
            if (c.text.data() != closingText.data()) addSideTo(sides, traced, c.line);
        },
        WalkOptions::closedBy(closingText));
    return figureShapeOf(plat, corners, sides);
}

FigureShape figureShape(const Plat& plat) {
    // The area: the chord polygon's corners, as the closure walks them, by the shoelace rule.
    ChordCorners corners;
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState chords;
    walkChords<false>(plat, WalkRecords{parts, geometry, chords},
                      [&](const CourseGeometry&) { addChordCorner(corners, chords); });
    PlatExtents unused;
    return figureShape(plat, corners, {}, unused);
}

std::string figureTurnName(FigureTurn turn) {
    switch (turn) {
        case FigureTurn::Clockwise:
            return "clockwise";
        case FigureTurn::CounterClockwise:
            return "counter-clockwise";
        case FigureTurn::SelfCrossing:
            return "self-crossing";
        case FigureTurn::NoArea:
            break;
    }
    return "none";
}

std::vector<std::string> figureShapeLines(const FigureShape& shape, int lineCount,
                                          std::size_t width) {
    auto lineName = [&](int line) {
        return line > lineCount ? std::string("the line to close") : "line " + std::to_string(line);
    };
    const std::string area =
        squareFeetText(std::fabs(shape.areaClosedSquareFeet)) + " square feet (" +
        trimLeadingBlanks(formatFixed(std::fabs(shape.areaClosedAcres), 0, 4)) + " acres)";
    std::string words;
    switch (shape.turn) {
        case FigureTurn::Clockwise:
            break;
        case FigureTurn::CounterClockwise:
            words =
                "The courses run counter-clockwise, so the area above is negative; the "
                "figure as closed encloses " +
                area + ".";
            break;
        case FigureTurn::SelfCrossing:
            words = "The figure crosses itself (" + lineName(shape.crossingLine) + " crosses " +
                    lineName(shape.crossedLine) +
                    "): the area above adds the loops it makes, each with the sign of its turn, "
                    "and is not the land enclosed.";
            break;
        case FigureTurn::NoArea:
            if (lineCount > 0) words = "The courses enclose no area.";
            break;
    }
    if (shape.crossingsUnknown)
        words += std::string(words.empty() ? "" : " ") +
                 "The figure has too many sides lying over one another to look at every pair for "
                 "a crossing; its turn is told by the sign of its area alone.";
    return wrapWords(words, width, "  ");
}

}  // namespace veldorin
