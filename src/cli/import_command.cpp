// veldorin import: a legal description in words read into a plat file (and its arc file), with a
// report of every call as entered beside the words it came from, and what was left out.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/number_options.h"
#include "cli/plat_json.h"
#include "cli/report_lines.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "core/arc_courses.h"
#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/deed_plat.h"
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

// The longest description read. The longest deeds run to some tens of kilobytes; the reader
// needs about a hundred bytes of memory for each byte of text, so a file much larger (or a
// device such as /dev/zero, or an endless pipe) is refused rather than read to exhaustion.
constexpr std::size_t kLongestDescription = std::size_t{4} << 20;  // 4 MiB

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

std::size_t courseCountOf(const DeedPlat& deedPlat) {
    std::size_t count = 0;
    for (const DeedEntry& e : deedPlat.entries)
        count += e.courseTexts.size();
    return count;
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

// The arc command's answers, as the user types them.
std::string arcAnswers(const DeedArcEntry& arc, AngleMode mode) {
    const ChordCourse& c = arc.chord;
    const std::string bearing = spacedBearing({std::string_view(&c.northSouth, 1),
                                               c.degrees,
                                               c.minutes,
                                               c.seconds,
                                               std::string_view(&c.eastWest, 1),
                                               {}},
                                              mode);
    return std::string("Ctrl-F2 ") + arc.solution + ": " + arc.firstLength + ", " +
           arc.secondLength + "; chord " + bearing + " " + c.deflection;
}

std::string entered(const DeedEntry& e, AngleMode mode) {
    if (e.arc) return arcAnswers(*e.arc, mode);
    return formatCourse(e.courseTexts.front(), mode);
}

std::string missingSentence(const DeedProblem& p) {
    return p.message + " (missing: " + p.missing + ")";
}

Json spanJson(const DeedSpan& s) {
    return Json{{"start", s.begin}, {"end", s.end}, {"line", s.line}, {"column", s.column}};
}

Json trialsJson(const std::vector<DeedTrial>& trials) {
    Json j = Json::array();
    for (const DeedTrial& t : trials)
        j.push_back(Json{{"reading", t.reading},
                         {"precision", t.precision > 0 ? Json(t.precision) : Json(nullptr)}});
    return j;
}

Json problemJson(const DeedProblem& p) {
    Json j = spanJson(p.span);
    j["words"] = p.words;
    j["missing"] = p.missing;
    j["message"] = p.message;
    j["in_commencement"] = p.inCommencement;
    j["position"] = p.position;
    // The readings of damaged words, with the closure each gives when they were tried.
    if (!p.trials.empty()) {
        j["candidates"] = trialsJson(p.trials);
    } else {
        Json candidates = Json::array();
        for (const DeedCandidate& c : p.candidates)
            candidates.push_back(Json{{"reading", c.how}, {"precision", nullptr}});
        j["candidates"] = candidates;
    }
    return j;
}

Json tieJson(const DeedTie& t) {
    Json j = spanJson(t.span);
    j["words"] = t.words;
    j["what"] = t.what;
    return j;
}

Json distanceJson(const DeedDistance& d) {
    return Json{{"value", d.value},
                {"unit", unitName(d.unit)},
                {"feet", d.feet},
                {"unit_stated", d.unitStated},
                {"more_or_less", d.moreOrLess}};
}

Json bearingJson(const DeedBearing& b) {
    return Json{{"north_south", std::string(1, b.northSouth)},
                {"degrees", b.angle.degrees},
                {"minutes", b.angle.minutes},
                {"seconds", b.angle.seconds},
                {"east_west", std::string(1, b.eastWest)}};
}

Json callJson(const DeedCall& call) {
    Json j = spanJson(call.span);
    j["words"] = call.words;
    j["read"] = describeCall(call);
    if (call.kind == DeedCallKind::Straight) {
        j["kind"] = "straight";
        j["bearing"] = bearingJson(call.bearing);
        j["distance"] = distanceJson(call.distance);
    } else if (call.kind == DeedCallKind::EndFromBeginning) {
        // The end as seen from the point of beginning; the course is computed to it.
        j["kind"] = "end_from_beginning";
        j["bearing"] = bearingJson(call.bearing);
        j["distance"] = distanceJson(call.distance);
    } else {
        const DeedCurve& c = call.curve;
        j["kind"] = "curve";
        j["side"] = c.side == CurveSide::Right  ? "right"
                    : c.side == CurveSide::Left ? "left"
                                                : "unstated";
        if (c.radius) j["radius"] = distanceJson(*c.radius);
        if (c.arcLength) j["arc_length"] = distanceJson(*c.arcLength);
        if (c.chord) j["chord"] = distanceJson(*c.chord);
        if (c.tangentLength) j["tangent_length"] = distanceJson(*c.tangentLength);
        if (c.centralAngle) j["central_angle_degrees"] = angleInDegrees(*c.centralAngle);
        if (c.chordBearing) j["chord_bearing"] = bearingJson(*c.chordBearing);
        j["tangent"] = c.tangency == Tangency::Tangent      ? "tangent"
                       : c.tangency == Tangency::NonTangent ? "non-tangent"
                                                            : "unstated";
    }
    j["notes"] = call.notes;
    j["doubts"] = call.doubts;
    if (call.repair)
        j["repair"] = Json{{"words", call.repair->words},
                           {"reading", call.repair->reading},
                           {"candidates", trialsJson(call.repair->trials)}};
    else
        j["repair"] = nullptr;
    return j;
}

// Why a repaired call was read so: the reading kept, and the closure with each candidate.
std::string repairSentence(const DeedRepair& r) {
    std::string s = "repaired: \"" + oneLine(r.words) + "\" read as " + r.reading;
    for (const DeedTrial& t : r.trials)
        s += "; " + describeTrial(t);
    return s;
}

struct Closure {
    TraverseResult result;
    std::optional<ClosingCourse> lineToClose;
};

Closure closureOf(const Plat& plat, bool open) {
    const ClosedFigure closed = figureAsClosed(plat);
    Closure c{closed.closure, std::nullopt};
    if (open) c.lineToClose = closed.closing;
    return c;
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
    DeedOptions readOptions;
    readOptions.varaInches = o.varaInches;
    readOptions.usSurveyFoot = o.usSurveyFoot;
    if (o.azimuthsFrom == "south") readOptions.azimuthOrigin = AzimuthOrigin::South;
    if (o.azimuthsFrom == "north") readOptions.azimuthOrigin = AzimuthOrigin::North;
    const int points = o.arcPoints > 0 ? o.arcPoints : arcPointsFromSettings();
    DeedReading reading = readDeed(description.text, readOptions);
    if (o.strict) {
        for (DeedProblem& p : reading.problems)
            if (!p.candidates.empty()) p.message += "; not repaired (--strict)";
    } else {
        DeedRepairOptions repairOptions;
        repairOptions.arcPointCount = points;
        reading = repairDeed(std::move(reading), repairOptions);
    }
    const DeedPlat deedPlat = platFromDeed(reading, points);
    if (const std::size_t courses = courseCountOf(deedPlat);
        courses > static_cast<std::size_t>(kMostCourses)) {
        const bool curves = std::any_of(deedPlat.entries.begin(), deedPlat.entries.end(),
                                        [](const DeedEntry& e) { return e.arc.has_value(); });
        complain(
            inputName(o.input) + ": the description makes " +
            withThousandsSeparators(std::to_string(courses)) + " courses" +
            (curves ? " (" + std::to_string(points) + " to trace each curve, and its chord)" : "") +
            ", and a plat holds at most 32,767; nothing written");
        return kExitBadInput;
    }

    std::vector<DeedProblem> leftOut = reading.problems;
    leftOut.insert(leftOut.end(), deedPlat.problems.begin(), deedPlat.problems.end());
    std::size_t repaired = 0;
    std::size_t doubtful = 0;
    for (const DeedCall& c : reading.calls) {
        repaired += c.repair.has_value();
        doubtful += !c.doubts.empty();
    }
    for (const DeedCall& c : reading.commencement)
        doubtful += !c.doubts.empty();
    // Exit status 0 says every call was read as written: nothing left out, repaired or doubtful.
    const int status = leftOut.empty() && repaired == 0 && doubtful == 0 ? kExitDone : kExitLeftOut;
    if (deedPlat.entries.empty()) {
        for (const DeedProblem& p : leftOut)
            complain(o.input + ":" + place(p.span) + ": " + missingSentence(p));
        complain("no call of a course or a curve in " + o.input + "; nothing written");
        return kExitBadInput;
    }

    Plat plat;
    fillPlat(deedPlat, plat);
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

    const bool open = !reading.closing || !reading.closing->hasCourse;
    const Closure closure = closureOf(plat, open);
    const TraverseResult& r = closure.result;
    const bool seconds = deedPlat.angleMode == AngleMode::Seconds;
    const bool chains = deedPlat.distanceUnit == DistanceUnit::Chains;

    if (o.json) {
        Json j;
        j["input"] = o.input;
        j["plat_file"] = pltFile;
        j["arc_file"] = withArcs ? Json(arcFile) : Json(nullptr);
        j["angle_mode"] = seconds ? "seconds" : "minutes";
        j["distance_unit"] = chains ? "chains" : "feet";
        j["arc_points"] = points;
        j["vara_inches"] = o.varaInches;
        j["notes"] = reading.notes;
        Json commencement = Json::array();
        for (const DeedCall& c : reading.commencement)
            commencement.push_back(callJson(c));
        j["commencement"] = commencement;
        Json ties = Json::array();
        for (const DeedTie& t : reading.ties)
            ties.push_back(tieJson(t));
        j["ties"] = ties;
        Json calls = Json::array();
        for (const DeedEntry& e : deedPlat.entries) {
            Json c = callJson(reading.calls[e.call]);
            c["entered"] = entered(e, deedPlat.angleMode);
            c["course_texts"] = e.courseTexts;
            if (e.arc) {
                c["arc_solution"] = std::string(1, e.arc->solution);
                c["segment_area_square_feet"] = e.arc->solved.segmentArea;
            }
            for (const std::string& note : e.notes)
                c["notes"].push_back(note);
            calls.push_back(c);
        }
        j["calls"] = calls;
        Json left = Json::array();
        for (const DeedProblem& p : leftOut)
            left.push_back(problemJson(p));
        j["left_out"] = left;
        if (reading.closing) {
            Json c = spanJson(reading.closing->span);
            c["words"] = reading.closing->words;
            c["has_course"] = reading.closing->hasCourse;
            j["closing"] = c;
        } else {
            j["closing"] = nullptr;
        }
        if (closure.lineToClose) j["line_to_close"] = closingCourseDisplay(*closure.lineToClose);
        // The names check --json gives them, then the names this report gave them first.
        Json closureNames = closureJson(r);
        closureNames.update(Json{{"easting_error_feet", r.eastingError},
                                 {"northing_error_feet", r.northingError},
                                 {"gap_in_closure_feet", r.gapInClosure},
                                 {"traverse_length_feet", r.traverseLength},
                                 {"error_per_10000", r.errorRatio * 10000},
                                 {"area_square_feet", r.areaSquareFeet},
                                 {"area_acres", r.areaAcres}});
        j["closure"] = closureNames;
        j["area"] = areaJson(r);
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
            << padRight(entered(e, deedPlat.angleMode), 30) << "  " << place(c.span) << "  "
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
    if (closure.lineToClose) {
        out << "\nThe description does not run back to the point of beginning by a course";
        if (reading.closing) out << " (\"" << oneLine(reading.closing->words) << "\")";
        out << ".\nLine to close, computed: " << closingCourseDisplay(*closure.lineToClose)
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
    if (repaired)
        complain(std::to_string(repaired) + (repaired == 1 ? " call" : " calls") +
                 " read from damaged words by the closure of the figure; see the report");
    if (doubtful)
        complain(std::to_string(doubtful) + (doubtful == 1 ? " call rests" : " calls rest") +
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
