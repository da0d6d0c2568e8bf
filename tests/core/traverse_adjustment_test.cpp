#include "core/traverse_adjustment.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace veldorin {
namespace {

using Courses = std::vector<std::string>;

Plat platOf(const Courses& courses, AngleMode mode = AngleMode::Seconds) {
    Plat plat;
    plat.angleMode = mode;
    clearPlat(plat.list);
    for (const std::string& c : courses)
        appendCourse(plat, c);
    return plat;
}

TraverseAdjustment adjust(const Courses& courses, AdjustmentMethod method,
                          AngleMode mode = AngleMode::Seconds) {
    AdjustmentOptions options;
    options.method = method;
    return adjustTraverse(platOf(courses, mode), options);
}

constexpr double kPi = 3.14159265358979323846;

// A quadrant bearing in seconds (as printed: N 19 46 14.9 W is 19*3600 + 46*60 + 14.9) to an
// azimuth in radians.
double azimuthOf(char ns, double seconds, char ew) {
    const double b = seconds / 3600;
    const double deg = ns == 'N' ? (ew == 'E' ? b : 360 - b) : (ew == 'E' ? 180 - b : 180 + b);
    return deg * kPi / 180;
}

// The publications work their tables by hand: latitudes and departures rounded to 0.001 ft before
// they are balanced, and the rounded corrections nudged so that they add up to the closure. A
// computation carried in full can therefore differ from them by one in the last printed digit,
// and by a few tenths of a second in a direction; that is the tolerance of these comparisons.
constexpr double kLastDigit = 0.0011;
constexpr double kTenthsOfASecond = 0.6 / 3600 * kPi / 180;

// Published figures: Jerry Mahun, "Traverse Computations" (Open Access Surveying Library,
// jerrymahun.com), Chapter E "Traverse Adjustment", section a. "Traverse with Bearings" (Figure
// E-6): the compass rule's adjusted latitudes and departures, lengths and bearings; and Chapter G
// "Area", Example 1 (Figure G-7), the area of the same traverse from its adjusted coordinates.
const Courses kMahunBearingTraverse = {"S680535W472.68", "N194600W216.13", "N455520E276.52",
                                       "S545915E382.24"};

TEST(TraverseAdjustment, CompassRuleReproducesThePublishedTraverse) {
    const TraverseAdjustment a = adjust(kMahunBearingTraverse, AdjustmentMethod::Compass);
    ASSERT_FALSE(a.refused) << a.refusal;
    ASSERT_EQ(a.courses.size(), 4u);
    // Unadjusted sums +0.083 and +0.075 (too far north and east).
    EXPECT_NEAR(a.closure.northingError, 0.083, kLastDigit);
    EXPECT_NEAR(a.closure.eastingError, 0.075, kLastDigit);
    // The published length of CD, 276.479, is the 276.497 of its own adjusted latitude and
    // departure with two digits turned round; the latter is used.
    const struct {
        double lat, dep, length;
        char ns;
        double seconds;
        char ew;
    } published[] = {
        {-176.386, -438.574, 472.715, 'S', 68 * 3600 + 5 * 60 + 27.4, 'W'},
        {203.382, -73.105, 216.122, 'N', 19 * 3600 + 46 * 60 + 14.9, 'W'},
        {192.340, 198.635, 276.497, 'N', 45 * 3600 + 55 * 60 + 20.7, 'E'},
        {-219.336, 313.044, 382.237, 'S', 54 * 3600 + 58 * 60 + 58.0, 'E'},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const AdjustedCourse& c = a.courses[i];
        const auto& p = published[i];
        EXPECT_NEAR(c.adjustedLatitude, p.lat, kLastDigit) << i;
        EXPECT_NEAR(c.adjustedDeparture, p.dep, kLastDigit) << i;
        EXPECT_NEAR(c.adjustedDistance, p.length, kLastDigit) << i;
        EXPECT_NEAR(c.adjustedAzimuth, azimuthOf(p.ns, p.seconds, p.ew), kTenthsOfASecond) << i;
    }
    // Chapter G: with A at 500.000, 2000.000 the corners are B 323.614, 1561.426; C 526.996,
    // 1488.321; D 719.336, 1686.956; the cross products sum to 3,384,174.1 and 3,590,045.6, so
    // the area is 102,935.75 square feet (to the half square foot that corners rounded to the
    // thousandth allow).
    const double corners[][2] = {{323.614, 1561.426}, {526.996, 1488.321}, {719.336, 1686.956}};
    ASSERT_EQ(a.corners.size(), 4u);
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_NEAR(500 + a.corners[k].northing, corners[k - 1][0], kLastDigit) << k;
        EXPECT_NEAR(2000 + a.corners[k].easting, corners[k - 1][1], kLastDigit) << k;
    }
    // The traverse runs clockwise, so its area is positive.
    EXPECT_NEAR(a.adjustedAreaSquareFeet, 102935.75, 0.5);
    EXPECT_NEAR(a.adjustedAreaAcres, 102935.75 / 43560, 1e-5);
}

