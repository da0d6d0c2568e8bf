#include "export/figure_arcs.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace veldorin {

namespace {

// The unit a course's bearing was rounded to when the arc became courses.
double angleStep(AngleMode mode) {
    return mode == AngleMode::Seconds ? kPi / (180 * 3600) : kPi / (180 * 60);
}

FigurePoint along(FigurePoint centre, double radius, double angle) {
    return {centre.east + radius * std::cos(angle), centre.north + radius * std::sin(angle)};
}

// Where the arc starts on its circle, counter-clockwise from east.
double startAngle(const ArcShape& arc) {
    return std::atan2(arc.from.north - arc.centre.north, arc.from.east - arc.centre.east);
}

}  // namespace

ArcShape arcThrough(std::span<const FigurePoint> corners, double chordEast, double chordNorth,
                    AngleMode mode, double lengthStep) {
    ArcShape arc;
    if (corners.empty()) return arc;
    arc.from = corners.front();
    arc.to = corners.back();
    const std::size_t n = corners.size() - 1;
    if (n < 2) return arc;

    // Equal tracing courses, each turned from the one before by the same angle (within the
    // rounding of two bearings), all to the same side.
    double shortest = HUGE_VAL, longest = 0;
    double leastTurn = HUGE_VAL, mostTurn = -HUGE_VAL, turn = 0;
    for (std::size_t j = 1; j <= n; ++j) {
        const double e = corners[j].east - corners[j - 1].east;
        const double no = corners[j].north - corners[j - 1].north;
        const double length = std::hypot(e, no);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        if (j == n) break;
        const double e2 = corners[j + 1].east - corners[j].east;
        const double n2 = corners[j + 1].north - corners[j].north;
        // Counter-clockwise positive, as the figure's east and north make it.
        const double t = std::atan2(e * n2 - no * e2, e * e2 + no * n2);
        leastTurn = std::min(leastTurn, t);
        mostTurn = std::max(mostTurn, t);
        turn += t;
    }
    const double step = angleStep(mode);
    if (!(shortest > 0) || longest - shortest > lengthStep + 1e-9 * longest) return arc;
    // Two courses of the same bearing turn by nothing, or by a hair either way.
    if (mostTurn - leastTurn > 2 * step + 1e-12 || (leastTurn < -1e-12 && mostTurn > 1e-12))
        return arc;
    // The first course leaves the chord by (n-1)/2n of the central angle toward the bulge and
    // the last comes back by as much on the other side: the n-1 turns between them make up
    // (n-1)/n of it.
    const double central = std::fabs(turn) * static_cast<double>(n) / static_cast<double>(n - 1);
    if (!(central > 1e-12) || !(central < 2 * kPi)) return arc;

    // The chord as written meets the traced end, within the rounding of every course.
    const double chord = std::hypot(chordEast, chordNorth);
    const double tracedEast = arc.to.east - arc.from.east;
    const double tracedNorth = arc.to.north - arc.from.north;
    const double traced = std::hypot(tracedEast, tracedNorth);
    const double within = static_cast<double>(n + 1) * lengthStep +
                          (static_cast<double>(n) * longest + chord) * step + 1e-9;
    if (!(traced > 0) || std::hypot(tracedEast - chordEast, tracedNorth - chordNorth) > within)
        return arc;

    arc.traced = true;
    arc.centralAngle = central;
    arc.clockwise = turn < 0;
    const double halfSine = std::sin(central / 2);
    // The radius from the chord or from a tracing course, whichever the rounding of lengths and
    // angles leaves surer: the chord of a flat arc, the tracing course of a nearly whole circle,
    // whose chord is short. Either way r = c / 2 sin(a / 2), and dr / r = dc / c + cot(a / 2) da
    // / 2.
    const double angleOff = step * static_cast<double>(n) / static_cast<double>(n - 1);
    const double each = central / static_cast<double>(n);
    const double chordOff =
        lengthStep / chord + std::fabs(1 / std::tan(central / 2)) / 2 * angleOff;
    const double courseOff = lengthStep / shortest + std::fabs(1 / std::tan(each / 2)) / 2 *
                                                         angleOff / static_cast<double>(n);
    arc.radius = chordOff <= courseOff ? chord / (2 * halfSine)
                                       : (shortest + longest) / 2 / (2 * std::sin(each / 2));
    arc.arcLength = arc.radius * central;
    arc.drawnRadius = traced / (2 * halfSine);
    // The centre lies on the chord's perpendicular bisector, toward the side the arc turns to;
    // past a half circle, cos(central / 2) is negative and puts it on the other side.
    const double toCentre = (arc.clockwise ? -1 : 1) * arc.drawnRadius * std::cos(central / 2);
    arc.centre = {(arc.from.east + arc.to.east) / 2 - tracedNorth / traced * toCentre,
                  (arc.from.north + arc.to.north) / 2 + tracedEast / traced * toCentre};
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
