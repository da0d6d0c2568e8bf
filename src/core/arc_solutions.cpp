#include "core/arc_solutions.h"

#include <cmath>

#include "core/number_text.h"

namespace veldorin {

namespace {

// The coarse search tries 0.1 to 360 degrees. With the rounded constants the ratio at 360 is
// still finite, about 6.9 million, so every target below it lies in a bracket; beyond 360 the
// sine changes sign and no search can go.
constexpr int kCoarseStepsPerDegree = 10;
constexpr int kLastCoarseStep = 3600;
constexpr double kFullCircle = 360;

// The ratio of a vanishing arc to its chord, shown for the angle 0.
constexpr double kRatioAtZero = 1;

}  // namespace

double arcChordRatio(double degrees) {
    return (degrees * kArcPi) / (std::sin(degrees / 2 * kArcDegreesToRadians) * 360);
}

bool chordFitsRadius(double chord, double radius) {
    const double half = chord / 2;
    return half * half < radius * radius;
}

bool arcLongerThanCircle(double arcLength, double radius) {
    return arcLength / radius > 2 * kArcPi;
}

double centralAngleFromChordAndRadius(double chord, double radius) {
    const double half = chord / 2;
    const double toCentre = std::sqrt(radius * radius - half * half);
    return 2 * std::atan(half / toCentre);
}

double chordFromAngleAndRadius(double centralAngle, double radius) {
    return std::sin(centralAngle / 2) * (2 * radius);
}

double radiusFromChordAndAngle(double chord, double degrees) {
    return chord / (2 * std::sin(degrees * kArcDegreesToRadians / 2));
}

double segmentArea(double centralAngle, double radius, DistanceUnit unit) {
    const double area = (centralAngle - std::sin(centralAngle)) * (radius * radius / 2);
    return unit == DistanceUnit::Chains ? area * kSquareFeetPerSquareChain : area;
}

std::optional<SearchBracket> coarseBracket(double targetRatio) {
    SearchStep current{0, kRatioAtZero};
    SearchStep lower = current;
    int i = 0;
    do {
        lower = current;
        ++i;
        // Each angle afresh from its step count, never by adding steps up.
        current.angle = static_cast<double>(i) / kCoarseStepsPerDegree;
        current.ratio = arcChordRatio(current.angle);
    } while (current.ratio < targetRatio && i < kLastCoarseStep);
    // A target the whole circle reaches only exactly, or not at all, is no arc.
    if (current.ratio < targetRatio || (i == kLastCoarseStep && current.ratio == targetRatio))
        return std::nullopt;
    return SearchBracket{lower, current};
}

SearchBracket refinedBracket(double startAngle, int stepsPerDegree, double backStep,
                             double targetRatio) {
    const bool fromZero = startAngle == 0;
    double start = startAngle;
    SearchStep current = fromZero ? SearchStep{0, kRatioAtZero} : SearchStep{0, 0};
    SearchStep lower = current;
    int k = 0;
    do {
        lower = current;
        ++k;
        current.angle = static_cast<double>(k) / stepsPerDegree + start;
        current.ratio = arcChordRatio(current.angle);
        if (k == 1 && current.ratio >= targetRatio && !fromZero) {
            // The target lies at or below the first step: begin again two steps lower.
            current.ratio = 0;
            start = startAngle - backStep;
            k = 0;
        }
        // Never past the whole circle, where the ratio turns negative: a target that rounding
        // put beyond the last step below it ends the stage at 360 degrees.
    } while (current.ratio < targetRatio && current.angle < kFullCircle - 0.5 / stepsPerDegree);
    return SearchBracket{lower, current};
}

double selectAngle(const SearchBracket& fine, double targetRatio) {
    const bool lowerNearer = (targetRatio - fine.lower.ratio) < (fine.upper.ratio - targetRatio);
    return lowerNearer && fine.lower.angle != 0 ? fine.lower.angle : fine.upper.angle;
}

}  // namespace veldorin