// Jerry Mahun, "Traverse Computations" (Open Access Surveying Library), solutions to the traverse
// adjustment problems (1) and (2): the compass rule's adjusted latitudes and departures. Problem
// (2) gives azimuths: 226 54 23, 00 00 00, 235 02 29 and 79 35 02, written here as bearings.
TEST(TraverseAdjustment, CompassRuleReproducesThePublishedProblems) {
    const struct {
        Courses courses;
        std::vector<std::pair<double, double>> adjusted;
    } problems[] = {
        {{"S360000E379.25", "S752318W408.90", "N144329W298.65", "N635920E276.55"},
         {{-306.862, 222.954}, {-103.197, -395.637}, {288.809, -75.881}, {121.250, 248.564}}},
        {{"S465423W639.15", "N000000E523.69", "S550229W409.54", "N793502E815.93"},
         {{-436.631, -466.761}, {523.715, -0.023}, {-234.640, -335.663}, {147.556, 802.447}}},
    };
    for (const auto& p : problems) {
        const TraverseAdjustment a = adjust(p.courses, AdjustmentMethod::Compass);
        ASSERT_FALSE(a.refused) << a.refusal;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(a.courses[i].adjustedLatitude, p.adjusted[i].first, kLastDigit) << i;
            EXPECT_NEAR(a.courses[i].adjustedDeparture, p.adjusted[i].second, kLastDigit) << i;
        }
    }
}

// The transit rule on the same published traverse: each correction is the closure error times
// the course's share of the arithmetic sum of the latitudes (or departures), worked here by hand
// from the published unadjusted figures: the latitudes sum to 791.421 without sign, the
// departures to 1023.357; errors +0.083 and +0.075.
TEST(TraverseAdjustment, TransitRuleSpreadsByLatitudeAndDeparture) {
    const TraverseAdjustment a = adjust(kMahunBearingTraverse, AdjustmentMethod::Transit);
    ASSERT_FALSE(a.refused) << a.refusal;
    // AB: -176.357 - 0.083 x 176.357 / 791.421 = -176.375; -438.548 - 0.075 x 438.548 / 1023.357
    // = -438.580. BC: 203.395 - 0.021 = 203.374; -73.093 - 0.005 = -73.098. CD: 192.357 - 0.020
    // = 192.337; 198.651 - 0.015 = 198.636. DA: -219.312 - 0.023 = -219.335; 313.065 - 0.023 =
    // 313.042.
    const double lat[] = {-176.375, 203.374, 192.337, -219.335};
    const double dep[] = {-438.580, -73.098, 198.636, 313.042};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(a.courses[i].adjustedLatitude, lat[i], kLastDigit) << i;
        EXPECT_NEAR(a.courses[i].adjustedDeparture, dep[i], kLastDigit) << i;
    }
    double north = 0, east = 0;
    for (const AdjustedCourse& c : a.courses)
        north += c.adjustedLatitude, east += c.adjustedDeparture;
    EXPECT_NEAR(north, 0, 1e-9);
    EXPECT_NEAR(east, 0, 1e-9);
}

