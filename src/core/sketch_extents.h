// The size of the turned figure for the sketches, and the rules by which each sketch turns feet
// into screen pixels or printer positions. Scales are always in feet per inch.
#pragma once

#include <string_view>

#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/course_list.h"

namespace veldorin {

// In feet.
struct SketchExtents {
    double eastWestDistance = 0;
    double northSouthDistance = 0;
    // How far east of the most westerly corner the start of the turned list lies.
    double startFromWest = 0;
};

// Measures the list as turned by measureExtents (lines renumbered to the turned order): each of
// the four extreme points is walked to again from the head, chord courses passed over, and its
// coordinate in the turned figure replaces the one in extents. The running position is left at
// 0; parts keeps the fields of the course split last.
SketchExtents computeSketchExtents(const Plat& plat, PlatExtents& extents, CourseParts& parts,
                                   CourseGeometry& geometry, TraverseState& traverse);

// x rounded to the nearest whole number, halves away from zero.
long nearest(double x);

// --- The screen: 72.072 dots to the inch across, 30.075 down. ---

constexpr double kScreenDotsPerInchAcross = 72.072;
constexpr double kScreenDotsPerInchDown = 30.075;

// A scaling factor as the sketch uses it: 0, negative or not a number counts as 1.
double screenFactor(double factor);

// maxX and maxY are the highest pixel column and row of the graphics mode.
struct ScreenDevice {
    double horizontalFactor = 1;
    double verticalFactor = 1;
    int maxX = 639;
    int maxY = 199;
};

// The smallest scale at which the figure fits the screen, across or down, whichever is larger.
double screenSmallestScale(const SketchExtents& sketch, const ScreenDevice& device);
bool screenScaleAccepted(double scale, double smallest);

// Where the figure goes at an accepted scale.
struct ScreenPlacement {
    double feetPerPixelAcross = 0;
    double feetPerPixelDown = 0;
    // The start of the turned list: its bounding box centred, the start on its top edge.
    long startX = 0;
    long startY = 0;
};
ScreenPlacement screenPlacement(const SketchExtents& sketch, const ScreenDevice& device,
                                double scale);

struct PixelStep {
    long dx = 0;
    long dy = 0;
};
// The pen's move for a course of signed latitude (north positive) and departure (east positive);
// screen rows grow downward. Each course is rounded on its own.
PixelStep screenStep(const ScreenPlacement& placement, double latitude, double departure);

// --- The complete printer sketch: 60 graphics dots to the inch across in lines of 480, 72 down.

constexpr double kPrinterGraphicsDotsPerInch = 60;
constexpr double kPrinterDotsPerInchDown = 72;
constexpr int kPrinterGraphicsLineWidth = 480;

long completeMinimumScale(const SketchExtents& sketch);
bool completeScaleAccepted(long scale, long minimum);

struct CompletePlacement {
    long width = 0;        // the figure's width in dots
    long margin = 0;       // dots left of the figure
    long startColumn = 0;  // the start corner, in dot row 0
};
// scale must be accepted (so above 0).
CompletePlacement completePlacement(const SketchExtents& sketch, long scale);

struct DotPosition {
    long column = 0;
    long row = 0;
};
// A point x dots east and y dots south of the start corner.
DotPosition completeDot(const CompletePlacement& placement, double x, double y);

// --- The corners printer sketch: compressed print, 132 or 220 columns, 72 steps to the inch down.

constexpr int kNormalCarriageColumns = 132;
constexpr int kWideCarriageColumns = 220;

// 220 for the carriage setting "W", 132 otherwise.
int cornersColumns(std::string_view carriage);
// A real.
double cornersMinimumScale(const SketchExtents& sketch, double charsPerInch, int columns);
// The smallest whole scale that fits, at least 1: what the sketch offers as its minimum, since
// only whole scales are typed (48.18 offers 49, not the 48 that would be refused). Beyond any
// scale that can be typed it is the minimum rounded up.
double cornersSmallestWholeScale(const SketchExtents& sketch, double charsPerInch, int columns);
// A scale of 0 or below never fits.
bool cornersScaleFits(const SketchExtents& sketch, long scale, double charsPerInch, int columns);
// The printer line (in 1/72-inch steps, 0 at the start corner, negative further south) of a
// corner at running northing n.
long cornersLine(double northing, long scale);
// The character column of a corner at running easting e, relative to the start corner.
long cornersColumn(double easting, double charsPerInch, long scale);
// The blanks before relative column 0.
long cornersLeftMargin(const SketchExtents& sketch, double charsPerInch, long scale, int columns);

}  // namespace veldorin
