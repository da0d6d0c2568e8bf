// A plat as one line of veldorin batch gives it: the JSON object read and checked, its courses
// into a plat, and what the line asks beyond the report (blunders, adjustment, precision).
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_result.h"
#include "cli/json_output.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "core/course_list.h"

namespace veldorin {

// What reading lines keeps from one line to the next, so that a line costs no allocation. The
// values read from a line point into it until the next line is read.
struct BatchLineReader {
    std::unique_ptr<simdjson::dom::parser> parser;
    std::string padded;  // the line and the parser's padding after it
    std::vector<std::string_view> courses;
    Plat plat;  // the plat of the last line read
};

// What a line asks beyond its courses.
struct BatchLine {
    std::optional<simdjson::dom::element> id;  // echoed in the result
    ReviewOptions review;
    std::optional<bool> compact;  // "compact" as the line gives it
};

// Reads the line into `reader.plat` and `line`; otherwise says, in words, why it is no plat (the
// id, when the line has one, still read). Keys it does not know are passed over. Never throws for
// bad input.
std::optional<std::string> readBatchLine(BatchLineReader& reader, std::string_view input,
                                         BatchLine& line);

// Lets the parser's buffers go after a line long enough that keeping them would hold its memory.
void afterBatchLine(BatchLineReader& reader, std::size_t lineSize);

// Any value of a line written again, as the id is echoed.
void writeJsonValue(JsonOutput& out, simdjson::dom::element value);

struct BatchRequest {
    Json id = nullptr;  // echoed in the result; null until the line is read as an object
    ReviewOptions review;
};

// Why a line longer than kLongestBatchLine was not read.
std::string tooLongLineWords();

// readBatchLine for one line on its own, the id as a JSON value.
std::optional<std::string> readBatchPlat(const std::string& input, Plat& plat,
                                         BatchRequest& request);

}  // namespace veldorin