// A square of 500-foot sides along the meridians, 0.04 ft short north and 0.03 ft short east.
// Each course's latitude and departure then have independent errors: along a course its distance
// error (0.02 + 20 ppm x 500 = 0.03 ft), across it its bearing error (10" x 500 ft =
// 0.0242407 ft). By hand: the latitude misclosure has variance 2 x 0.03^2 + 2 x 0.0242407^2 =
// 0.00297522, the departure misclosure the same; the weighted sum of squared residuals is the
// misclosure's quadratic form, (0.04^2 + 0.03^2) / 0.00297522 = 0.840274, over 2 degrees of
// freedom 0.420137 (to about 1e-4: the hand figure leaves out the few hundredths of a foot by
// which the sides differ from 500 and the curvature of the bearing equations); the chi-square
// bounds for 2 degrees of freedom at 95 % are -2 ln 0.975 = 0.0506356 and -2 ln 0.025 = 7.377759.
TEST(TraverseAdjustment, LeastSquaresVarianceFactorAndChiSquareByHand) {
    const TraverseAdjustment a =
        adjust({"N000000E500.00", "N900000E500.00", "S000000E500.04", "N900000W500.03"},
               AdjustmentMethod::LeastSquares);
    ASSERT_FALSE(a.refused) << a.refusal;
    const LeastSquaresStatistics& s = a.statistics;
    EXPECT_TRUE(s.converged);
    EXPECT_EQ(s.observations, 8);
    EXPECT_EQ(s.unknowns, 6);
    EXPECT_EQ(s.redundancy, 2);
    EXPECT_NEAR(s.weightedSumOfSquares, 0.840274, 1e-4);
    EXPECT_NEAR(s.varianceOfUnitWeight, 0.420137, 5e-5);
    EXPECT_NEAR(s.standardDeviationOfUnitWeight, std::sqrt(0.420137), 5e-5);
    EXPECT_NEAR(s.chiSquareLow, 0.0506356, 1e-6);
    EXPECT_NEAR(s.chiSquareHigh, 7.377759, 1e-5);
    EXPECT_TRUE(s.chiSquarePasses);
    // The corrections take the misclosure out and the residuals are small.
    double north = 0, east = 0;
    for (const AdjustedCourse& c : a.courses) {
        north += c.adjustedLatitude, east += c.adjustedDeparture;
        EXPECT_LT(std::fabs(c.bearingResidualSeconds), 10);
        EXPECT_LT(std::fabs(c.distanceResidual), 0.03);
    }
    EXPECT_NEAR(north, 0, 1e-9);
    EXPECT_NEAR(east, 0, 1e-9);
}

TEST(TraverseAdjustment, ChiSquareQuantiles) {
    // Tabulated points of the chi-square distribution.
    EXPECT_NEAR(chiSquareQuantile(0.975, 1), 5.0239, 1e-4);
    EXPECT_NEAR(chiSquareQuantile(0.025, 5), 0.8312, 1e-4);
    EXPECT_NEAR(chiSquareQuantile(0.975, 10), 20.4832, 1e-4);
}

TEST(TraverseAdjustment, LeastSquaresAgreesWithTheCompassRuleOnEqualSides) {
    const Courses rhombus = {"N100000E400.00", "S800020E400.00", "S100000W400.03",
                             "N795940W400.00"};
    const TraverseAdjustment compass = adjust(rhombus, AdjustmentMethod::Compass);
    const TraverseAdjustment ls = adjust(rhombus, AdjustmentMethod::LeastSquares);
    ASSERT_FALSE(ls.refused) << ls.refusal;
    ASSERT_EQ(ls.corners.size(), compass.corners.size());
    for (std::size_t k = 1; k < ls.corners.size(); ++k) {
        const AdjustedCorner& c = ls.corners[k];
        EXPECT_GT(c.sigmaNorthing, 0);
        EXPECT_GE(c.semiMajor, c.semiMinor);
        EXPECT_LE(std::fabs(c.northing - compass.corners[k].northing), c.sigmaNorthing) << k;
        EXPECT_LE(std::fabs(c.easting - compass.corners[k].easting), c.sigmaEasting) << k;
    }
    EXPECT_NEAR(ls.adjustedAreaSquareFeet, compass.adjustedAreaSquareFeet, 1);
}

