// What `check --blunders` and `check --adjust` add to a plat's report: the likeliest wrong call
// of a plat that closes badly, and the adjusted figure of one that closes well; as report lines
// or as JSON members.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/plat_json.h"
#include "core/blunder_search.h"
#include "core/course_list.h"
#include "core/traverse_adjustment.h"

namespace veldorin {

struct ReviewOptions {
    bool blunders = false;
    int top = 5;
    std::optional<AdjustmentMethod> adjust;
    double minimumPrecision = 5000;  // 1:N
    double sigmaBearingSeconds = 10;
    double sigmaDistanceFeet = 0.02;
    double sigmaDistancePpm = 20;
};

// "compass", "transit" or "least-squares".
std::optional<AdjustmentMethod> adjustmentMethodNamed(const std::string& name);
// "FEET,PPM" (or "FEET" alone, the ppm then 0) into the two; false when it is not that.
bool readSigmaDistance(const std::string& text, double& feet, double& ppm);

// The lines after the report; the adjustment's refusal, if any, in `refusal`.
std::vector<std::string> reviewLines(const Plat& plat, const ReviewOptions& options,
                                     std::string& refusal);
// The members "blunders" and "adjustment" as asked, written into the object open in `out`; the
// refusal likewise.
void writeReviewJson(JsonOutput& out, const Plat& plat, const ReviewOptions& options,
                     std::string& refusal);
// The same in short: "blunder", the likeliest wrong call alone (null when the plat closes well
// enough or nothing is found), and "adjustment" with its method and adjusted area, or why it was
// refused.
void writeCompactReviewJson(JsonOutput& out, const Plat& plat, const ReviewOptions& options,
                            std::string& refusal);

}  // namespace veldorin
