// veldorin check: the report of every plat file named, or its figures as JSON.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/number_options.h"
#include "cli/plat_csv.h"
#include "cli/plat_input.h"
#include "cli/plat_json.h"
#include "cli/plat_paths.h"
#include "cli/plat_review.h"
#include "cli/report_lines.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "core/number_text.h"

namespace veldorin {

namespace {

// The values here are what runCheck sees for options not given, and the help texts in
// addCheckCommand repeat several of them (5, 10, 0.02,20), so a default changed here must be
// changed there too. An empty `adjust` means no adjustment. `sigmaDistance` stays text because it
// holds two numbers, which runCheck splits.
struct CheckOptions {
    bool chains = false;
    bool json = false;
    bool csv = false;
    bool recursive = false;
    double minPrecision = 0;  // 1:N; 0 when not asked
    std::vector<std::string> files;
    bool blunders = false;
    int top = 5;
    std::string adjust;
    double sigmaBearing = 10;
    std::string sigmaDistance = "0.02,20";
};

// The words bring their own leading blank and follow `n`: 1 with " plat checked" gives "1 plat
// checked", while 0 and 2 take the plural.
std::string count(long n, const char* one, const char* many) {
    return withThousandsSeparators(std::to_string(n)) + (n == 1 ? one : many);
}

// Settles the options once, sends every plat through checkPlat and everything unreadable through
// notRead, then draws the summary and the exit status from the counters those two lambdas and the
// directory callback raise.
int runCheck(const CheckOptions& o, const CommandStreams& streams) {
    ReviewOptions review;
    review.blunders = o.blunders;
    review.top = o.top;
    if (!o.adjust.empty()) review.adjust = adjustmentMethodNamed(o.adjust);
    // The search and the adjustment need a precision to measure against: 1:5,000 unless asked.
    if (o.minPrecision > 0) review.minimumPrecision = o.minPrecision;
    review.sigmaBearingSeconds = o.sigmaBearing;
    // Read before anything is written, so a bad value leaves standard output empty, without even
    // the CSV header. It is refused even when neither --blunders nor --adjust is given.
    if (!readSigmaDistance(o.sigmaDistance, review.sigmaDistanceFeet, review.sigmaDistancePpm)) {
        complain("--sigma-distance: \"" + o.sigmaDistance +
                 "\" is not FEET,PPM: two numbers of 0 or more, not both 0, such as 0.02,20");
        return kExitBadInput;
    }
    // Reports one after the other go each under its file's name.
    bool several = o.files.size() > 1;
    // One directory is enough for headings and a summary, even if it turns out to hold a single
    // plat. The error_code overload keeps a missing or unreachable name from throwing; such a name
    // just does not count as a directory here.
    for (const std::string& name : o.files) {
        std::error_code error;
        if (std::filesystem::is_directory(name, error)) several = true;
    }
    // `checked` counts only plats that were read, and `met` is a part of it; `unreadable` and
    // `directories` stand outside both.
    long unreadable = 0, met = 0, checked = 0, refused = 0, reports = 0, directories = 0;
    if (o.csv) writeOutput(streams.out, csvHeader());

    // A plat, or a directory, that could not be read: said on standard error, and a row of its
    // own in JSON and CSV, so that nothing asked for is missing from what they list.
    auto notRead = [&](const std::string& file, const std::vector<InputProblem>& problems) {
        // Each problem gets its own line on standard error, but the row holds them all, joined by
        // "; ". In the plain report nothing goes to standard output.
        std::string error;
        for (const InputProblem& p : problems) {
            complain(problemText(p));
            error += (error.empty() ? "" : "; ") + problemText(p);
        }
        if (o.json) {
            std::string line;
            JsonOutput json(line);
            openObject(json);
            key(json, "file");
            text(json, file);
            key(json, "error");
            text(json, error);
            closeObject(json);
            writeOutput(streams.out, line + "\n");
        } else if (o.csv) {
            writeOutput(streams.out, csvErrorRow(file, error));
        }
    };

    // Handles one plat. Its output is gathered in `out` and written in one piece at the end, so
    // complaints about a plat come before its report.
    auto checkPlat = [&](const PlatPath& path) {
        const std::string file = path.path.string();
        Plat plat;
        const PlatFileReading reading =
            readPlatFile(path.path, o.chains ? DistanceUnit::Chains : DistanceUnit::Feet, plat);
        if (!reading.problems.empty()) {
            ++unreadable;
            notRead(file, reading.problems);
            return;
        }
        ++checked;
        std::vector<std::string> warnings;
        for (const InputProblem& w : reading.warnings) {
            complain(problemText(w));
            warnings.push_back(w.what);
        }
        // With no precision asked every plat read counts as meeting it, which keeps `met` equal to
        // `checked` and the exit status unaffected.
        const bool meets = o.minPrecision <= 0 || meetsPrecision(plat, o.minPrecision);
        if (meets) ++met;
        // A plat with nothing to close still keeps the verdict in `meets`; the reason is only told
        // beside it. The warnings list reaches the output in JSON alone, so the other forms have
        // just the complaint.
        if (o.minPrecision > 0)
            if (const auto why = nothingToClose(plat)) {
                complain(file + ": " + *why);
                warnings.push_back(*why);
            }
        std::string out;
        if (o.csv) {
            // An empty optional tells csvRow that no precision was asked, which is different from
            // a plat that fails one.
            out =
                csvRow(file, plat, o.minPrecision > 0 ? std::optional<bool>(meets) : std::nullopt);
        } else if (o.json) {
            JsonOutput json(out);
            openObject(json);
            key(json, "file");
            text(json, file);
            writePlatJson(json, plat);
            if (o.minPrecision > 0) {
                key(json, "meets_min_precision");
                boolean(json, meets);
            }
            if (!warnings.empty()) {
                key(json, "warnings");
                openArray(json);
                for (const std::string& w : warnings)
                    text(json, w);
                closeArray(json);
            }
            // Stays empty unless the review refuses. Here the refusal counts towards the exit
            // status without a complaint, unlike in the plain report below.
            std::string refusal;
            writeReviewJson(json, plat, review, refusal);
            closeObject(json);
            if (!refusal.empty()) ++refused;
            out += '\n';
        } else {
            // `reports` counts the plats printed as text, so the blank line parts two reports and
            // never stands before the first, even when unreadable files came earlier.
            if (several) out += (reports > 0 ? "\n==> " : "==> ") + shownText(file) + " <==\n";
            ++reports;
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
    };

    // The last callback gets directories that could not be read. They are counted apart from plat
    // files, since the summary names them separately.
    forEachPlatPath(o.files, o.recursive, checkPlat, [&](const InputProblem& p) {
        ++directories;
        notRead(p.file, {p});
    });

    // The totals, once a run is more than one plat, or a precision was asked of it.
    if (o.minPrecision > 0 || several) {
        // The noun and verb follow `checked`, not `met`. With --min-precision 5000, three plats
        // read, two of them meeting it and one file unreadable, it says "2 of 3 plats close to
        // 1:5,000 or better; 1 not checked".
        std::string summary;
        if (o.minPrecision > 0)
            summary = withThousandsSeparators(std::to_string(met)) + " of " +
                      count(checked, " plat closes", " plats close") +
                      " to 1:" + withThousandsSeparators(formatFixed(o.minPrecision, 1, 0)) +
                      " or better";
        else
            summary = count(checked, " plat checked", " plats checked");
        if (unreadable > 0)
            summary += "; " + withThousandsSeparators(std::to_string(unreadable)) + " not checked";
        if (directories > 0)
            summary += "; " + count(directories, " directory", " directories") + " not checked";
        complain(summary);
    }
    // Input that could not be read outranks a poor closure: a run with both ends with
    // kExitBadInput.
    if (unreadable > 0 || directories > 0) return kExitBadInput;
    return met < checked || refused > 0 ? kExitBelowPrecision : kExitDone;
}

}  // namespace

// Parsing happens after this function returns, so the options live in a shared_ptr that the
// callback holds, while `streams` and `status` are held by reference and must outlive the parse.
void addCheckCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = app.add_subcommand(
        "check", "Print the report of each plat file (its .ARC beside it), or its figures as JSON");
    check->add_flag("--chains", options->chains, "Read the distances in chains (66 feet)");
    CLI::Option* json = check->add_flag(
        "--json", options->json,
        "One JSON object per plat, on one line, numbers unrounded; a plat that cannot be read is "
        "an object with its \"error\"");
    CLI::Option* csv = check->add_flag(
        "--csv", options->csv,
        "One row per plat, under a header row: file, courses, gap, precision ratio, area, "
        "whether it meets --min-precision, and the error of a plat that cannot be read");
    csv->excludes(json);
    check->add_flag("-r,--recursive", options->recursive,
                    "A directory given stands for its plat files and those of every directory "
                    "below it, not its own alone");
    // Only values above 0 pass, which leaves 0 free to mean "not asked" in runCheck.
    check
        ->add_option("--min-precision", options->minPrecision,
                     "Exit status 1 when a plat closes worse than 1:N")
        ->check(realAbove(0));
    CLI::Option* blunders =
        check->add_flag("--blunders", options->blunders,
                        "For a plat closing worse than --min-precision (1:5,000 unless given), the "
                        "single changes of a call that would close it best");
    check->add_option("--top", options->top, "How many changes --blunders lists (5)")
        ->check(wholeFromTo(1, std::numeric_limits<int>::max()));
    // The names allowed here are those handed to adjustmentMethodNamed, so a new method has to be
    // known in both places.
    CLI::Option* adjust =
        check
            ->add_option("--adjust", options->adjust,
                         "Adjust the plat: compass, transit or least-squares; a plat closing worse "
                         "than --min-precision (1:5,000 unless given) is refused")
            ->check(CLI::IsMember({"compass", "transit", "least-squares"}));
    check
        ->add_option("--sigma-bearing", options->sigmaBearing,
                     "Least squares and blunders: standard error of a bearing in seconds (10)")
        ->check(realAbove(0));
    // Has no check of its own here; runCheck refuses a malformed pair.
    check->add_option(
        "--sigma-distance", options->sigmaDistance,
        "Least squares and blunders: standard error of a distance, FEET,PPM (0.02,20)");
    // The CSV branch of checkPlat never runs the review, so these options together would be
    // dropped without a word. Both must be declared before they can be excluded.
    csv->excludes(blunders);
    csv->excludes(adjust);
    check
        ->add_option("files", options->files,
                     "Plat files, or directories of plat files (.PLT, in any case), each "
                     "directory's in the order of their paths")
        ->required();
    check->callback([options, &streams, &status] { status = runCheck(*options, streams); });
}

}  // namespace veldorin
