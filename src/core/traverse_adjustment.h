// Spreading a small misclosure over the courses of a plat, as survey reports state it: by the
// compass (Bowditch) rule, the transit rule, or least squares with the corners as unknowns.
#pragma once

#include <string>
#include <vector>

#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

enum class AdjustmentMethod { Compass, Transit, LeastSquares };

struct AdjustmentOptions {
    AdjustmentMethod method = AdjustmentMethod::Compass;
    // The precision a plat must reach, as the N of 1:N, before it is adjusted; a plat closing
    // worse is refused (it is not closed, or it holds a blunder to be found first).
    double minimumPrecision = 5000;
    // Standard errors of the observations, for least squares.
    double sigmaBearingSeconds = 10;
    double sigmaDistanceFeet = 0.02;
    double sigmaDistancePpm = 20;
};

// One course of the chord polygon (an arc enters as its chord, held rigid). Lengths in feet,
// latitudes north positive, departures east positive, azimuths in radians clockwise from north.
struct AdjustedCourse {
    int line = 0;  // counted over every course of the plat
    std::string text;
    bool arcChord = false;
    double distance = 0;
    double azimuth = 0;
    double latitude = 0;
    double departure = 0;
    double latitudeCorrection = 0;
    double departureCorrection = 0;
    double adjustedLatitude = 0;
    double adjustedDeparture = 0;
    double adjustedDistance = 0;
    double adjustedAzimuth = 0;
    // Least squares: adjusted less observed.
    double bearingResidualSeconds = 0;
    double distanceResidual = 0;
};

// A corner, from the point of beginning; corner 0 is the point of beginning itself, corner k the
// end of course k. Least squares also gives its standard error ellipse (a posteriori).
struct AdjustedCorner {
    double northing = 0;
    double easting = 0;
    double sigmaNorthing = 0;
    double sigmaEasting = 0;
    double semiMajor = 0;
    double semiMinor = 0;
    double majorAzimuth = 0;  // radians clockwise from north, 0 to pi
};

struct LeastSquaresStatistics {
    int observations = 0;
    int unknowns = 0;
    int redundancy = 0;
    int iterations = 0;
    bool converged = false;
    double weightedSumOfSquares = 0;  // v'Wv
    double varianceOfUnitWeight = 0;  // v'Wv / redundancy
    double standardDeviationOfUnitWeight = 0;
    double chiSquareLow = 0;   // the 2.5 % point for the redundancy
    double chiSquareHigh = 0;  // the 97.5 % point
    bool chiSquarePasses = false;
};

struct TraverseAdjustment {
    bool refused = false;
    std::string refusal;  // why, in words
    AdjustmentMethod method = AdjustmentMethod::Compass;
    TraverseResult closure;  // of the plat as written
    std::vector<AdjustedCourse> courses;
    std::vector<AdjustedCorner> corners;
    double adjustedAreaSquareFeet = 0;  // the adjusted corners' area plus the arc segments
    double adjustedAreaAcres = 0;
    LeastSquaresStatistics statistics;  // least squares only
};

TraverseAdjustment adjustTraverse(const Plat& plat, const AdjustmentOptions& options = {});

// The chi-square distribution's point below which the fraction p of its mass lies, for the given
// degrees of freedom.
double chiSquareQuantile(double p, int degreesOfFreedom);

}  // namespace veldorin
