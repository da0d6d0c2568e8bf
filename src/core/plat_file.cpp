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

bool readPlatFiles(Plat& plat, const std::filesystem::path& platFile,
                   const std::optional<std::filesystem::path>& arcFile,
                   const std::function<void(const std::string& line)>& eachLine) {
    TextFileReader reader;
    if (!openTextFile(reader, platFile)) return false;

    std::vector<CourseText> texts;
    std::string line;
    while (readLine(reader, line)) {
        if (eachLine) eachLine(line);
        if (static_cast<int>(texts.size()) == kMostCourses)
            throw RuntimeError{kHeapOverflow, platFile.string()};
        texts.push_back(line.substr(0, kCourseTextLength));
    }
    reader.in.close();

    releaseArena(plat);
    markArena(plat);
    plat.list.head = nullptr;
    for (const CourseText& text : texts)
        appendCourse(plat, text);
    if (!texts.empty()) plat.angleMode = angleModeOfFirstLine(texts.front());
    plat.list.lastCourse = plat.list.tail;

    plat.arcAreaTotal = 0;
    if (arcFile) {
        bool firstArcLine = true;
        readTextFile(*arcFile, [&](const std::string& text) {
            if (firstArcLine) plat.arcAreaTotal = readReal(text);
            firstArcLine = false;
        });
    }
    return true;
}

}  // namespace veldorin
