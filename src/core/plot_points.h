// The complete printer sketch's dots: every course stepped along one dot row or one dot column at
// a time, and the dots kept as an ordered set, row by row and left to right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace veldorin {

// The printer places 60 graphics dots to the inch across, in lines of 480, and 72 down.
constexpr int kDotColumns = 480;
constexpr int kDotRows = 10000;  // rows 0 to 9999

struct Dot {
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    friend constexpr bool operator==(Dot, Dot) = default;
    friend constexpr bool operator<(Dot a, Dot b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    }
};

// The dots plotted so far. Dots are gathered as they come and put in order, each once, from
// time to time and at the end, so plotting a long straight course stays fast and memory stays
// within twice the number of distinct dots.
struct PlotPoints {
    std::vector<Dot> dots;
    std::size_t orderedSize = 0;  // dots[0, orderedSize) are in order, each once
    // The greatest dot plotted: the band printer's sign that the drawing ends there.
    Dot lastPoint;
};

// Adds a dot (a dot already present changes nothing) and raises lastPoint to it.
void insertDot(PlotPoints& points, Dot dot);
// The dots in order, each once.
const std::vector<Dot>& orderedDots(PlotPoints& points);

// Where the pen is while courses are stepped: x dots east and y dots south of the start corner.
// Neither is reset at a corner: the last step of a course can land up to one step past its end,
// and the next course goes on from there.
struct DotPlotter {
    long scale = 1;        // feet per inch, above 0
    long startColumn = 0;  // the dot column of the start corner, which is in dot row 0
    double x = 0;
    double y = 0;
    PlotPoints points;
};

// A course as the plotting needs it: its bearing (radians, 0 to 90 degrees from north or south),
// its length in feet and its quadrant.
struct PlotCourse {
    double bearing = 0;
    double distance = 0;
    bool south = false;
    bool west = false;
};

// Steps along one course. Steps across, one dot column at a time, when the course covers at least
// as many dot columns as dot rows, and down one dot row at a time otherwise; every step plots the
// dot it lands on when that lies within the rows and columns, and is counted by step.
void plotCourse(DotPlotter& plotter, const PlotCourse& course, const std::function<void()>& step);

// Whether every step of the courses, from the start corner, lands within the dot rows at a scale,
// so that no part of the figure would be left off. The courses' rounding and the steps past each
// course's end count, as they do when plotting.
bool completeHeightFits(const std::vector<PlotCourse>& courses, long scale);
// The smallest scale, from atLeast on, at which they do, for a figure of that north-south size in
// feet.
long completeHeightMinimumScale(const std::vector<PlotCourse>& courses, double northSouthDistance,
                                long atLeast);

}  // namespace veldorin
