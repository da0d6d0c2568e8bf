// veldorin import: a legal description in words read into a plat file (and its arc file), with a
// report of every call as entered beside the words it came from, and what was left out.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/import_report.h"
#include "cli/number_options.h"
#include "cli/plat_json.h"
#include "cli/report_lines.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "core/arc_courses.h"
#include "core/bearing_text.h"
#include "core/deed_reader.h"
#include "core/deed_repair.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "core/plat_file.h"
#include "core/printer_file.h"
#include "core/results_lines.h"
#include "platform/runtime_error.h"

namespace veldorin {

namespace {

// The plat was written, but without some part of the description.
constexpr int kExitLeftOut = 1;

struct ImportOptions {
    std::string input;
    std::string name;
    int arcPoints = 0;  // 0: from PRINTER.DTA in the current directory
    double varaInches = 100.0 / 3;
    bool usSurveyFoot = false;
    bool json = false;
    bool strict = false;       // damaged calls are left out, never repaired
    std::string azimuthsFrom;  // "north" or "south" when the description does not say
};

struct Description {
    bool read = false;
    bool tooLong = false;
    std::string text;
};

// At most one byte more than the longest description, to tell that there is more.
Description readInput(const std::string& input, std::istream& standardInput) {
    std::ifstream file;
    if (input != "-") {
        file.open(input, std::ios::binary);
        if (!file) return {};
    }
    std::istream& in = input == "-" ? standardInput : file;
    Description d;
    d.text.resize(kLongestDescription + 1);
    in.read(d.text.data(), static_cast<std::streamsize>(d.text.size()));
    d.text.resize(static_cast<std::size_t>(in.gcount()));
    // Standard input reads through C's stdin, which keeps its errors to itself.
    d.read = !in.bad() && !(&in == &std::cin && std::ferror(stdin));
    d.tooLong = d.text.size() > kLongestDescription;
    return d;
}

std::string inputName(const std::string& input) {
    return input == "-" ? "standard input" : input;
}

// The arc point count as the program would use it: from the settings file in the current
// directory, 8 when there is none or its line is not a count.
int arcPointsFromSettings() {
    const auto settings = readPrinterSettings(kPrinterFileName);
    return arcPointsInUse(settings ? settings->arcPointCount : 0);
}

// Whitespace runs, line ends and page breaks included, shown as one blank.
std::string oneLine(const std::string& words) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        // "<br />", the line end of a copy taken from a web page, is a line end too.
        if (c == '<' && words.compare(i, 6, "<br />") == 0) {
            blank = true;
            i += 5;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string place(const DeedSpan& s) {
    return std::to_string(s.line) + ":" + std::to_string(s.column);
}

std::string missingSentence(const DeedProblem& p) {
    return p.message + " (missing: " + p.missing + ")";
}

// Why a repaired call was read so: the reading kept and its closure, then the closure with each
// other candidate. The kept one is named once.
std::string repairSentence(const DeedRepair& r) {
    std::string kept = r.reading;
    std::string others;
    for (const DeedTrial& t : r.trials) {
        if (t.reading == r.reading && kept == r.reading)
            kept = describeTrial(t);
        else
            others += "; " + describeTrial(t);
    }
    return "repaired: \"" + oneLine(r.words) + "\" read as " + kept +
           (others.empty() ? ""
                           : "; the other reading" + std::string(r.trials.size() > 2 ? "s" : "") +
                                 others.substr(1));
}

int runImport(const ImportOptions& o, const CommandStreams& streams) {
    const Description description = readInput(o.input, streams.in);
    if (!description.read) {
        complain("cannot read " + inputName(o.input));
        return kExitBadInput;
    }
    if (description.tooLong) {
        complain(inputName(o.input) + ": a description is read up to 4 MiB (4,194,304 bytes), " +
                 "and this one is longer; nothing written");
        return kExitBadInput;
    }
    ImportSettings settings;
    settings.arcPoints = o.arcPoints > 0 ? o.arcPoints : arcPointsFromSettings();
    settings.varaInches = o.varaInches;
    settings.usSurveyFoot = o.usSurveyFoot;
    settings.strict = o.strict;
    settings.azimuthsFrom = o.azimuthsFrom;
    Plat plat;
    const ImportedDeed deed = importDeed(description.text, settings, plat);
    if (deed.noCall) {
        for (const DeedProblem& p : deed.leftOut)
            complain(o.input + ":" + place(p.span) + ": " + missingSentence(p));
        complain("no call of a course or a curve in " + o.input + "; nothing written");
        return kExitBadInput;
    }
    if (deed.refusal) {
        complain(inputName(o.input) + ": " + *deed.refusal + "; nothing written");
        return kExitBadInput;
    }
    const DeedReading& reading = deed.reading;
    const DeedPlat& deedPlat = deed.deedPlat;
    const std::vector<DeedProblem>& leftOut = deed.leftOut;
    const int points = deed.arcPoints;
    // Exit status 0 says every call was read as written: nothing left out, repaired or doubtful.
    const int status = readAsWritten(deed) ? kExitDone : kExitLeftOut;

    std::string name = o.name;
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".PLT") name.resize(name.size() - 4);
    }
    const std::string pltFile = name + ".PLT";
    const std::string arcFile = name + ".ARC";
    const bool withArcs = deedPlat.arcAreaTotal != 0;
    try {
        // As F6 saves: both files whole before either replaces an old one, and no arc file for a
        // plat without arcs.
        writePlatFiles(plat, pltFile, arcFile);
    } catch (const RuntimeError& e) {
        complain("cannot write " + (e.detail.empty() ? pltFile : e.detail));
        return kExitBadInput;
    }

