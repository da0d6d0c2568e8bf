// veldorin check: the report of every plat file named, or its figures as JSON.
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/number_options.h"
#include "cli/plat_input.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "cli/report_lines.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "core/number_text.h"

namespace veldorin {

namespace {

struct CheckOptions {
    bool chains = false;
    bool json = false;
    double minPrecision = 0;  // 1:N; 0 when not asked
    std::vector<std::string> files;
    bool blunders = false;
    int top = 5;
    std::string adjust;
    double sigmaBearing = 10;
    std::string sigmaDistance = "0.02,20";
};

int runCheck(const CheckOptions& o, const CommandStreams& streams) {
    ReviewOptions review;
    review.blunders = o.blunders;
    review.top = o.top;
    if (!o.adjust.empty()) review.adjust = adjustmentMethodNamed(o.adjust);
    // The search and the adjustment need a precision to measure against: 1:5,000 unless asked.
    if (o.minPrecision > 0) review.minimumPrecision = o.minPrecision;
    review.sigmaBearingSeconds = o.sigmaBearing;
    if (!readSigmaDistance(o.sigmaDistance, review.sigmaDistanceFeet, review.sigmaDistancePpm)) {
        complain("--sigma-distance: \"" + o.sigmaDistance +
                 "\" is not FEET,PPM: two numbers of 0 or more, not both 0, such as 0.02,20");
        return kExitBadInput;
    }
    int unreadable = 0, met = 0, checked = 0, refused = 0;
    for (std::size_t i = 0; i < o.files.size(); ++i) {
        const std::string& file = o.files[i];
        Plat plat;
        const PlatFileReading reading =
            readPlatFile(file, o.chains ? DistanceUnit::Chains : DistanceUnit::Feet, plat);
        if (!reading.problems.empty()) {
            for (const InputProblem& p : reading.problems)
                complain(problemText(p));
            ++unreadable;
            continue;
        }
        ++checked;
        std::vector<std::string> warnings;
        for (const InputProblem& w : reading.warnings) {
            complain(problemText(w));
            warnings.push_back(w.what);
        }
        const bool meets = o.minPrecision <= 0 || meetsPrecision(plat, o.minPrecision);
        if (meets) ++met;
        if (o.minPrecision > 0)
            if (const auto why = nothingToClose(plat)) {
                complain(file + ": " + *why);
                warnings.push_back(*why);
            }
        std::string out;
        if (o.json) {
            Json object{{"file", file}};
            addPlatJson(object, plat);
            if (o.minPrecision > 0) object["meets_min_precision"] = meets;
            if (!warnings.empty()) object["warnings"] = warnings;
            std::string refusal;
            addReviewJson(object, plat, review, refusal);
            if (!refusal.empty()) ++refused;
            out = object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        } else {
            // Several reports one after the other, each under its file's name.
            if (o.files.size() > 1) out += (i > 0 ? "\n==> " : "==> ") + shownText(file) + " <==\n";
            for (const std::string& line : reportLines(plat))
                out += utf8Of(line) + "\n";
            std::string refusal;
            for (const std::string& line : reviewLines(plat, review, refusal))
                out += line + "\n";
            if (!refusal.empty()) {
                ++refused;
                complain(file + ": " + refusal);
            }
        }
        writeOutput(streams.out, out);
    }
    if (o.minPrecision > 0) {
        std::string summary =
            std::to_string(met) + " of " + std::to_string(checked) +
            (checked == 1 ? " plat closes" : " plats close") +
            " to 1:" + withThousandsSeparators(formatFixed(o.minPrecision, 1, 0)) + " or better";
        if (unreadable > 0) summary += "; " + std::to_string(unreadable) + " not checked";
        complain(summary);
    }
    if (unreadable > 0) return kExitBadInput;
    return met < checked || refused > 0 ? kExitBelowPrecision : kExitDone;
}

}  // namespace

void addCheckCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = app.add_subcommand(
        "check", "Print the report of each plat file (its .ARC beside it), or its figures as JSON");
    check->add_flag("--chains", options->chains, "Read the distances in chains (66 feet)");
    check->add_flag("--json", options->json,
                    "One JSON object per plat, on one line, numbers unrounded");
    check
        ->add_option("--min-precision", options->minPrecision,
                     "Exit status 1 when a plat closes worse than 1:N")
        ->check(realAbove(0));
    check->add_flag("--blunders", options->blunders,
                    "For a plat closing worse than --min-precision (1:5,000 unless given), the "
                    "single changes of a call that would close it best");
    check->add_option("--top", options->top, "How many changes --blunders lists (5)")
        ->check(wholeFromTo(1, std::numeric_limits<int>::max()));
    check
        ->add_option("--adjust", options->adjust,
                     "Adjust the plat: compass, transit or least-squares; a plat closing worse "
                     "than --min-precision (1:5,000 unless given) is refused")
        ->check(CLI::IsMember({"compass", "transit", "least-squares"}));
    check
        ->add_option("--sigma-bearing", options->sigmaBearing,
                     "Least squares: standard error of a bearing in seconds (10)")
        ->check(realAbove(0));
    check->add_option("--sigma-distance", options->sigmaDistance,
                      "Least squares: standard error of a distance, FEET,PPM (0.02,20)");
    check->add_option("files", options->files, "Plat files (.PLT)")->required();
    check->callback([options, &streams, &status] { status = runCheck(*options, streams); });
}

}  // namespace veldorin
