// veldorin batch: one plat per input line as JSON, one result line per plat, in order.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_result.h"
#include "cli/plat_input.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "cli/subcommands.h"
#include "core/number_text.h"
#include "core/plat_file.h"

namespace veldorin {

namespace {

std::string errorLine(const Json& id, const std::string& what) {
    return Json{{"id", id}, {"error", what}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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

const std::string kTooLong = "the line is longer than " + std::to_string(kLongestBatchLine >> 20) +
                             " MiB (" + withThousandsSeparators(std::to_string(kLongestBatchLine)) +
                             " bytes); it was not read";

// The next line, its CR LF or LF taken off; false at the end of the input, or when it cannot be
// read (`readError` then says why). Past the longest line, the rest is read and dropped and
// `tooLong` says so.
bool readBatchLine(std::istream& in, std::string& line, bool& tooLong, int& readError) {
    line.clear();
    tooLong = false;
    std::streambuf& buffer = *in.rdbuf();
    bool any = false;
    errno = 0;  // only reads below
    try {
        for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
            any = true;
            if (c == '\n') break;
            if (line.size() < kLongestBatchLine + 1)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
    } catch (const std::ios_base::failure&) {
        // A file stream's buffer throws on a failed read (standard input a directory, an I/O
        // error): the line is not whole.
        readError = errno != 0 ? errno : EIO;
        return false;
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestBatchLine) tooLong = true;
    if (tooLong) line.clear();
    return true;
}

}  // namespace

std::string batchResultLine(const std::string& input) {
    if (input.size() > kLongestBatchLine) return errorLine(nullptr, kTooLong);
    if (nestingOf(input) > kDeepestBatchNesting)
        return errorLine(nullptr, "arrays and objects nest more than " +
                                      std::to_string(kDeepestBatchNesting) + " deep");
    Json in;
    try {
        in = Json::parse(input);
    } catch (const Json::exception& e) {
        // A syntax error, and also a number too large for a double (30E400).
        return errorLine(nullptr, std::string("not JSON: ") + e.what());
    }
    if (!in.is_object()) return errorLine(nullptr, "a plat is a JSON object");
    const Json id = in.contains("id") ? in["id"] : Json(nullptr);

    if (!in.contains("courses") || !in["courses"].is_array())
        return errorLine(id, "\"courses\" must be an array of course texts");
    std::vector<std::string> courses;
    for (const Json& c : in["courses"]) {
        if (!c.is_string()) return errorLine(id, "\"courses\" must be an array of course texts");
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
            return errorLine(id, "\"angles\" must be \"minutes\" or \"seconds\"");
    }
    DistanceUnit unit = DistanceUnit::Feet;
    if (in.contains("units")) {
        const Json& u = in["units"];
        if (u == "chains")
            unit = DistanceUnit::Chains;
        else if (u != "feet")
            return errorLine(id, "\"units\" must be \"feet\" or \"chains\"");
    }
    double arcArea = 0;
    if (in.contains("arc_area")) {
        if (!in["arc_area"].is_number()) return errorLine(id, "\"arc_area\" must be a number");
        arcArea = in["arc_area"].get<double>();
    }

    ReviewOptions review;
    if (in.contains("blunders")) {
        if (!in["blunders"].is_boolean())
            return errorLine(id, "\"blunders\" must be true or false");
        review.blunders = in["blunders"].get<bool>();
    }
    if (in.contains("top")) {
        const Json& top = in["top"];
        // A negative whole number is not unsigned; one past int is refused before it is cut.
        if (!top.is_number_unsigned() || top.get<std::uint64_t>() < 1 ||
            top.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return errorLine(id, "\"top\" must be a whole number from 1 to 2,147,483,647");
        review.top = static_cast<int>(top.get<std::uint64_t>());
    }
    if (in.contains("adjust")) {
        const Json& a = in["adjust"];
        if (a.is_string()) review.adjust = adjustmentMethodNamed(a.get<std::string>());
        if (!review.adjust)
            return errorLine(id,
                             "\"adjust\" must be \"compass\", \"transit\" or \"least-squares\"");
    }
    if (in.contains("min_precision")) {
        if (!in["min_precision"].is_number() || !(in["min_precision"].get<double>() > 0))
            return errorLine(id, "\"min_precision\" must be a positive number");
        review.minimumPrecision = in["min_precision"].get<double>();
    }

    Plat plat;
    const auto problems = readCourseTexts(courses, mode, unit, arcArea, plat);
    if (!problems.empty()) return errorLine(id, problemText(problems.front()));
    Json out{{"id", id}};
    addPlatJson(out, plat);
    std::string refusal;
    addReviewJson(out, plat, review, refusal);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

BatchEnd answerBatch(std::istream& in, std::ostream& out) {
    std::string line;
    std::string results;
    bool tooLong = false;
    BatchEnd end;
    while (readBatchLine(in, line, tooLong, end.readError)) {
        results += tooLong ? errorLine(nullptr, kTooLong) : batchResultLine(line);
        results += '\n';
        // Written in blocks, and whenever the input has nothing more waiting, so that a slow
        // stream gets its results as they come. Memory stays that of one block however long
        // the stream.
        if (results.size() >= 1 << 16 || in.rdbuf()->in_avail() <= 0) {
            // Nothing more can reach the reader: the rest of the stream stays unanswered, and the
            // command line says so.
            if (!writeOutput(out, results) || !flushOutput(out)) {
                end.written = false;
                return end;
            }
            results.clear();
        }
    }
    end.written = writeOutput(out, results) && flushOutput(out);
    return end;
}

void addBatchCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    CLI::App* batch = app.add_subcommand(
        "batch", "Check a stream of plats: one JSON plat per input line, one result line each");
    batch->footer(
        "Each input line: {\"id\": ..., \"angles\": \"minutes\"|\"seconds\", \"units\": "
        "\"feet\"|\"chains\", \"courses\": [\"N4530E200\", ...], \"arc_area\": 0}, and as asked "
        "\"blunders\": true, \"top\": 5, \"adjust\": \"compass\"|\"transit\"|\"least-squares\", "
        "\"min_precision\": 5000\n"
        "Each output line, in order: the result as check --json writes it, with the id, or "
        "{\"id\": ..., \"error\": \"...\"}.");
    batch->callback([&streams, &status] {
        std::ios::sync_with_stdio(false);
        const BatchEnd end = answerBatch(streams.in, streams.out);
        if (end.readError != 0)
            complain("standard input cannot be read: " + std::string(std::strerror(end.readError)) +
                     "; the lines after the last answered are unanswered");
        status = end.written && end.readError == 0 ? kExitDone : kExitBadInput;
    });
}

}  // namespace veldorin