    const TraverseResult& r = deed.closure;
    const bool seconds = deedPlat.angleMode == AngleMode::Seconds;
    const bool chains = deedPlat.distanceUnit == DistanceUnit::Chains;

    if (o.json) {
        const Json j = importJson(deed, o.input, pltFile, arcFile);
        writeOutput(streams.out, j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
        return status;
    }

    std::ostringstream out;
    out << "Wrote " << pltFile << (withArcs ? " and " + arcFile : std::string()) << ": "
        << plat.list.count << " courses, " << (seconds ? "seconds" : "minutes") << " and "
        << (chains ? "chains" : "feet") << ", " << points << " points per arc.\n";
    if (chains) out << "The plat is in chains: after loading it, press Control-F1 for chains.\n";
    for (const std::string& note : reading.notes)
        out << "(" << note << ")\n";
    if (!reading.commencement.empty()) {
        out << "\nCommencement (leads to the point of beginning; not in the plat):\n";
        for (std::size_t i = 0; i < reading.commencement.size(); ++i) {
            const DeedCall& c = reading.commencement[i];
            out << "  C" << i + 1 << "  " << padRight(describeCall(c), 30) << "  " << place(c.span)
                << "  " << oneLine(c.words) << "\n";
        }
    }
    out << "\nCalls, as entered and as written:\n";
    for (std::size_t i = 0; i < deedPlat.entries.size(); ++i) {
        const DeedEntry& e = deedPlat.entries[i];
        const DeedCall& c = reading.calls[e.call];
        out << padLeft(std::to_string(i + 1), 4) << "  "
            << padRight(enteredAs(e, deedPlat.angleMode), 30) << "  " << place(c.span) << "  "
            << oneLine(c.words) << "\n";
        std::vector<std::string> notes = c.notes;
        notes.insert(notes.end(), e.notes.begin(), e.notes.end());
        for (const std::string& doubt : c.doubts)
            notes.push_back("doubtful: " + doubt);
        if (c.repair) notes.push_back(repairSentence(*c.repair));
        if (e.arc)
            notes.push_back(std::to_string(e.courseTexts.size()) + " courses, segment " +
                            formatFixed(e.arc->solved.segmentArea, 0, 2) + " square feet");
        for (const std::string& note : notes)
            out << "        (" << note << ")\n";
    }
    if (!leftOut.empty()) {
        out << "\nLeft out (not in the plat):\n";
        for (const DeedProblem& p : leftOut) {
            out << "     -  " << place(p.span) << "  " << oneLine(p.words) << "\n"
                << "        " << missingSentence(p) << "; it stood after call " << p.position
                << (p.inCommencement ? " of the commencement" : "") << "\n";
            if (!p.trials.empty()) {
                for (const DeedTrial& t : p.trials)
                    out << "        candidate " << describeTrial(t) << "\n";
            } else {
                for (const DeedCandidate& c : p.candidates)
                    out << "        candidate " << c.how << "\n";
            }
        }
    }
    if (!reading.ties.empty()) {
        out << "\nTies and notes (they place points or tell of the land; not in the plat):\n";
        for (const DeedTie& t : reading.ties)
            out << "     -  " << place(t.span) << "  " << oneLine(t.words) << "\n";
    }
    if (deed.lineToClose) {
        out << "\nThe description does not run back to the point of beginning by a course";
        if (reading.closing) out << " (\"" << oneLine(reading.closing->words) << "\")";
        out << ".\nLine to close, computed: " << closingCourseDisplay(*deed.lineToClose)
            << (chains ? " chains" : " feet") << "\n";
    }
    // The closure and the area of the plat written, line for line as check prints them.
    for (const std::string& line : reportFigures(r))
        out << utf8Of(line) << "\n";
    // The deed's own words are in it, whatever bytes they hold.
    writeOutput(streams.out, shownLines(out.str()));
    if (!leftOut.empty())
        complain(std::to_string(leftOut.size()) + (leftOut.size() == 1 ? " part" : " parts") +
                 " of the description left out of " + pltFile);
    if (deed.repaired)
        complain(std::to_string(deed.repaired) + (deed.repaired == 1 ? " call" : " calls") +
                 " read from damaged words by the closure of the figure; see the report");
    if (deed.doubtful)
        complain(std::to_string(deed.doubtful) +
                 (deed.doubtful == 1 ? " call rests" : " calls rest") +
                 " on a doubtful reading of the text; see the report");
    return status;
}

}  // namespace

void addImportCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import", "Read a legal description in words into a plat file (and its arc file)");
    command
        ->add_option("description", options->input,
                     "The description, a text file; - for standard input")
        ->required();
    command->add_option("-o,--output", options->name, "Name of the plat: NAME.PLT and NAME.ARC")
        ->required();
    command
        ->add_option("--arc-points", options->arcPoints,
                     "Courses tracing each curve (default: from PRINTER.DTA, else 8)")
        ->check(wholeFromTo(1, 1000));
    command
        ->add_option("--vara-inches", options->varaInches,
                     "Length of the vara in inches (default 33.333, the Texas vara)")
        ->check(realAbove(0));
    command->add_flag("--us-survey-foot", options->usSurveyFoot,
                      "Metres into US survey feet (1200/3937 m) instead of international feet");
    command->add_flag("--json", options->json, "The report as JSON, with character offsets");
    command->add_flag("--strict", options->strict,
                      "Leave damaged calls out instead of repairing them by the closure");
    command
        ->add_option("--azimuths-from", options->azimuthsFrom,
                     "Where azimuths are reckoned from when the description does not say "
                     "(default north)")
        ->check(CLI::IsMember({"north", "south"}));
    command->callback([options, &streams, &status] { status = runImport(*options, streams); });
}

}  // namespace veldorin
