/*
 * Measures the turned figure in feet and converts feet to pixels, dots or character columns for
 * three kinds of sketch. computeSketchExtents comes first, since its result feeds the scale limits
 * and placements of them all. Each sketch then finds its smallest scale, tests the chosen one and
 * only then places the figure, because the placements divide by the scale. Apart from the
 * measuring walks, the functions are plain arithmetic on their arguments.
 */
#include "core/sketch_extents.h"

#include <algorithm>
#include <cmath>

#include "core/walk.h"

namespace veldorin {

namespace {

// Walks from the head for lines 1..line, chord courses passed over; line below 1 walks nothing.
void walkTo(const Plat& plat, int line, CourseParts& parts, CourseGeometry& geometry,
            TraverseState& traverse) {
    // Clears what the previous walk left, so that a line below 1 yields 0, the start corner
    // itself.
    resetPosition(traverse);
    walkCourses(
        plat, WalkOf::TracedFigure, WalkRecords{parts, geometry, traverse},
        [](const WalkedCourse&) {}, WalkOptions::firstLines(line));
}

}  // namespace

SketchExtents computeSketchExtents(const Plat& plat, PlatExtents& e, CourseParts& parts,
                                   CourseGeometry& geometry, TraverseState& traverse) {
    // Each point walked to afresh, in this order, so that parts ends on the same course as
    // always.
    walkTo(plat, e.maxNorthingLine, parts, geometry, traverse);
    e.maxNorthing = traverse.northing;
    walkTo(plat, e.maxEastingLine, parts, geometry, traverse);
    e.maxEasting = traverse.easting;
    walkTo(plat, e.minNorthingLine, parts, geometry, traverse);
    e.minNorthing = traverse.northing;
    walkTo(plat, e.minEastingLine, parts, geometry, traverse);
    e.minEasting = traverse.easting;
    resetPosition(traverse);

    SketchExtents s;
    // The start corner is at 0, so the maximum is not below 0 nor the minimum above it, and the
    // absolute values add up to the full span: 120 and -80 give 200.
    s.northSouthDistance = std::fabs(e.maxNorthing) + std::fabs(e.minNorthing);
    s.eastWestDistance = std::fabs(e.maxEasting) + std::fabs(e.minEasting);
    s.startFromWest = s.eastWestDistance - e.maxEasting;
    return s;
}

long nearest(double x) {
    return std::lround(x);
}

double screenFactor(double factor) {
    return factor > 0 ? factor : 1.0;
}

// Feet times dots per inch over the pixels available gives feet per inch. With factors of 1 on 639
// by 199, 1000 feet across needs 112.8 and 500 feet down needs 75.6, so 112.8 is returned.
double screenSmallestScale(const SketchExtents& s, const ScreenDevice& d) {
    const double across =
        s.eastWestDistance * d.horizontalFactor * kScreenDotsPerInchAcross / d.maxX;
    const double down = s.northSouthDistance * d.verticalFactor * kScreenDotsPerInchDown / d.maxY;
    return across > down ? across : down;
}

bool screenScaleAccepted(double scale, double smallest) {
    // The second test matters for a figure without extent: its smallest scale is 0, and a scale of
    // 0 would make screenPlacement divide by zero.
    return scale >= smallest && scale > 0;
}

ScreenPlacement screenPlacement(const SketchExtents& s, const ScreenDevice& d, double scale) {
    ScreenPlacement p;
    p.feetPerPixelAcross = scale / (kScreenDotsPerInchAcross * d.horizontalFactor);
    p.feetPerPixelDown = scale / (kScreenDotsPerInchDown * d.verticalFactor);
    // The start's offset from the west edge plus half the free pixels. At 2 feet per pixel, a
    // figure 800 feet wide starting 100 feet from its west edge gives 50 + (639 - 400) / 2 =
    // 169.5, so 170.
    p.startX = nearest(s.startFromWest / p.feetPerPixelAcross +
                       (d.maxX - s.eastWestDistance / p.feetPerPixelAcross) / 2);
    p.startY = nearest((d.maxY - s.northSouthDistance / p.feetPerPixelDown) / 2);
    return p;
}

PixelStep screenStep(const ScreenPlacement& p, double latitude, double departure) {
    return {nearest(departure / p.feetPerPixelAcross), nearest(-latitude / p.feetPerPixelDown)};
}

long completeMinimumScale(const SketchExtents& s) {
    // The line of 480 dots at 60 to the inch is 8 inches long. The division drops the remainder
    // and the 1 makes up for it: 1000 feet gives 126, at which the figure is 476 dots wide. The
    // result is at least 1, which keeps accepted scales above 0.
    return nearest(s.eastWestDistance) / 8 + 1;
}

bool completeScaleAccepted(long scale, long minimum) {
    return scale >= minimum;
}

CompletePlacement completePlacement(const SketchExtents& s, long scale) {
    CompletePlacement p;
    const double dotsPerFoot = kPrinterGraphicsDotsPerInch / static_cast<double>(scale);
    p.width = nearest(s.eastWestDistance * dotsPerFoot);
    // Whole division, so an odd spare dot falls to the right: a width of 475 leaves 2 on the left
    // and 3 on the right.
    p.margin = (kPrinterGraphicsLineWidth - p.width) / 2;
    p.startColumn = p.margin + nearest(s.startFromWest * dotsPerFoot);
    return p;
}

DotPosition completeDot(const CompletePlacement& p, double x, double y) {
    return {p.startColumn + nearest(x), nearest(y)};
}

int cornersColumns(std::string_view carriage) {
    return carriage == "W" ? kWideCarriageColumns : kNormalCarriageColumns;
}

double cornersMinimumScale(const SketchExtents& s, double charsPerInch, int columns) {
    return s.eastWestDistance * charsPerInch / columns;
}

double cornersSmallestWholeScale(const SketchExtents& s, double charsPerInch, int columns) {
    const double minimum = cornersMinimumScale(s, charsPerInch, columns);
    constexpr double kFarBeyondTyping = 1e9;
    // Written as a negation so that a minimum that is not a number also leaves here, before the
    // loop converts the scale to long.
    if (!(minimum >= 0 && minimum < kFarBeyondTyping)) return std::ceil(minimum);
    // From just below the ceiling, so that the rounding of either comparison cannot skip the
    // first scale that fits; two steps at most reach it.
    double scale = std::max(1.0, std::ceil(minimum) - 1);
    // A minimum of exactly 48 starts at 47 and stops at 48. The step limit ends the loop whatever
    // the comparison returns.
    for (int step = 0;
         step < 4 && !cornersScaleFits(s, static_cast<long>(scale), charsPerInch, columns); ++step)
        scale += 1;
    return scale;
}

bool cornersScaleFits(const SketchExtents& s, long scale, double charsPerInch, int columns) {
    if (scale <= 0) return false;
    return s.eastWestDistance <= static_cast<double>(scale) / charsPerInch * columns;
}

long cornersLine(double northing, long scale) {
    // At 50 feet per inch, a corner 100 feet south of the start is on line -144.
    return nearest(northing * kPrinterDotsPerInchDown / static_cast<double>(scale));
}

long cornersColumn(double easting, double charsPerInch, long scale) {
    return nearest(easting * charsPerInch / static_cast<double>(scale));
}

long cornersLeftMargin(const SketchExtents& s, double charsPerInch, long scale, int columns) {
    const double perFoot = charsPerInch / static_cast<double>(scale);
    // Added to cornersColumn, this keeps corners west of the start on the paper. With 17
    // characters per inch, scale 50 and 132 columns, a figure 200 feet wide starting 50 feet from
    // its west edge gives 17 + (132 - 68) / 2 = 49; its west edge, at column -17, prints at 32.
    return nearest(s.startFromWest * perFoot) +
           (columns - nearest(s.eastWestDistance * perFoot)) / 2;
}

}  // namespace veldorin
