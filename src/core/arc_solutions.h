// The arithmetic of solving a circular arc from two of its radius, chord and arc length: central
// angle, segment area, and the stepwise search for the angle of a given arc-to-chord ratio.
#pragma once

#include <optional>
#include <string>

#include "core/bearing_text.h"
#include "core/course_list.h"
#include "core/units.h"

namespace veldorin {

// The arc subsystem's own rounded constants; its printed results depend on them in the last
// digits, so they are not the full-precision values.
constexpr double kArcPi = 3.14159265;
constexpr double kArcDegreesToRadians = 0.01745329;
constexpr double kArcRadiansToDegrees = 57.2957796;

// Arc length over chord for a central angle in degrees: (A * pi) / (sin(A/2 deg) * 360). Tends
// to 1 (1.00000014 with these constants) at 0 and grows steadily up to 360 degrees.
double arcChordRatio(double degrees);

// Whether a chord fits a circle of the radius: half the chord must be shorter than the radius.
bool chordFitsRadius(double chord, double radius);
// Whether an arc runs on past its whole circle: its central angle would exceed 360 degrees and
// its chord come out negative.
bool arcLongerThanCircle(double arcLength, double radius);
// Central angle in radians of a chord in a circle of the radius (the chord must fit).
double centralAngleFromChordAndRadius(double chord, double radius);
// Chord of a central angle (radians) in a circle of the radius.
double chordFromAngleAndRadius(double centralAngle, double radius);
// Radius of the circle in which the chord spans the central angle given in degrees.
double radiusFromChordAndAngle(double chord, double degrees);
// Area in square feet between arc and chord: (theta - sin theta) * r^2 / 2, with theta in
// radians and r in the plat's unit (square chains turned into square feet).
double segmentArea(double centralAngle, double radius, DistanceUnit unit);

// One angle tried by the search and the ratio it gives.
struct SearchStep {
    double angle = 0;  // degrees
    double ratio = 0;
};
// The last angle below the target ratio and the first that reaches it.
struct SearchBracket {
    SearchStep lower;
    SearchStep upper;
};

// The coarse stage: 0.1-degree steps up from 0 until the ratio reaches the target. Empty when the
// target is at or beyond the ratio at 360 degrees (the arc and chord cannot belong to one arc).
// When the very first step reaches it, the lower step is angle 0 with ratio 1.
std::optional<SearchBracket> coarseBracket(double targetRatio);
// A refinement stage from the lower angle of the stage before, in steps of 1/stepsPerDegree
// degree. A first step that already reaches the target starts the stage again backStep degrees
// lower, except from 0, below which there is no angle to go back to.
SearchBracket refinedBracket(double startAngle, int stepsPerDegree, double backStep,
                             double targetRatio);
// The angle of the fine bracket whose ratio is nearer the target, the upper one on a tie; never
// 0, which would be no arc at all.
double selectAngle(const SearchBracket& fine, double targetRatio);

}  // namespace veldorin
