#include "core/traverse_adjustment.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <algorithm>
#include <cmath>

#include "core/blunder_search.h"
#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {

namespace {

// Gauss-Newton stops once no corner moves by more than this (feet), or after so many rounds.
constexpr double kConverged = 1e-10;
constexpr int kMaxIterations = 50;

double azimuthOf(double latitude, double departure) {
    double a = std::atan2(departure, latitude);
    if (a < 0) a += 2 * kPi;
    return a;
}

double wrapAngle(double a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a <= -kPi)
        a += 2 * kPi;
    return a;
}

// The courses of the chord polygon, by the plat's own geometry step.
std::vector<AdjustedCourse> observedCourses(const Plat& plat) {
    std::vector<AdjustedCourse> out;
    TraverseState position;
    walkCourses(plat, WalkOf::Chords, position, [&](const WalkedCourse& w) {
        AdjustedCourse c;
        c.line = w.line;
        c.text = w.text;
        c.arcChord = isChord(w.text);
        c.distance = w.geometry.distance;
        c.latitude = w.north;
        c.departure = w.east;
        c.azimuth = azimuthOf(c.latitude, c.departure);
        out.push_back(c);
    });
    return out;
}

// Corners from the adjusted latitudes and departures, and the adjusted lengths and directions.
void finish(TraverseAdjustment& a, const Plat& plat) {
    double north = 0;
    double east = 0;
    double area = 0;
    a.corners.assign(1, AdjustedCorner{});
    for (std::size_t i = 0; i < a.courses.size(); ++i) {
        AdjustedCourse& c = a.courses[i];
        c.adjustedDistance = std::hypot(c.adjustedLatitude, c.adjustedDeparture);
        c.adjustedAzimuth = azimuthOf(c.adjustedLatitude, c.adjustedDeparture);
        // Departure times the northing of the course's middle: positive for a figure run
        // clockwise, as the plat's own area is.
        area += c.adjustedDeparture * (north + c.adjustedLatitude / 2);
        north += c.adjustedLatitude;
        east += c.adjustedDeparture;
        if (i + 1 < a.courses.size()) {
            AdjustedCorner corner;
            corner.northing = north;
            corner.easting = east;
            a.corners.push_back(corner);
        }
    }
    a.adjustedAreaSquareFeet = area + plat.arcAreaTotal;
    a.adjustedAreaAcres = a.adjustedAreaSquareFeet / kSquareFeetPerAcre;
}

void proportional(TraverseAdjustment& a, bool byLength) {
    double sumLat = 0;
    double sumDep = 0;
    for (const AdjustedCourse& c : a.courses) {
        sumLat += byLength ? c.distance : std::fabs(c.latitude);
        sumDep += byLength ? c.distance : std::fabs(c.departure);
    }
    const double errLat = a.closure.northingError;
    const double errDep = a.closure.eastingError;
    for (AdjustedCourse& c : a.courses) {
        const double shareLat = byLength ? c.distance : std::fabs(c.latitude);
        const double shareDep = byLength ? c.distance : std::fabs(c.departure);
        c.latitudeCorrection = sumLat > 0 ? -errLat * shareLat / sumLat : 0;
        c.departureCorrection = sumDep > 0 ? -errDep * shareDep / sumDep : 0;
        c.adjustedLatitude = c.latitude + c.latitudeCorrection;
        c.adjustedDeparture = c.departure + c.departureCorrection;
    }
}

// The regularised lower incomplete gamma function P(a, x).
double lowerGammaRatio(double a, double x) {
    if (x <= 0) return 0;
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a;
        double sum = term;
        for (int n = 1; n < 1000; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * 1e-16) break;
        }
        return sum * std::exp(logPrefix);
    }
    // The continued fraction for the upper part (modified Lentz).
    const double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < 1e-16) break;
    }
    return 1 - std::exp(logPrefix) * h;
}

using Block = Eigen::Matrix2d;

// The diagonal 2x2 blocks of the inverse of a symmetric positive definite block tridiagonal
// matrix of `corners` blocks, as the normal equations of a closed traverse are with its point of
// beginning held: corner k is tied only to corners k - 1 and k + 1. The whole inverse is dense
// and would cost a solve per unknown; the recurrence of Takahashi, Fagan and Chin gives its
// diagonal blocks from the block factorisation in one pass each way. Going back from the last
// corner only adds positive semidefinite terms, so nothing cancels however long the traverse.
std::vector<Block> diagonalBlocksOfInverse(const Eigen::SparseMatrix<double>& m, int corners) {
    const std::size_t count = static_cast<std::size_t>(corners);
    auto block = [&](int row, int column) {
        Block b;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                b(r, c) = m.coeff(2 * row + r, 2 * column + c);
        return b;
    };
    // Forward: the pivots (Schur complements) S_k = D_k - C_{k-1}' S_{k-1}^-1 C_{k-1}, with C_k
    // the block tying corner k to corner k + 1, and G_k = S_k^-1 C_k.
    std::vector<Block> pivotInverse(count);
    std::vector<Block> gain(count);
    Block previous = Block::Zero();  // C_{k-1}' S_{k-1}^-1 C_{k-1}
    for (int k = 0; k < corners; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        pivotInverse[i] = (block(k, k) - previous).inverse();
        if (k + 1 < corners) {
            const Block tie = block(k, k + 1);
            gain[i] = pivotInverse[i] * tie;
            previous = tie.transpose() * gain[i];
        }
    }
    // Back: Z_kk = S_k^-1 + G_k Z_{k+1,k+1} G_k'.
    std::vector<Block> inverse(count);
    inverse[count - 1] = pivotInverse[count - 1];
    for (std::size_t i = count - 1; i-- > 0;)
        inverse[i] = pivotInverse[i] + gain[i] * inverse[i + 1] * gain[i].transpose();
    return inverse;
}

