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

bool completeHeightFits(double northSouthDistance, long scale) {
    if (scale <= 0) return false;
    return northSouthDistance * 72 / static_cast<double>(scale) <= kDotRows - 2;
}

long completeHeightMinimumScale(double northSouthDistance) {
    long scale = static_cast<long>(std::ceil(northSouthDistance * 72 / (kDotRows - 2)));
    if (scale < 1) scale = 1;
    while (!completeHeightFits(northSouthDistance, scale))
        ++scale;
    while (scale > 1 && completeHeightFits(northSouthDistance, scale - 1))
        --scale;
    return scale;
}

void plotCourse(DotPlotter& d, double bearing, double distance, bool south, bool west,
                const std::function<void()>& step) {
    const double sinB = std::sin(bearing);
    const double cosB = std::cos(bearing);
    const double tanB = cosB != 0 ? sinB / cosB : 0;
    const double cotB = sinB != 0 ? cosB / sinB : 0;
    const bool across = cosB == 0 || (sinB != 0 && tanB >= kRowsPerColumn);
    const double scale = static_cast<double>(d.scale);
    for (double t = 0; t <= distance;) {
        if (across) {
            d.x += west ? -1 : 1;
            d.y += south ? kRowsPerColumn * cotB : -kRowsPerColumn * cotB;
            t += (scale / 60) / sinB;
        } else {
            d.y += south ? 1 : -1;
            d.x += west ? -kColumnsPerRow * tanB : kColumnsPerRow * tanB;
            t += (scale / 72) / cosB;
        }
        const double row = std::round(d.y);
        const double column = static_cast<double>(d.startColumn) + std::round(d.x);
        if (row >= 0 && row < kDotRows && column >= 0 && column < kDotColumns)
            insertDot(d.points,
                      Dot{static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column)});
        if (step) step();
    }
}

}  // namespace veldorin
