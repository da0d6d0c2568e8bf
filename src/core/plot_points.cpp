#include "core/plot_points.h"

#include <algorithm>
#include <cmath>

namespace veldorin {

namespace {

// Below this many dots gathered, putting them in order is left to the end.
constexpr std::size_t kFirstOrdering = 4096;

// 72 dot rows to the inch down against 60 dot columns across.
constexpr double kRowsPerColumn = 1.2;
constexpr double kColumnsPerRow = 60.0 / 72.0;

void putInOrder(PlotPoints& p) {
    std::sort(p.dots.begin(), p.dots.end());
    p.dots.erase(std::unique(p.dots.begin(), p.dots.end()), p.dots.end());
    p.orderedSize = p.dots.size();
}

}  // namespace

void insertDot(PlotPoints& p, Dot dot) {
    p.dots.push_back(dot);
    if (p.lastPoint < dot) p.lastPoint = dot;
    if (p.dots.size() >= 2 * std::max(p.orderedSize, kFirstOrdering)) putInOrder(p);
}

const std::vector<Dot>& orderedDots(PlotPoints& p) {
    if (p.orderedSize != p.dots.size()) putInOrder(p);
    return p.dots;
}

namespace {

// Steps x and y (dots east and south of the start corner) along the course at the scale, and
// calls landed(row, column relative to the start corner) after each step; stops early when it
// returns false.
template <typename F>
void stepAlong(double& x, double& y, long scaleFeetPerInch, const PlotCourse& c, F&& landed) {
    const double sinB = std::sin(c.bearing);
    const double cosB = std::cos(c.bearing);
    const double tanB = cosB != 0 ? sinB / cosB : 0;
    const double cotB = sinB != 0 ? cosB / sinB : 0;
    const bool across = cosB == 0 || (sinB != 0 && tanB >= kRowsPerColumn);
    const double scale = static_cast<double>(scaleFeetPerInch);
    for (double t = 0; t <= c.distance;) {
        if (across) {
            x += c.west ? -1 : 1;
            y += c.south ? kRowsPerColumn * cotB : -kRowsPerColumn * cotB;
            t += (scale / 60) / sinB;
        } else {
            y += c.south ? 1 : -1;
            x += c.west ? -kColumnsPerRow * tanB : kColumnsPerRow * tanB;
            t += (scale / 72) / cosB;
        }
        if (!landed(std::round(y), std::round(x))) return;
    }
}

}  // namespace

void plotCourse(DotPlotter& d, const PlotCourse& course, const std::function<void()>& step) {
    stepAlong(d.x, d.y, d.scale, course, [&](double row, double x) {
        const double column = static_cast<double>(d.startColumn) + x;
        if (row >= 0 && row < kDotRows && column >= 0 && column < kDotColumns)
            insertDot(d.points,
                      Dot{static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column)});
        if (step) step();
        return true;
    });
}

bool completeHeightFits(const std::vector<PlotCourse>& courses, long scale) {
    if (scale <= 0) return false;
    double x = 0, y = 0;
    bool fits = true;
    for (const PlotCourse& c : courses) {
        stepAlong(x, y, scale, c, [&](double row, double) { return fits = row < kDotRows; });
        if (!fits) return false;
    }
    return true;
}

long completeHeightMinimumScale(const std::vector<PlotCourse>& courses, double northSouthDistance,
                                long atLeast) {
    // The figure's own height rules out every scale below this one.
    long scale = static_cast<long>(std::floor(northSouthDistance * 72 / kDotRows));
    scale = std::max({scale, atLeast, 1L});
    while (!completeHeightFits(courses, scale))
        ++scale;
    return scale;
}

}  // namespace veldorin
