// veldorin batch: one plat per input line as JSON, one result line per plat, in order.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_result.h"
#include "cli/plat_input.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "cli/subcommands.h"
#include "core/plat_file.h"

namespace veldorin {

namespace {

std::string errorLine(const Json& id, const std::string& what) {
    return Json{{"id", id}, {"error", what}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string batchResultLine(const std::string& input) {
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
        if (!in["top"].is_number_integer() || in["top"].get<int>() < 1)
            return errorLine(id, "\"top\" must be a whole number from 1");
        review.top = in["top"].get<int>();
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

namespace {

int runBatch() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += batchResultLine(line);
        out += '\n';
        // Written in blocks, and whenever the input has nothing more waiting, so that a slow
        // stream gets its results as they come. Memory stays that of one block however long
        // the stream.
        if (out.size() >= 1 << 16 || std::cin.rdbuf()->in_avail() <= 0) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        complain("the results cannot be written");
        return kExitBadInput;
    }
    return kExitDone;
}

}  // namespace

void addBatchCommand(CLI::App& app, const CommandStreams& /*streams*/, int& status) {
    CLI::App* batch = app.add_subcommand(
        "batch", "Check a stream of plats: one JSON plat per input line, one result line each");
    batch->footer(
        "Each input line: {\"id\": ..., \"angles\": \"minutes\"|\"seconds\", \"units\": "
        "\"feet\"|\"chains\", \"courses\": [\"N4530E200\", ...], \"arc_area\": 0}, and as asked "
        "\"blunders\": true, \"top\": 5, \"adjust\": \"compass\"|\"transit\"|\"least-squares\", "
        "\"min_precision\": 5000\n"
        "Each output line, in order: the result as check --json writes it, with the id, or "
        "{\"id\": ..., \"error\": \"...\"}.");
    batch->callback([&status] { status = runBatch(); });
}

}  // namespace veldorin
