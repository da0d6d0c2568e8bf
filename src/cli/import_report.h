// A legal description read into a plat for `veldorin import` and the browser page: the reading,
// its repairs by the closure, the plat entered from it, what was left out, and the report as JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/plat_json.h"
#include "core/closure.h"
#include "core/course_list.h"
#include "core/deed_plat.h"
#include "core/deed_reader.h"
#include "core/line_to_close.h"

namespace veldorin {

// The longest description read. The longest deeds run to some tens of kilobytes; the reader
// needs about a hundred bytes of memory for each byte of text, so a file much larger (or a
// device such as /dev/zero, or an endless pipe) is refused rather than read to exhaustion.
constexpr std::size_t kLongestDescription = std::size_t{4} << 20;  // 4 MiB

struct ImportSettings {
    int arcPoints = 8;  // courses tracing each curve
    double varaInches = 100.0 / 3;
    bool usSurveyFoot = false;
    bool strict = false;       // damaged calls are left out, never repaired
    std::string azimuthsFrom;  // "north" or "south" when the description does not say
};

struct ImportedDeed {
    int arcPoints = 8;
    double varaInches = 100.0 / 3;
    DeedReading reading;
    DeedPlat deedPlat;
    // What the plat lacks: parts not read and calls that could not be entered.
    std::vector<DeedProblem> leftOut;
    std::size_t repaired = 0;
    std::size_t doubtful = 0;
    // Why no plat was made: more courses than a plat holds, or no call at all.
    std::optional<std::string> refusal;
    bool noCall = false;
    // Of the plat made: the closure, and the line to close of a description that does not run
    // back to its beginning by a course.
    TraverseResult closure;
    std::optional<ClosingCourse> lineToClose;
};

// Reads the description and fills `plat` (unless refused).
ImportedDeed importDeed(const std::string& text, const ImportSettings& settings, Plat& plat);

// Every call read as written: nothing left out, repaired or doubtful.
bool readAsWritten(const ImportedDeed& deed);

// A call as typed into the program: the course in cells, or the arc command's answers.
std::string enteredAs(const DeedEntry& entry, AngleMode mode);

// The report of `import --json`; `input` names the description (null for none), the files the plat
// is written to (the arc file only when the plat has arcs).
Json importJson(const ImportedDeed& deed, const Json& input, const std::string& platFile,
                const std::string& arcFile);

// A left-out part: where, the words, what is missing and the readings it might have.
Json deedProblemJson(const DeedProblem& problem);

}  // namespace veldorin