// The error ellipses the slow way: the normal matrix of the adjusted corners built densely here,
// inverted whole, and each corner's ellipse taken from its block of the full inverse.
std::vector<AdjustedCorner> ellipsesFromTheFullInverse(const TraverseAdjustment& a,
                                                       const AdjustmentOptions& o) {
    const int n = static_cast<int>(a.courses.size());
    const int unknowns = 2 * (n - 1);
    const double sigmaBearing = o.sigmaBearingSeconds / 3600 * kPi / 180;
    Eigen::MatrixXd design = Eigen::MatrixXd::Zero(2 * n, unknowns);
    Eigen::VectorXd weight(2 * n);
    for (int i = 0; i < n; ++i) {
        const int from = i;
        const int to = (i + 1) % n;
        const AdjustedCorner& p = a.corners[static_cast<std::size_t>(from)];
        const AdjustedCorner& q = a.corners[static_cast<std::size_t>(to)];
        const double dn = q.northing - p.northing;
        const double de = q.easting - p.easting;
        const double d2 = dn * dn + de * de;
        const double d = std::sqrt(d2);
        // d(azimuth) and d(distance) by the northing and easting of the course's end.
        const double row[2][2] = {{-de / d2, dn / d2}, {dn / d, de / d}};
        for (int r = 0; r < 2; ++r) {
            if (to != 0) {
                design(2 * i + r, 2 * (to - 1)) += row[r][0];
                design(2 * i + r, 2 * (to - 1) + 1) += row[r][1];
            }
            if (from != 0) {
                design(2 * i + r, 2 * (from - 1)) -= row[r][0];
                design(2 * i + r, 2 * (from - 1) + 1) -= row[r][1];
            }
        }
        const double sigmaDistance =
            o.sigmaDistanceFeet + o.sigmaDistancePpm * 1e-6 * a.courses[i].distance;
        weight(2 * i) = 1 / (sigmaBearing * sigmaBearing);
        weight(2 * i + 1) = 1 / (sigmaDistance * sigmaDistance);
    }
    const Eigen::MatrixXd normal = design.transpose() * weight.asDiagonal() * design;
    const Eigen::MatrixXd covariance = a.statistics.varianceOfUnitWeight * normal.inverse();
    std::vector<AdjustedCorner> out(static_cast<std::size_t>(n));
    for (int k = 1; k < n; ++k) {
        const int j = 2 * (k - 1);
        const double snn = covariance(j, j), see = covariance(j + 1, j + 1);
        const double sne = covariance(j, j + 1);
        AdjustedCorner& c = out[static_cast<std::size_t>(k)];
        c.sigmaNorthing = std::sqrt(snn);
        c.sigmaEasting = std::sqrt(see);
        const double radius = std::hypot((snn - see) / 2, sne);
        c.semiMajor = std::sqrt((snn + see) / 2 + radius);
        c.semiMinor = std::sqrt((snn + see) / 2 - radius);
        c.majorAzimuth = std::atan2(2 * sne, snn - see) / 2;
        if (c.majorAzimuth < 0) c.majorAzimuth += kPi;
    }
    return out;
}

// Twelve courses of uneven lengths and directions, 0.05 ft open.
const Courses kTwelveCourses = {"N123456E312.17", "N784512E145.80", "S034521E402.33",
                                "S562347E88.41",  "S871204W230.05", "S123010W175.60",
                                "N455959W60.12",  "S801545W290.77", "N095930W251.48",
                                "N652211E97.30",  "N301500W120.00", "N851205E218.14"};

TEST(TraverseAdjustment, LeastSquaresEllipsesEqualThoseOfTheFullInverse) {
    const Courses traverses[] = {
        kMahunBearingTraverse,
        kTwelveCourses,
    };
    AdjustmentOptions options;
    options.method = AdjustmentMethod::LeastSquares;
    options.minimumPrecision = 0;
    for (const Courses& courses : traverses) {
        const TraverseAdjustment a = adjustTraverse(platOf(courses), options);
        ASSERT_FALSE(a.refused) << a.refusal;
        ASSERT_TRUE(a.statistics.converged);
        const std::vector<AdjustedCorner> full = ellipsesFromTheFullInverse(a, options);
        auto relative = [](double x, double reference) {
            return std::fabs(x - reference) / std::max(std::fabs(reference), 1e-300);
        };
        for (std::size_t k = 1; k < a.corners.size(); ++k) {
            const AdjustedCorner& c = a.corners[k];
            const AdjustedCorner& f = full[k];
            EXPECT_LT(relative(c.sigmaNorthing, f.sigmaNorthing), 1e-9) << k;
            EXPECT_LT(relative(c.sigmaEasting, f.sigmaEasting), 1e-9) << k;
            EXPECT_LT(relative(c.semiMajor, f.semiMajor), 1e-9) << k;
            EXPECT_LT(relative(c.semiMinor, f.semiMinor), 1e-9) << k;
            EXPECT_LT(relative(c.majorAzimuth, f.majorAzimuth), 1e-9) << k;
        }
    }
}

