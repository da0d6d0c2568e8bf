#include "cli/plat_input.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>

#include <sys/stat.h>

#include "core/course_text.h"
#include "core/number_text.h"
#include "core/plat_file.h"
#include "platform/disk.h"
#include "platform/runtime_error.h"

namespace veldorin {

namespace {

std::string quotedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Why a name given as a plat file (or an arc file beside it) is none to read, in words; empty for
// a file that may be read.
std::string notAPlatFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (S_ISCHR(st.st_mode)) return "is a character device, not a plat file";
    if (S_ISBLK(st.st_mode)) return "is a block device, not a plat file";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a plat file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a plat file";
    if (!S_ISREG(st.st_mode)) return "is not a file";
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestPlatFile)
        return "is " + withThousandsSeparators(std::to_string((st.st_size + (1 << 20) - 1) >> 20)) +
               " MiB, more than the " + std::to_string(kLargestPlatFile >> 20) +
               " MiB any plat file holds";
    return {};
}

bool hasArcs(const CourseList& list) {
    for (const CourseNode* node = list.head; node; node = node->next)
        if (tracesArc(node->text) || isChord(node->text)) return true;
    return false;
}

}  // namespace

std::string problemText(const InputProblem& p) {
    if (p.line > 0) return p.file + ":" + std::to_string(p.line) + ": " + p.what;
    return p.file + ": " + p.what;
}

PlatFileReading readPlatFile(const std::filesystem::path& file, DistanceUnit unit, Plat& plat,
                             EntryFinder* finder) {
    const std::string name = file.string();
    auto unusable = [&](int line, std::string what) {
        return PlatFileReading{{{name, line, std::move(what)}}, {}};
    };
    if (std::string why = notAPlatFile(file); !why.empty()) return unusable(0, why);
    // The arc area beside it, under the same name with .ARC in any case.
    const std::filesystem::path directory =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::optional<std::filesystem::path> arc;
    const std::string arcFile = file.stem().string() + ".ARC";
    if (const auto arcName =
            finder ? findEntry(*finder, directory, arcFile) : findEntry(directory, arcFile))
        arc = file.has_parent_path() ? directory / *arcName : std::filesystem::path(*arcName);
    std::string arcProblem;
    if (arc) arcProblem = notAPlatFile(*arc);

    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = unit;
    // The lines longer than a course text, which F8 would cut, by line number.
    std::map<int, std::string> tooLong;
    int lines = 0;
    auto measure = [&](const std::string& line) {
        ++lines;
        if (line.size() > kCourseTextLength) tooLong.emplace(lines, line);
    };
    try {
        errno = 0;
        if (!readPlatFiles(plat, file, arcProblem.empty() ? arc : std::nullopt, measure,
                           kLargestPlatFile)) {
            const int why = errno;
            return unusable(0, std::string("cannot be read") +
                                   (why ? ": " + std::string(std::strerror(why)) : ""));
        }
    } catch (const RuntimeError& e) {
        if (e.code == kHeapOverflow) return unusable(32768, "a plat holds at most 32,767 courses");
        return unusable(0, "cannot be read to its end" + (e.reason.empty() ? "" : ": " + e.reason));
    }

    PlatFileReading reading;
    std::vector<InputProblem>& problems = reading.problems;
    int line = 0;
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        ++line;
        if (const auto longer = tooLong.find(line); longer != tooLong.end())
            problems.push_back(
                {name, line, quotedText(longer->second) + " is longer than 18 characters"});
        else if (auto why = courseTextProblem(node->text, plat.angleMode))
            problems.push_back({name, line, *why});
    }
    if (arc) {
        // The arc file reads as 0 when its line is not a number; here that is an error.
        std::optional<std::string> first;
        TextFileReader reader;
        reader.byteLimit = kLargestPlatFile;
        bool opened = false;
        if (arcProblem.empty()) {
            try {
                std::string text;
                opened = openTextFile(reader, *arc);
                if (opened && readLine(reader, text)) first = text;
            } catch (const RuntimeError& e) {
                arcProblem =
                    "cannot be read to its end" + (e.reason.empty() ? "" : ": " + e.reason);
            }
        }
        const std::string text = first ? trimLeadingBlanks(*first) : "";
        if (!arcProblem.empty())
            problems.push_back({arc->string(), 0, arcProblem});
        else if (!opened)
            problems.push_back({arc->string(), 0, "cannot be read"});
        else if (first && plat.arcAreaTotal == 0 &&
                 text.find_first_not_of("0.-+") != std::string::npos)
            problems.push_back({arc->string(), 1, quotedText(*first) + " is not an arc area"});
    } else if (hasArcs(plat.list)) {
        const std::filesystem::path expected =
            file.has_parent_path() ? directory / (file.stem().string() + ".ARC")
                                   : std::filesystem::path(file.stem().string() + ".ARC");
        reading.warnings.push_back(
            {name, 0,
             "it has arcs, but no " + expected.string() +
                 " beside it: the area leaves out the segments between the arcs and their "
                 "chords"});
    }
    return reading;
}

std::vector<InputProblem> readCourseTexts(const std::vector<std::string_view>& courses,
                                          AngleMode mode, DistanceUnit unit, double arcArea,
                                          Plat& plat) {
    std::vector<InputProblem> problems;
    releaseArena(plat);
    markArena(plat);
    clearPlat(plat.list);
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    plat.arcAreaTotal = arcArea;
    if (courses.size() > static_cast<std::size_t>(kMostCourses))
        return {{"courses", 0, "a plat holds at most 32,767 courses"}};
    for (std::size_t i = 0; i < courses.size(); ++i) {
        if (courses[i].size() > kCourseTextLength)
            problems.push_back({"course", static_cast<int>(i + 1),
                                quotedText(courses[i]) + " is longer than 18 characters"});
        else if (auto why = courseTextProblem(courses[i], mode))
            problems.push_back({"course", static_cast<int>(i + 1), *why});
        else
            appendCourse(plat, courses[i]);
    }
    plat.list.lastCourse = plat.list.tail;
    return problems;
}

}  // namespace veldorin
