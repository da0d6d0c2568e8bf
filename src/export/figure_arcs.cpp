#include "export/figure_arcs.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace veldorin {

namespace {

FigurePoint along(FigurePoint centre, double radius, double angle) {
    return {centre.east + radius * std::cos(angle), centre.north + radius * std::sin(angle)};
}

// Where the arc starts on its circle, counter-clockwise from east.
double startAngle(const ArcShape& arc) {
    return std::atan2(arc.from.north - arc.centre.north, arc.from.east - arc.centre.east);
}

}  // namespace

ArcShape arcThrough(FigurePoint from, FigurePoint to, double radius, double centralAngle,
                    bool clockwise) {
    ArcShape arc;
    arc.from = from;
    arc.to = to;
    const double tracedEast = to.east - from.east;
    const double tracedNorth = to.north - from.north;
    const double traced = std::hypot(tracedEast, tracedNorth);
    if (!(traced > 0) || !(centralAngle > 0 && centralAngle < 2 * kPi) || !(radius > 0)) return arc;
    arc.traced = true;
    arc.centralAngle = centralAngle;
    arc.clockwise = clockwise;
    arc.radius = radius;
    arc.arcLength = radius * centralAngle;
    arc.drawnRadius = traced / (2 * std::sin(centralAngle / 2));
    // The centre lies on the chord's perpendicular bisector, toward the side the arc turns to;
    // past a half circle, cos(central / 2) is negative and puts it on the other side.
    const double toCentre = (clockwise ? -1 : 1) * arc.drawnRadius * std::cos(centralAngle / 2);
    arc.centre = {(from.east + to.east) / 2 - tracedNorth / traced * toCentre,
                  (from.north + to.north) / 2 + tracedEast / traced * toCentre};
    return arc;
}

std::vector<FigurePoint> arcExtremes(const ArcShape& arc) {
    std::vector<FigurePoint> out;
    if (!arc.traced) return out;
    const double start = startAngle(arc);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double axis = quarter * kPi / 2;
        double swept = arc.clockwise ? start - axis : axis - start;
        swept = std::fmod(swept, 2 * kPi);
        if (swept < 0) swept += 2 * kPi;
        if (swept <= arc.centralAngle) out.push_back(along(arc.centre, arc.drawnRadius, axis));
    }
    return out;
}

FigurePoint pointOnArc(const ArcShape& arc, double fraction) {
    if (!arc.traced)
        return {arc.from.east + (arc.to.east - arc.from.east) * fraction,
                arc.from.north + (arc.to.north - arc.from.north) * fraction};
    const double sweep = arc.clockwise ? -arc.centralAngle : arc.centralAngle;
    return along(arc.centre, arc.drawnRadius, startAngle(arc) + sweep * fraction);
}

std::vector<FigurePoint> pointsAlongArc(const ArcShape& arc, double maxSagitta) {
    if (!arc.traced) return {arc.from, arc.to};
    // A chord spanning the angle a lies r (1 - cos(a / 2)) from its arc at the most.
    const double ratio = maxSagitta / arc.drawnRadius;
    const double widest = ratio >= 1 ? kPi : 2 * std::acos(1 - ratio);
    // Capped, for a radius of light-years asked to a hair's breadth.
    const double pieces = std::min(std::ceil(arc.centralAngle / widest), 1048576.0);
    const auto count = static_cast<std::size_t>(std::max(1.0, pieces));
    std::vector<FigurePoint> out;
    out.reserve(count + 1);
    out.push_back(arc.from);
    const double start = startAngle(arc);
    const double sweep = arc.clockwise ? -arc.centralAngle : arc.centralAngle;
    for (std::size_t k = 1; k < count; ++k)
        out.push_back(along(arc.centre, arc.drawnRadius,
                            start + sweep * static_cast<double>(k) / static_cast<double>(count)));
    out.push_back(arc.to);
    return out;
}

}  // namespace veldorin
