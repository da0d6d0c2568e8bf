#include "export/boundary_arcs.h"

#include <cmath>
#include <cstddef>

#include "core/units.h"

namespace veldorin {

namespace {

constexpr double kTurn = 2 * kPi;
// The rounding of a course's bearing: to the minute, or to the second.
constexpr double kMinute = kPi / 10800;
constexpr double kSecond = kPi / 648000;
// The rounding of a course's distance: to a thousandth of the plat's unit.
constexpr double kDistanceRounding = 0.0005;

double azimuthOf(FigurePoint from, FigurePoint to) {
    return std::atan2(to.east - from.east, to.north - from.north);
}

double lengthOf(FigurePoint from, FigurePoint to) {
    return std::hypot(to.east - from.east, to.north - from.north);
}

// theta - sin(theta), without the cancellation of the difference for small angles.
double angleLessSine(double theta) {
    if (theta < 1e-2) {
        const double t2 = theta * theta;
        return theta * t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42));
    }
    return theta - std::sin(theta);
}

// How the segment's area grows with the central angle, the chord kept.
double segmentAreaSlope(double chord, double theta) {
    if (theta < 1e-6) return chord * chord / 12;
    const double half = std::sin(theta / 2);
    const double slope = 2 - angleLessSine(theta) * std::cos(theta / 2) / (half * half * half);
    return chord * chord / 8 * slope;
}

// The central angle whose segment on this chord has this area: the area grows without bound
// toward a whole turn.
double centralAngleFor(double chord, double area) {
    double low = 0, high = kTurn;
    for (int i = 0; i < 200 && high - low > 1e-15; ++i) {
        const double mid = (low + high) / 2;
        (segmentAreaOf(chord, mid) < area ? low : high) = mid;
    }
    return (low + high) / 2;
}

// An arc recovered from its tracing courses, and how far its central angle may be moved.
struct Fitted {
    std::size_t call = 0;
    double chord = 0;
    double sign = 1;  // +1 bulging to the left
    double theta = 0;
    double tolerance = 0;
};

BoundaryArc arcOf(double chord, double theta, bool clockwise) {
    const double sign = clockwise ? 1 : -1;
    return {true, chord / (2 * std::sin(theta / 2)), theta, clockwise,
            sign * segmentAreaOf(chord, theta)};
}

// Whether the tracing courses end where the chord does, within the rounding of their texts.
bool tracingReachesChordEnd(const PlatFigure& f, const BoundaryCall& call, double feetPerUnit,
                            double angleRounding) {
    double east = call.from.east, north = call.from.north, allowed = 0;
    for (std::size_t j = 0; j < call.tracingCount; ++j) {
        const FigureSide& side = f.sides[call.firstTracing + j];
        east += side.to.east - side.from.east;
        north += side.to.north - side.from.north;
        allowed +=
            2 * (kDistanceRounding * feetPerUnit + lengthOf(side.from, side.to) * angleRounding);
    }
    return std::hypot(east - call.to.east, north - call.to.north) <= allowed + 1e-6 * call.length;
}

// The turn from one tracing course to the next, fitted over all of them (their directions are
// rounded each on its own).
double turnPerCourse(const PlatFigure& f, const BoundaryCall& call) {
    const std::size_t n = call.tracingCount;
    double unwrapped = 0, previous = 0, sumJ = 0, sumU = 0, sumJU = 0, sumJJ = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const FigureSide& side = f.sides[call.firstTracing + j];
        const double azimuth = azimuthOf(side.from, side.to);
        if (j > 0) unwrapped += std::remainder(azimuth - previous, kTurn);
        previous = azimuth;
        const double x = static_cast<double>(j);
        sumJ += x;
        sumU += unwrapped;
        sumJU += x * unwrapped;
        sumJJ += x * x;
    }
    const double count = static_cast<double>(n);
    return (count * sumJU - sumJ * sumU) / (count * sumJJ - sumJ * sumJ);
}

