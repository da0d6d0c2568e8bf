#include "cli/batch_plat.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "cli/plat_input.h"
#include "core/number_text.h"
#include "core/plat_file.h"

namespace veldorin {

namespace {

// How deep the arrays and objects of a JSON text nest, the brackets inside strings not counted;
// counted before any parser sees the text, and given up on past the limit.
int nestingOf(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kDeepestBatchNesting) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string tooLongLineWords() {
    return "the line is longer than " + std::to_string(kLongestBatchLine >> 20) + " MiB (" +
           withThousandsSeparators(std::to_string(kLongestBatchLine)) + " bytes); it was not read";
}

std::optional<std::string> readBatchPlat(const std::string& input, Plat& plat,
                                         BatchRequest& request) {
    if (input.size() > kLongestBatchLine) return tooLongLineWords();
    if (nestingOf(input) > kDeepestBatchNesting)
        return "arrays and objects nest more than " + std::to_string(kDeepestBatchNesting) +
               " deep";
    Json in;
    try {
        in = Json::parse(input);
    } catch (const Json::exception& e) {
        // A syntax error, and also a number too large for a double (30E400).
        return std::string("not JSON: ") + e.what();
    }
    if (!in.is_object()) return "a plat is a JSON object";
    if (in.contains("id")) request.id = in["id"];

    if (!in.contains("courses") || !in["courses"].is_array())
        return "\"courses\" must be an array of course texts";
    std::vector<std::string> courses;
    for (const Json& c : in["courses"]) {
        if (!c.is_string()) return "\"courses\" must be an array of course texts";
        courses.push_back(c.get<std::string>());
    }
    AngleMode mode = courses.empty() ? AngleMode::Minutes : angleModeOfFirstLine(courses[0]);
    if (in.contains("angles")) {
        const Json& a = in["angles"];
        if (a == "minutes")
            mode = AngleMode::Minutes;
        else if (a == "seconds")
            mode = AngleMode::Seconds;
        else
            return "\"angles\" must be \"minutes\" or \"seconds\"";
    }
    DistanceUnit unit = DistanceUnit::Feet;
    if (in.contains("units")) {
        const Json& u = in["units"];
        if (u == "chains")
            unit = DistanceUnit::Chains;
        else if (u != "feet")
            return "\"units\" must be \"feet\" or \"chains\"";
    }
    double arcArea = 0;
    if (in.contains("arc_area")) {
        if (!in["arc_area"].is_number()) return "\"arc_area\" must be a number";
        arcArea = in["arc_area"].get<double>();
    }

    ReviewOptions& review = request.review;
    if (in.contains("blunders")) {
        if (!in["blunders"].is_boolean()) return "\"blunders\" must be true or false";
        review.blunders = in["blunders"].get<bool>();
    }
    if (in.contains("top")) {
        const Json& top = in["top"];
        // A negative whole number is not unsigned; one past int is refused before it is cut.
        if (!top.is_number_unsigned() || top.get<std::uint64_t>() < 1 ||
            top.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "\"top\" must be a whole number from 1 to 2,147,483,647";
        review.top = static_cast<int>(top.get<std::uint64_t>());
    }
    if (in.contains("adjust")) {
        const Json& a = in["adjust"];
        if (a.is_string()) review.adjust = adjustmentMethodNamed(a.get<std::string>());
        if (!review.adjust)
            return "\"adjust\" must be \"compass\", \"transit\" or \"least-squares\"";
    }
    if (in.contains("min_precision")) {
        if (!in["min_precision"].is_number() || !(in["min_precision"].get<double>() > 0))
            return "\"min_precision\" must be a positive number";
        review.minimumPrecision = in["min_precision"].get<double>();
    }

    const auto problems = readCourseTexts(courses, mode, unit, arcArea, plat);
    if (!problems.empty()) return problemText(problems.front());
    return std::nullopt;
}

}  // namespace veldorin
