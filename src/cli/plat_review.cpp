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
            for (std::string& l :
                 blunderLines(plat, closure, searchBlunders(plat, {o.minimumPrecision, o.top}),
                              o.minimumPrecision))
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

void addReviewJson(Json& out, const Plat& plat, const ReviewOptions& o, std::string& refusal) {
    if (o.blunders) {
        Json list = Json::array();
        const TraverseResult closure = closureOf(plat);
        if (closesWorseThan(closure, o.minimumPrecision))
            for (const BlunderCandidate& c : searchBlunders(plat, {o.minimumPrecision, o.top}))
                list.push_back(Json{{"line", c.line},
                                    {"kind", std::string(blunderKindName(c.kind))},
                                    {"description", c.description},
                                    {"as_it_stands", c.asItStands},
                                    {"changed", c.changed},
                                    {"easting_error", c.eastingError},
                                    {"northing_error", c.northingError},
                                    {"gap_in_closure", c.gapInClosure},
                                    {"traverse_length", c.traverseLength},
                                    {"error_ratio", c.errorRatio}});
        out["blunders"] = list;
    }
    if (o.adjust) {
        const TraverseAdjustment a = adjustTraverse(plat, adjustmentOptions(o));
        Json adj{{"method", methodKey(a.method)}};
        if (a.refused) {
            refusal = a.refusal;
            adj["refused"] = a.refusal;
        } else {
            Json courses = Json::array();
            for (const AdjustedCourse& c : a.courses)
                courses.push_back(Json{{"line", c.line},
                                       {"text", c.text},
                                       {"arc_chord", c.arcChord},
                                       {"latitude_correction", c.latitudeCorrection},
                                       {"departure_correction", c.departureCorrection},
                                       {"adjusted_latitude", c.adjustedLatitude},
                                       {"adjusted_departure", c.adjustedDeparture},
                                       {"adjusted_bearing", quadrantBearingText(c.adjustedAzimuth)},
                                       {"adjusted_distance", c.adjustedDistance}});
            Json corners = Json::array();
            for (const AdjustedCorner& c : a.corners) {
                Json corner{{"northing", c.northing}, {"easting", c.easting}};
                if (a.method == AdjustmentMethod::LeastSquares)
                    corner.update(Json{{"semi_major", c.semiMajor},
                                       {"semi_minor", c.semiMinor},
                                       {"major_azimuth", c.majorAzimuth}});
                corners.push_back(corner);
            }
            adj["courses"] = courses;
            adj["corners"] = corners;
            adj["area_square_feet"] = a.adjustedAreaSquareFeet;
            adj["area_acres"] = a.adjustedAreaAcres;
            if (a.method == AdjustmentMethod::LeastSquares) {
                const LeastSquaresStatistics& s = a.statistics;
                adj["statistics"] =
                    Json{{"redundancy", s.redundancy},
                         {"iterations", s.iterations},
                         {"converged", s.converged},
                         {"standard_deviation_of_unit_weight", s.standardDeviationOfUnitWeight},
                         {"chi_square", s.weightedSumOfSquares},
                         {"chi_square_low", s.chiSquareLow},
                         {"chi_square_high", s.chiSquareHigh},
                         {"chi_square_passes", s.chiSquarePasses}};
            }
        }
        out["adjustment"] = adj;
    }
}

}  // namespace veldorin
