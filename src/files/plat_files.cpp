#include "files/plat_files.h"

#include <filesystem>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_text.h"
#include "platform/disk.h"
#include "shell/program.h"

namespace veldorin {

namespace {

// The longest name the prompt takes: a drive, directories and a base name, never an extension.
constexpr int kFileNameLength = 30;

std::optional<std::filesystem::path> hostPath(const Program& p, const std::string& name) {
    return resolveName(p.io.currentDirectory(), name);
}

void emptyNewPlat(Plat& plat) {
    clearPlat(plat.list);
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    plat.arcAreaTotal = 0;
}

// A name with a drive can be neither created nor written here, like any file that cannot be.
std::filesystem::path pathToWrite(const Program& p, const std::string& name) {
    const auto path = hostPath(p, name);
    if (!path) throw RuntimeError{kDiskWriteError};
    return *path;
}

}  // namespace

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
    const bool seconds = line.size() >= 8 && (line[7] == 'E' || line[7] == 'W');
    return seconds ? AngleMode::Seconds : AngleMode::Minutes;
}

void askFileName(Program& p, std::string_view label) {
    Console& con = p.con;
    writeAt(con, 1, 1, std::string(label) + " (File Name) :");
    readTextField(con, kFileNameLength);
    const std::string& answer = con.inputText;
    if (answer.empty() || answer.front() == ' ') {
        p.files.platFileName.clear();
    } else {
        p.files.platFileName = answer + ".PLT";
        p.files.arcFileName = answer + ".ARC";
        setBackground(con, 0);
    }
    writeAt(con, 1, 1, std::string(53, ' '));
}

void savePlat(Program& p) {
    askFileName(p, "(ENTER = ESC) Save as ");
    if (p.files.platFileName.empty()) return;
    const auto platPath = pathToWrite(p, p.files.platFileName);
    const auto arcPath = pathToWrite(p, p.files.arcFileName);

    // Both files are written in full before either replaces an old one, so a failed save leaves
    // the old pair as it was.
    StagedFile plat = stageFile(platPath, platFileText(p.plat.list));
    if (p.plat.arcAreaTotal != 0) {
        StagedFile arc;
        try {
            arc = stageFile(arcPath, arcFileText(p.plat.arcAreaTotal));
            commitFile(plat);
        } catch (const RuntimeError&) {
            discardFile(plat);
            discardFile(arc);
            throw;
        }
        commitFile(arc);
    } else {
        commitFile(plat);
        // An arc file left from an earlier save would add its area to this plat when reloaded.
        std::error_code ec;
        if (std::filesystem::is_regular_file(arcPath, ec) && !deleteFile(arcPath))
            throw RuntimeError{kDiskWriteError};
    }

    writeAt(p.con, 1, 1, p.files.platFileName + " has been saved.");
    p.io.delay(1200);
    writeAt(p.con, 1, 1, std::string(32, ' '));
}

void loadPlat(Program& p) {
    askFileName(p, "    Load");
    p.editing.lineNumber = 0;
    // A correction or insertion still pending would now name line 0, of this plat or the next.
    p.editing.correcting = false;
    p.editing.inserting = false;
    if (p.files.platFileName.empty()) return;

    TextFileReader reader;
    const auto platPath = hostPath(p, p.files.platFileName);
    if (!platPath || !openTextFile(reader, *platPath)) {
        writeAt(p.con, 1, 1, "No plat file by that name.");
        p.io.delay(1200);
        writeAt(p.con, 1, 1, std::string(26, ' '));
        emptyNewPlat(p.plat);
        return;
    }

    releaseArena(p.plat);
    markArena(p.plat);
    p.plat.list.head = nullptr;
    std::string line;
    bool first = true;
    // appendCourse cuts each line to a course text, links it at the end, and ends the run with
    // run-time error 203 at a line more than the 16-bit course count can hold.
    while (readLine(reader, line)) {
        appendCourse(p.plat, line);
        if (first) p.plat.angleMode = angleModeOfFirstLine(line);
        first = false;
    }
    p.plat.list.lastCourse = p.plat.list.tail;
    reader.in.close();

    p.plat.arcAreaTotal = 0;
    const auto arcPath = hostPath(p, p.files.arcFileName);
    if (arcPath) {
        bool firstArcLine = true;
        readTextFile(*arcPath, [&](const std::string& text) {
            if (firstArcLine) p.plat.arcAreaTotal = readReal(text);
            firstArcLine = false;
        });
    }
}

void erasePlat(Program& p) {
    askFileName(p, "Erase");
    if (p.files.platFileName.empty()) return;
    const auto platPath = hostPath(p, p.files.platFileName);
    if (!platPath || !deleteFile(*platPath)) {
        gotoXY(p.con, 1, 1);
        writeCentred(p.con, "No plat file by that name.", 40);
    } else {
        const auto arcPath = hostPath(p, p.files.arcFileName);
        const bool arcErased = arcPath && deleteFile(*arcPath);
        const std::string message =
            arcErased ? p.files.arcFileName + " and " + p.files.platFileName + " have been erased."
                      : p.files.platFileName + " has been erased.";
        writeAt(p.con, 1, 1, message);
    }
    p.io.delay(1000);
}

}  // namespace veldorin