void leastSquares(TraverseAdjustment& a, const Plat& plat, const AdjustmentOptions& o) {
    std::vector<AdjustedCourse>& courses = a.courses;
    const int n = static_cast<int>(courses.size());
    const int unknowns = 2 * (n - 1);
    const int observations = 2 * n;
    const double sigmaBearing = o.sigmaBearingSeconds / kSecondsPerRadian;

    // Start from the compass rule's corners.
    proportional(a, true);
    Eigen::VectorXd x(unknowns);
    {
        double north = 0;
        double east = 0;
        for (int i = 0; i + 1 < n; ++i) {
            north += courses[static_cast<std::size_t>(i)].adjustedLatitude;
            east += courses[static_cast<std::size_t>(i)].adjustedDeparture;
            x(2 * i) = north;
            x(2 * i + 1) = east;
        }
    }
    Eigen::VectorXd weight(observations);
    for (int i = 0; i < n; ++i) {
        const AdjustedCourse& c = courses[static_cast<std::size_t>(i)];
        const double sigmaDistance = o.sigmaDistanceFeet + o.sigmaDistancePpm * 1e-6 * c.distance;
        weight(2 * i) = 1 / (sigmaBearing * sigmaBearing);
        weight(2 * i + 1) = 1 / (sigmaDistance * sigmaDistance);
    }

    // Corner k (0 the point of beginning, held) as a northing and easting, and the column of its
    // northing among the unknowns (-1 when held).
    auto corner = [&](int k, double& north, double& east) {
        k %= n;
        north = k == 0 ? 0 : x(2 * (k - 1));
        east = k == 0 ? 0 : x(2 * (k - 1) + 1);
        return k == 0 ? -1 : 2 * (k - 1);
    };
    // Each observation touches the four coordinates of its course's two ends at most, so the
    // normal equations are summed observation by observation, and they are sparse: with the point
    // of beginning held, a corner is tied only to the corners before and after it.
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::SparseMatrix<double> normal(unknowns, unknowns);
    Eigen::VectorXd rhs(unknowns);
    Eigen::VectorXd misclosure(observations);  // observed less computed
    auto linearise = [&] {
        entries.clear();
        rhs.setZero();
        for (int i = 0; i < n; ++i) {
            double n0, e0, n1, e1;
            const int from = corner(i, n0, e0);
            const int to = corner(i + 1, n1, e1);
            const double dn = n1 - n0;
            const double de = e1 - e0;
            const double d2 = dn * dn + de * de;
            const double d = std::sqrt(d2);
            const AdjustedCourse& c = courses[static_cast<std::size_t>(i)];
            misclosure(2 * i) = wrapAngle(c.azimuth - azimuthOf(dn, de));
            misclosure(2 * i + 1) = c.distance - d;
            const double row[2][2] = {{-de / d2, dn / d2}, {dn / d, de / d}};
            for (int r = 0; r < 2; ++r) {
                int column[4];
                double value[4];
                int used = 0;
                if (to >= 0) {
                    column[used] = to, value[used++] = row[r][0];
                    column[used] = to + 1, value[used++] = row[r][1];
                }
                if (from >= 0) {
                    column[used] = from, value[used++] = -row[r][0];
                    column[used] = from + 1, value[used++] = -row[r][1];
                }
                const double w = weight(2 * i + r);
                for (int p = 0; p < used; ++p) {
                    rhs(column[p]) += w * value[p] * misclosure(2 * i + r);
                    for (int q = 0; q < used; ++q)
                        entries.emplace_back(column[p], column[q], w * value[p] * value[q]);
                }
            }
        }
        normal.setFromTriplets(entries.begin(), entries.end());  // duplicates are summed
    };

    LeastSquaresStatistics& s = a.statistics;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
    for (s.iterations = 1; s.iterations <= kMaxIterations; ++s.iterations) {
        linearise();
        solver.compute(normal);
        const Eigen::VectorXd step = solver.solve(rhs);
        x += step;
        if (step.cwiseAbs().maxCoeff() < kConverged) {
            s.converged = true;
            break;
        }
    }
    s.iterations = std::min(s.iterations, kMaxIterations);
    linearise();

    s.observations = observations;
    s.unknowns = unknowns;
    s.redundancy = observations - unknowns;
    s.weightedSumOfSquares = 0;
    for (int i = 0; i < observations; ++i)
        s.weightedSumOfSquares += weight(i) * misclosure(i) * misclosure(i);
    s.varianceOfUnitWeight = s.weightedSumOfSquares / s.redundancy;
    s.standardDeviationOfUnitWeight = std::sqrt(s.varianceOfUnitWeight);
    s.chiSquareLow = chiSquareQuantile(0.025, s.redundancy);
    s.chiSquareHigh = chiSquareQuantile(0.975, s.redundancy);
    s.chiSquarePasses =
        s.weightedSumOfSquares >= s.chiSquareLow && s.weightedSumOfSquares <= s.chiSquareHigh;

    for (int i = 0; i < n; ++i) {
        AdjustedCourse& c = courses[static_cast<std::size_t>(i)];
        double n0, e0, n1, e1;
        corner(i, n0, e0);
        corner(i + 1, n1, e1);
        c.adjustedLatitude = n1 - n0;
        c.adjustedDeparture = e1 - e0;
        c.latitudeCorrection = c.adjustedLatitude - c.latitude;
        c.departureCorrection = c.adjustedDeparture - c.departure;
        // Residuals: adjusted less observed.
        c.bearingResidualSeconds = -misclosure(2 * i) * kSecondsPerRadian;
        c.distanceResidual = -misclosure(2 * i + 1);
    }

    finish(a, plat);

    // Each corner's standard error ellipse from its 2x2 block of the a posteriori covariance.
    const std::vector<Block> covariance = diagonalBlocksOfInverse(normal, n - 1);
    for (int k = 1; k < n; ++k) {
        AdjustedCorner& c = a.corners[static_cast<std::size_t>(k)];
        const Block& q = covariance[static_cast<std::size_t>(k - 1)];
        const double snn = s.varianceOfUnitWeight * q(0, 0);
        const double see = s.varianceOfUnitWeight * q(1, 1);
        const double sne = s.varianceOfUnitWeight * q(0, 1);
        c.sigmaNorthing = std::sqrt(snn);
        c.sigmaEasting = std::sqrt(see);
        const double mean = (snn + see) / 2;
        const double radius = std::hypot((snn - see) / 2, sne);
        c.semiMajor = std::sqrt(mean + radius);
        c.semiMinor = std::sqrt(std::max(0.0, mean - radius));
        double t = std::atan2(2 * sne, snn - see) / 2;  // from north toward east
        if (t < 0) t += kPi;
        c.majorAzimuth = t;
    }
}

}  // namespace