// Moves the fitted central angles the least (each in proportion to how its area answers) so that
// the segments add up to the plat's arc area; leaves them when that takes more than the rounding.
void fitToArcArea(std::vector<Fitted>& fitted, double arcArea) {
    std::vector<double> direction(fitted.size());
    for (std::size_t i = 0; i < fitted.size(); ++i)
        direction[i] = fitted[i].sign * segmentAreaSlope(fitted[i].chord, fitted[i].theta);
    double lambda = 0;
    bool converged = false;
    for (int step = 0; step < 50; ++step) {
        double area = 0, slope = 0;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            const double theta = fitted[i].theta + lambda * direction[i];
            if (!(theta > 0 && theta < kTurn)) return;
            area += fitted[i].sign * segmentAreaOf(fitted[i].chord, theta);
            slope += fitted[i].sign * segmentAreaSlope(fitted[i].chord, theta) * direction[i];
        }
        const double miss = area - arcArea;
        if (std::fabs(miss) <= 1e-12 * (std::fabs(arcArea) + 1)) {
            converged = true;
            break;
        }
        if (!(slope != 0)) return;
        lambda -= miss / slope;
    }
    if (!converged) return;
    for (std::size_t i = 0; i < fitted.size(); ++i)
        if (!(std::fabs(lambda * direction[i]) <= fitted[i].tolerance)) return;
    for (std::size_t i = 0; i < fitted.size(); ++i)
        fitted[i].theta += lambda * direction[i];
}

}  // namespace

double segmentAreaOf(double chord, double centralAngle) {
    const double half = std::sin(centralAngle / 2);
    if (centralAngle < 1e-6) return chord * chord * centralAngle / 12;
    return chord * chord * angleLessSine(centralAngle) / (8 * half * half);
}

std::vector<BoundaryArc> boundaryArcs(const PlatFigure& f) {
    std::vector<BoundaryArc> arcs(f.boundary.size());
    const double angleRounding = f.angleMode == AngleMode::Seconds ? kSecond : kMinute;
    const double feetPerUnit = f.distanceUnit == DistanceUnit::Chains ? kFeetPerChain : 1;
    std::vector<Fitted> fitted;
    std::vector<std::size_t> untold;  // arcs traced by a single course: the chord itself
    for (std::size_t i = 0; i < f.boundary.size(); ++i) {
        const BoundaryCall& call = f.boundary[i];
        if (!call.arc || call.tracingCount == 0 || !(call.length > 0)) continue;
        if (!tracingReachesChordEnd(f, call, feetPerUnit, angleRounding)) continue;
        if (call.tracingCount == 1) {
            untold.push_back(i);
            continue;
        }
        const double turn = turnPerCourse(f, call);
        const double n = static_cast<double>(call.tracingCount);
        const double theta = n * std::fabs(turn);
        if (!(theta > 0 && theta < kTurn)) continue;
        fitted.push_back(
            {i, call.length, turn > 0 ? 1.0 : -1.0, theta, 2 * angleRounding * n / (n - 1)});
    }

    const double total = f.arcAreaTotal;
    if (total != 0 && untold.empty() && !fitted.empty()) fitToArcArea(fitted, total);
    for (const Fitted& a : fitted)
        arcs[a.call] = arcOf(a.chord, a.theta, a.sign > 0);
    // One arc that its courses do not shape: the plat's arc area is all that tells its bulge.
    if (total != 0 && untold.size() == 1) {
        double rest = total;
        for (const Fitted& a : fitted)
            rest -= arcs[a.call].segmentArea;
        const BoundaryCall& call = f.boundary[untold.front()];
        if (rest != 0)
            arcs[untold.front()] =
                arcOf(call.length, centralAngleFor(call.length, std::fabs(rest)), rest > 0);
    }
    return arcs;
}

FigurePoint arcPoint(const BoundaryCall& call, const BoundaryArc& arc, double turned) {
    // Each point is reached by the chord from the arc's start: it leaves the tangent at half the
    // angle turned.
    const double sign = arc.clockwise ? 1 : -1;
    const double startTangent = azimuthOf(call.from, call.to) - sign * arc.centralAngle / 2;
    const double direction = startTangent + sign * turned / 2;
    const double length = 2 * arc.radius * std::sin(turned / 2);
    return {call.from.east + length * std::sin(direction),
            call.from.north + length * std::cos(direction)};
}

}  // namespace veldorin