// An ellipse holds its corner's standard errors: along north and east, a²cos²θ + b²sin²θ = σN²
// and a²sin²θ + b²cos²θ = σE², θ the azimuth of the semi-major axis a from north.
TEST(TraverseAdjustment, EachEllipseHoldsItsCornersStandardErrors) {
    AdjustmentOptions options;
    options.method = AdjustmentMethod::LeastSquares;
    options.minimumPrecision = 0;
    for (const Courses& courses : {kMahunBearingTraverse, kTwelveCourses}) {
        const TraverseAdjustment a = adjustTraverse(platOf(courses), options);
        ASSERT_FALSE(a.refused) << a.refusal;
        for (std::size_t k = 1; k < a.corners.size(); ++k) {
            const AdjustedCorner& c = a.corners[k];
            const double cos = std::cos(c.majorAzimuth), sin = std::sin(c.majorAzimuth);
            const double a2 = c.semiMajor * c.semiMajor, b2 = c.semiMinor * c.semiMinor;
            const double sn2 = c.sigmaNorthing * c.sigmaNorthing;
            const double se2 = c.sigmaEasting * c.sigmaEasting;
            EXPECT_GT(c.semiMajor, c.semiMinor) << k;
            EXPECT_NEAR(a2 * cos * cos + b2 * sin * sin, sn2, 1e-9 * (a2 + b2)) << k;
            EXPECT_NEAR(a2 * sin * sin + b2 * cos * cos, se2, 1e-9 * (a2 + b2)) << k;
        }
    }
}

TEST(TraverseAdjustment, RefusesWhatCannotBeAdjusted) {
    const TraverseAdjustment two =
        adjust({"N450000E100.00", "S450000W100.00"}, AdjustmentMethod::Compass);
    EXPECT_TRUE(two.refused);
    EXPECT_EQ(two.refusal, "A plat needs at least three courses to be adjusted; this one has 2.");
    const TraverseAdjustment open =
        adjust({"N000000E100", "N900000E100", "S000000E100"}, AdjustmentMethod::LeastSquares);
    EXPECT_TRUE(open.refused);
    EXPECT_EQ(open.refusal,
              "The plat does not close well enough to be adjusted: it closes 1:3, worse than the "
              "1:5,000 required (gap 100.000 ft).");
}

TEST(TraverseAdjustment, AnArcMovesWithItsChord) {
    // A square whose east side is an arc bulging east (to the left of its southward chord),
    // segment area 905.86 square feet, with a small misclosure.
    Plat plat = platOf({"N0000E100", "N9000E100.02", "S3000E51.764A", "S0000E51.764A",
                        "S3000W51.764A", "S0000E100C", "N9000W100"},
                       AngleMode::Minutes);
    plat.arcAreaTotal = 905.86;
    for (AdjustmentMethod m :
         {AdjustmentMethod::Compass, AdjustmentMethod::Transit, AdjustmentMethod::LeastSquares}) {
        AdjustmentOptions options;
        options.method = m;
        const TraverseAdjustment a = adjustTraverse(plat, options);
        ASSERT_FALSE(a.refused) << a.refusal;
        ASSERT_EQ(a.courses.size(), 4u);
        EXPECT_TRUE(a.courses[2].arcChord);
        EXPECT_EQ(a.courses[2].line, 6);
        EXPECT_NEAR(a.adjustedAreaSquareFeet, 10000 + 905.86, 2);
    }
}

}  // namespace
}  // namespace veldorin