double chiSquareQuantile(double p, int degreesOfFreedom) {
    if (degreesOfFreedom <= 0 || p <= 0) return 0;
    const double k = degreesOfFreedom / 2.0;
    double low = 0;
    double high = std::max(1.0, 2.0 * degreesOfFreedom);
    while (lowerGammaRatio(k, high / 2) < p)
        high *= 2;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (lowerGammaRatio(k, mid / 2) < p ? low : high) = mid;
    }
    return (low + high) / 2;
}

TraverseAdjustment adjustTraverse(const Plat& plat, const AdjustmentOptions& options) {
    TraverseAdjustment a;
    a.method = options.method;
    PlatMeasures state;
    measureClosure(state, plat);
    a.closure = state.result;
    a.courses = observedCourses(plat);

    const int n = static_cast<int>(a.courses.size());
    if (n < 3) {
        a.refused = true;
        a.refusal = "A plat needs at least three courses to be adjusted; this one has " +
                    std::to_string(n) + ".";
        return a;
    }
    if (closesWorseThan(a.closure, options.minimumPrecision)) {
        a.refused = true;
        a.refusal = "The plat does not close well enough to be adjusted: it closes " +
                    precisionText(a.closure.gapInClosure, a.closure.traverseLength) +
                    ", worse than the 1:" +
                    withThousandsSeparators(
                        trimLeadingBlanks(formatFixed(options.minimumPrecision, 0, 0))) +
                    " required (gap " +
                    trimLeadingBlanks(formatFixed(a.closure.gapInClosure, 0, 3)) + " ft).";
        return a;
    }
    if (options.method == AdjustmentMethod::LeastSquares) {
        for (const AdjustedCourse& c : a.courses)
            if (!(c.distance > 0)) {
                a.refused = true;
                a.refusal = "Line " + std::to_string(c.line) +
                            " has no length, so it gives no direction to adjust.";
                return a;
            }
    }

    switch (options.method) {
        case AdjustmentMethod::Compass:
            proportional(a, true);
            finish(a, plat);
            break;
        case AdjustmentMethod::Transit:
            proportional(a, false);
            finish(a, plat);
            break;
        case AdjustmentMethod::LeastSquares:
            leastSquares(a, plat, options);
            break;
    }
    return a;
}

}  // namespace veldorin
