#include "core/adjustment_lines.h"

#include <cmath>

#include "core/number_text.h"
#include "core/results_lines.h"

namespace veldorin {

namespace {

std::string fixed(double v, int width, int decimals) {
    return formatFixed(v, width, decimals);
}

std::string feet(double v) {
    return trimLeadingBlanks(formatFixed(v, 0, 3));
}

std::string standardErrors(double n) {
    return trimLeadingBlanks(formatFixed(n, 0, 1)) + " standard errors";
}

std::string methodName(AdjustmentMethod m) {
    switch (m) {
        case AdjustmentMethod::Compass:
            return "THE COMPASS RULE";
        case AdjustmentMethod::Transit:
            return "THE TRANSIT RULE";
        case AdjustmentMethod::LeastSquares:
            return "LEAST SQUARES";
    }
    return "";
}

}  // namespace

std::vector<std::string> blunderLines(const Plat& plat, const TraverseResult& closure,
                                      const BlunderSearchOptions& options,
                                      const RandomErrorTest& random,
                                      const std::vector<BlunderCandidate>& candidates,
                                      double minimumPrecision) {
    std::vector<std::string> out;
    out.push_back("WHICH CALL IS WRONG");
    out.push_back(
        "  The plat closes " + precisionText(closure.gapInClosure, closure.traverseLength) +
        " (gap " + feet(closure.gapInClosure) + " ft); required 1:" +
        withThousandsSeparators(trimLeadingBlanks(formatFixed(minimumPrecision, 0, 0))) + ".");
    out.push_back("  Random error of " +
                  trimLeadingBlanks(formatFixed(options.sigmaBearingSeconds, 0, 1)) +
                  " seconds a bearing and " +
                  trimLeadingBlanks(formatFixed(options.sigmaDistanceFeet, 0, 3)) + " ft + " +
                  trimLeadingBlanks(formatFixed(options.sigmaDistancePpm, 0, 1)) +
                  " ppm a distance leaves about " + feet(random.expectedGap) + " ft; the gap is " +
                  standardErrors(random.standardErrors) + ".");
    if (random.withinRandomError) {
        out.push_back(
            "  No single blunder is indicated: the gap is within the random error expected.");
        return out;
    }
    if (plat.list.count >= kMostCourses)
        out.push_back(
            "  A missing call is not looked for: the plat holds 32,767 courses, the most "
            "a plat can.");
    if (candidates.empty() || candidates.front().kind == BlunderKind::CallMissing)
        out.push_back(
            "  No single change of a written call brings the gap within the random error "
            "expected.");
    if (candidates.empty()) {
        out.push_back("  No single blunder is indicated.");
        return out;
    }
    int rank = 0;
    for (const BlunderCandidate& c : candidates) {
        out.push_back("");
        std::string head = "  " + std::to_string(++rank) + ". ";
        head += c.placeKnown ? "line " + std::to_string(c.line) + ": " : "place unknown: ";
        if (c.asItStands.empty())
            head += "(none)";
        else
            head += trimLeadingBlanks(formatCourse(c.asItStands, plat.angleMode));
        head += "  ->  ";
        head += c.changed.empty() ? "(taken out)" : formatCourse(c.changed, plat.angleMode);
        out.push_back(head);
        out.push_back("     " + c.description);
        out.push_back("     would close " + precisionText(c.gapInClosure, c.traverseLength) +
                      " (gap " + feet(c.gapInClosure) + " ft, " + standardErrors(c.standardErrors) +
                      ")");
    }
    return out;
}

std::vector<std::string> adjustmentLines(const Plat& plat, const TraverseAdjustment& a) {
    std::vector<std::string> out;
    if (a.refused) {
        out.push_back(a.refusal);
        return out;
    }
    out.push_back("ADJUSTED BY " + methodName(a.method));
    out.push_back("  The plat closes " +
                  precisionText(a.closure.gapInClosure, a.closure.traverseLength) +
                  ": northing error " + feet(a.closure.northingError) + " ft, easting error " +
                  feet(a.closure.eastingError) + " ft.");
    out.push_back("");
    out.push_back(" line  as written               corrections (ft)    adjusted");
    out.push_back(
        "                                   lat      dep     bearing              distance");
    for (const AdjustedCourse& c : a.courses) {
        std::string written = formatCourse(c.text, plat.angleMode);
        out.push_back(padLeft(std::to_string(c.line), 5) + "  " + padRight(written, 22) +
                      fixed(c.latitudeCorrection, 9, 3) + fixed(c.departureCorrection, 9, 3) +
                      "   " + padRight(quadrantBearingText(c.adjustedAzimuth), 18) +
                      fixed(c.adjustedDistance, 12, 3) + (c.arcChord ? "  (arc chord)" : ""));
    }
    out.push_back("");
    out.push_back(" corner     northing      easting   (feet, from the point of beginning)");
    for (std::size_t k = 0; k < a.corners.size(); ++k)
        out.push_back(padLeft(std::to_string(k), 7) + fixed(a.corners[k].northing, 13, 3) +
                      fixed(a.corners[k].easting, 13, 3));
    out.push_back("");
    out.push_back("  Adjusted area: " + squareFeetText(a.adjustedAreaSquareFeet) +
                  " square feet, " + trimLeadingBlanks(formatFixed(a.adjustedAreaAcres, 0, 4)) +
                  " acres.");
    if (a.method != AdjustmentMethod::LeastSquares) return out;

    const LeastSquaresStatistics& s = a.statistics;
    out.push_back("");
    out.push_back(" line  residuals: bearing (sec)  distance (ft)");
    for (const AdjustedCourse& c : a.courses)
        out.push_back(padLeft(std::to_string(c.line), 5) + fixed(c.bearingResidualSeconds, 24, 2) +
                      fixed(c.distanceResidual, 15, 4));
    out.push_back("");
    out.push_back("  " + std::to_string(s.observations) + " observations, " +
                  std::to_string(s.unknowns) + " unknowns, " + std::to_string(s.redundancy) +
                  " degrees of freedom; " + std::to_string(s.iterations) +
                  (s.converged ? " iterations to converge." : " iterations, not converged."));
    out.push_back("  Standard deviation of unit weight: " +
                  trimLeadingBlanks(formatFixed(s.standardDeviationOfUnitWeight, 0, 4)) +
                  " (variance " + trimLeadingBlanks(formatFixed(s.varianceOfUnitWeight, 0, 4)) +
                  ").");
    out.push_back("  Chi-square test at 95 %: " +
                  trimLeadingBlanks(formatFixed(s.weightedSumOfSquares, 0, 4)) + " against " +
                  trimLeadingBlanks(formatFixed(s.chiSquareLow, 0, 4)) + " to " +
                  trimLeadingBlanks(formatFixed(s.chiSquareHigh, 0, 4)) + ": " +
                  (s.chiSquarePasses ? "passes." : "fails."));
    out.push_back("");
    out.push_back(
        " corner   standard error ellipse: semi-major  semi-minor (ft)  azimuth of major");
    for (std::size_t k = 1; k < a.corners.size(); ++k) {
        const AdjustedCorner& c = a.corners[k];
        out.push_back(padLeft(std::to_string(k), 7) + fixed(c.semiMajor, 36, 4) +
                      fixed(c.semiMinor, 12, 4) + "      " + azimuthInDegrees(c.majorAzimuth) +
                      " deg");
    }
    return out;
}

}  // namespace veldorin
