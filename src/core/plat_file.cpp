#include "core/plat_file.h"

#include <cerrno>
#include <vector>

#include "core/course_text.h"
#include "core/number_text.h"
#include "platform/disk.h"

namespace veldorin {

std::string platFileText(const CourseList& list) {
    std::string out;
    for (const CourseNode* node = list.head; node; node = node->next)
        out += node->text + "\r\n";
    return out;
}

std::string arcFileText(double arcAreaTotal) {
    return trimLeadingBlanks(formatFixed(arcAreaTotal, 10, 8)) + "\r\n";
}

AngleMode angleModeOfFirstLine(std::string_view line) {
    const std::string_view letter = courseFields(line, AngleMode::Seconds).eastWest;
    const bool seconds = letter == "E" || letter == "W";
    return seconds ? AngleMode::Seconds : AngleMode::Minutes;
}

void writePlatFiles(const Plat& plat, const std::filesystem::path& platFile,
                    const std::filesystem::path& arcFile) {
    StagedFile platStaged = stageFile(platFile, platFileText(plat.list));
    if (plat.arcAreaTotal != 0) {
        StagedFile arc;
        try {
            arc = stageFile(arcFile, arcFileText(plat.arcAreaTotal));
            commitFile(platStaged);
        } catch (const RuntimeError&) {
            discardFile(platStaged);
            discardFile(arc);
            throw;
        }
        commitFile(arc);
    } else {
        commitFile(platStaged);
        // An arc file left from an earlier save would add its area to this plat when reloaded.
        std::error_code ec;
        if (std::filesystem::is_regular_file(arcFile, ec) && !deleteFile(arcFile))
            throw RuntimeError{kDiskWriteError, arcFile.string(), writeFailureReason(errno)};
    }
}

std::string platFileLine(std::string line, bool first) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    while (first && line.starts_with(kByteOrderMark))
        line.erase(0, kByteOrderMark.size());
    line.erase(line.find_last_not_of(" \t") + 1);
    return line;
}

bool readPlatFiles(Plat& plat, const std::filesystem::path& platFile,
                   const std::optional<std::filesystem::path>& arcFile,
                   const std::function<void(const std::string& line)>& eachLine,
                   std::uintmax_t byteLimit) {
    TextFileReader reader;
    if (!openTextFile(reader, platFile)) return false;
    reader.byteLimit = byteLimit;

    std::vector<CourseText> texts;
    // Empty lines count as courses only once a course follows them; the ones at the end are
    // what an editor leaves after the last line, and a count is all they need.
    long emptyLines = 0;
    std::string line;
    auto add = [&](std::string text) {
        if (static_cast<int>(texts.size()) == kMostCourses)
            throw RuntimeError{kHeapOverflow, platFile.string()};
        texts.push_back(std::move(text));
    };
    while (readLine(reader, line)) {
        line = platFileLine(std::move(line), texts.empty() && emptyLines == 0);
        if (eachLine) eachLine(line);
        // Cut to a course text, which then ends in no blank either: a file written from the
        // plat reads back as the same plat.
        std::string text = platFileLine(line.substr(0, kCourseTextLength), false);
        if (text.empty()) {
            ++emptyLines;
            continue;
        }
        for (; emptyLines > 0; --emptyLines)
            add({});
        add(std::move(text));
    }
    reader.in.close();

    double arcArea = 0;
    if (arcFile) {
        TextFileReader arc;
        arc.byteLimit = byteLimit;
        // Only its first line counts.
        if (openTextFile(arc, *arcFile) && readLine(arc, line)) arcArea = readReal(line);
    }

    releaseArena(plat);
    markArena(plat);
    plat.list.head = nullptr;
    for (const CourseText& text : texts)
        appendCourse(plat, text);
    if (!texts.empty()) plat.angleMode = angleModeOfFirstLine(texts.front());
    plat.list.lastCourse = plat.list.tail;
    plat.arcAreaTotal = arcArea;
    return true;
}

}  // namespace veldorin
