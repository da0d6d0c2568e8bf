// A plat as one line of veldorin batch gives it: the JSON object read and checked, its courses
// into a plat, and what the line asks beyond the report (blunders, adjustment, precision).
#pragma once

#include <optional>
#include <string>

#include "cli/batch_result.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "core/course_list.h"

namespace veldorin {

struct BatchRequest {
    Json id = nullptr;  // echoed in the result; null until the line is read as an object
    ReviewOptions review;
};

// Why a line longer than kLongestBatchLine was not read.
std::string tooLongLineWords();

// Reads the line into `plat` and `request`; otherwise says, in words, why it is no plat. Keys it
// does not know are passed over. Never throws for bad input.
std::optional<std::string> readBatchPlat(const std::string& input, Plat& plat,
                                         BatchRequest& request);

}  // namespace veldorin
