#include "cli/plat_review.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/adjustment_lines.h"
#include "core/closure.h"
#include "core/number_text.h"

namespace veldorin {

namespace {

TraverseResult closureOf(const Plat& plat) {
    PlatMeasures m;
    measureClosure(m, plat);
    return m.result;
}

AdjustmentOptions adjustmentOptions(const ReviewOptions& o) {
    AdjustmentOptions a;
    a.method = *o.adjust;
    a.minimumPrecision = o.minimumPrecision;
    a.sigmaBearingSeconds = o.sigmaBearingSeconds;
    a.sigmaDistanceFeet = o.sigmaDistanceFeet;
    a.sigmaDistancePpm = o.sigmaDistancePpm;
    return a;
}

BlunderSearchOptions searchOptions(const ReviewOptions& o, int top) {
    return {top, o.sigmaBearingSeconds, o.sigmaDistanceFeet, o.sigmaDistancePpm};
}

BlunderSearchOptions searchOptions(const ReviewOptions& o) {
    return searchOptions(o, o.top);
}

const char* methodKey(AdjustmentMethod m) {
    switch (m) {
        case AdjustmentMethod::Compass:
            return "compass";
        case AdjustmentMethod::Transit:
            return "transit";
        case AdjustmentMethod::LeastSquares:
            return "least-squares";
    }
    return "";
}

std::string capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

std::optional<AdjustmentMethod> adjustmentMethodNamed(const std::string& name) {
    if (name == "compass") return AdjustmentMethod::Compass;
    if (name == "transit") return AdjustmentMethod::Transit;
    if (name == "least-squares") return AdjustmentMethod::LeastSquares;
    return std::nullopt;
}

bool readSigmaDistance(const std::string& text, double& feet, double& ppm) {
    const auto comma = text.find(',');
    const std::string a = text.substr(0, comma);
    const std::string b = comma == std::string::npos ? "0" : text.substr(comma + 1);
    char* end = nullptr;
    const double f = std::strtod(a.c_str(), &end);
    if (a.empty() || *end != '\0' || !(f >= 0) || !std::isfinite(f)) return false;
    const double p = std::strtod(b.c_str(), &end);
    if (b.empty() || *end != '\0' || !(p >= 0) || !std::isfinite(p) || (f == 0 && p == 0))
        return false;
    feet = f;
    ppm = p;
    return true;
}

std::vector<std::string> reviewLines(const Plat& plat, const ReviewOptions& o,
                                     std::string& refusal) {
    std::vector<std::string> out;
    const TraverseResult closure = closureOf(plat);
    if (o.blunders) {
        out.push_back("");
        if (const auto why = nothingToClose(plat)) {
            out.push_back("WHICH CALL IS WRONG");
            out.push_back("  " + capitalised(*why) + "; no call to change.");
        } else if (closesWorseThan(closure, o.minimumPrecision)) {
            const BlunderSearchOptions search = searchOptions(o);
            for (std::string& l :
                 blunderLines(plat, closure, search, misclosureAgainstRandomError(plat, search),
                              searchBlunders(plat, search), o.minimumPrecision))
                out.push_back(std::move(l));
        } else {
            out.push_back("WHICH CALL IS WRONG");
            out.push_back(
                "  The plat closes " + precisionText(closure.gapInClosure, closure.traverseLength) +
                ", within the 1:" +
                withThousandsSeparators(trimLeadingBlanks(formatFixed(o.minimumPrecision, 0, 0))) +
                " required: no call needs changing.");
        }
    }
    if (o.adjust) {
        const TraverseAdjustment a = adjustTraverse(plat, adjustmentOptions(o));
        if (a.refused) refusal = a.refusal;
        out.push_back("");
        for (std::string& l : adjustmentLines(plat, a))
            out.push_back(std::move(l));
    }
    return out;
}

namespace {

void writeCandidate(JsonOutput& out, const BlunderCandidate& c, bool whole) {
    openObject(out);
    integerMember(out, "line", c.line);
    booleanMember(out, "place_known", c.placeKnown);
    numberMember(out, "standard_errors", c.standardErrors);
    textMember(out, "kind", blunderKindName(c.kind));
    textMember(out, "description", c.description);
    textMember(out, "as_it_stands", c.asItStands);
    textMember(out, "changed", c.changed);
    if (whole) {
        numberMember(out, "easting_error", c.eastingError);
        numberMember(out, "northing_error", c.northingError);
    }
    numberMember(out, "gap_in_closure", c.gapInClosure);
    if (whole) numberMember(out, "traverse_length", c.traverseLength);
    numberMember(out, "error_ratio", c.errorRatio);
    closeObject(out);
}

void writeAdjustedArea(JsonOutput& out, const TraverseAdjustment& a) {
    numberMember(out, "area_square_feet", a.adjustedAreaSquareFeet);
    numberMember(out, "area_acres", a.adjustedAreaAcres);
}

void writeAdjustment(JsonOutput& out, const TraverseAdjustment& a, std::string& refusal) {
    openObject(out);
    textMember(out, "method", methodKey(a.method));
    if (a.refused) {
        refusal = a.refusal;
        textMember(out, "refused", a.refusal);
        closeObject(out);
        return;
    }
    const bool leastSquares = a.method == AdjustmentMethod::LeastSquares;
    key(out, "courses");
    openArray(out);
    for (const AdjustedCourse& c : a.courses) {
        openObject(out);
        integerMember(out, "line", c.line);
        textMember(out, "text", c.text);
        booleanMember(out, "arc_chord", c.arcChord);
        numberMember(out, "latitude_correction", c.latitudeCorrection);
        numberMember(out, "departure_correction", c.departureCorrection);
        numberMember(out, "adjusted_latitude", c.adjustedLatitude);
        numberMember(out, "adjusted_departure", c.adjustedDeparture);
        textMember(out, "adjusted_bearing", quadrantBearingText(c.adjustedAzimuth));
        numberMember(out, "adjusted_distance", c.adjustedDistance);
        closeObject(out);
    }
    closeArray(out);
    key(out, "corners");
    openArray(out);
    for (const AdjustedCorner& c : a.corners) {
        openObject(out);
        numberMember(out, "northing", c.northing);
        numberMember(out, "easting", c.easting);
        if (leastSquares) {
            numberMember(out, "semi_major", c.semiMajor);
            numberMember(out, "semi_minor", c.semiMinor);
            numberMember(out, "major_azimuth", c.majorAzimuth);
        }
        closeObject(out);
    }
    closeArray(out);
    writeAdjustedArea(out, a);
    if (leastSquares) {
        const LeastSquaresStatistics& s = a.statistics;
        key(out, "statistics");
        openObject(out);
        integerMember(out, "redundancy", s.redundancy);
        integerMember(out, "iterations", s.iterations);
        booleanMember(out, "converged", s.converged);
        numberMember(out, "standard_deviation_of_unit_weight", s.standardDeviationOfUnitWeight);
        numberMember(out, "chi_square", s.weightedSumOfSquares);
        numberMember(out, "chi_square_low", s.chiSquareLow);
        numberMember(out, "chi_square_high", s.chiSquareHigh);
        booleanMember(out, "chi_square_passes", s.chiSquarePasses);
        closeObject(out);
    }
    closeObject(out);
}

void writeAdjustmentSummary(JsonOutput& out, const TraverseAdjustment& a, std::string& refusal) {
    openObject(out);
    textMember(out, "method", methodKey(a.method));
    if (a.refused) {
        refusal = a.refusal;
        textMember(out, "refused", a.refusal);
    } else {
        writeAdjustedArea(out, a);
        if (a.method == AdjustmentMethod::LeastSquares) {
            numberMember(out, "standard_deviation_of_unit_weight",
                         a.statistics.standardDeviationOfUnitWeight);
            booleanMember(out, "chi_square_passes", a.statistics.chiSquarePasses);
        }
    }
    closeObject(out);
}

}  // namespace

void writeReviewJson(JsonOutput& out, const Plat& plat, const ReviewOptions& o,
                     std::string& refusal) {
    if (o.blunders) {
        const bool searched = closesWorseThan(closureOf(plat), o.minimumPrecision);
        key(out, "blunders");
        openArray(out);
        if (searched)
            for (const BlunderCandidate& c : searchBlunders(plat, searchOptions(o)))
                writeCandidate(out, c, true);
        closeArray(out);
        if (searched) {
            const RandomErrorTest random = misclosureAgainstRandomError(plat, searchOptions(o));
            key(out, "random_error");
            openObject(out);
            numberMember(out, "standard_errors", random.standardErrors);
            numberMember(out, "expected_gap", random.expectedGap);
            booleanMember(out, "within", random.withinRandomError);
            closeObject(out);
        }
    }
    if (o.adjust) {
        key(out, "adjustment");
        writeAdjustment(out, adjustTraverse(plat, adjustmentOptions(o)), refusal);
    }
}

void writeCompactReviewJson(JsonOutput& out, const Plat& plat, const ReviewOptions& o,
                            std::string& refusal) {
    if (o.blunders) {
        key(out, "blunder");
        std::vector<BlunderCandidate> best;
        if (closesWorseThan(closureOf(plat), o.minimumPrecision))
            best = searchBlunders(plat, searchOptions(o, 1));
        if (best.empty())
            null(out);
        else
            writeCandidate(out, best.front(), false);
    }
    if (o.adjust) {
        key(out, "adjustment");
        writeAdjustmentSummary(out, adjustTraverse(plat, adjustmentOptions(o)), refusal);
    }
}

}  // namespace veldorin
