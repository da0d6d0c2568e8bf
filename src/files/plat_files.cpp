#include "files/plat_files.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "console/console.h"
#include "core/number_text.h"
#include "core/plat_file.h"
#include "platform/disk.h"
#include "state/program.h"

namespace veldorin {

namespace {

// The longest name the prompt takes: a drive, directories and a base name, never an extension.
constexpr int kFileNameLength = 30;

std::optional<std::filesystem::path> hostPath(const Program& p, const std::string& name) {
    return resolveName(p.io.currentDirectory(), name);
}

// The arc file of a pair, found by the host in any case.
bool isArcFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return extension == ".ARC";
}

}  // namespace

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
    const auto platPath = hostPath(p, p.files.platFileName);
    const auto arcPath = hostPath(p, p.files.arcFileName);
    // A name with a drive names no place on this disk.
    if (!platPath || !arcPath) {
        showCannotSave(p.con, p.files.platFileName, writeFailureReason(ENOENT));
        return;
    }
    try {
        writePlatFiles(p.plat, *platPath, *arcPath);
    } catch (const RuntimeError& e) {
        if (e.code != kDiskWriteError) throw;
        // The plat stays in memory, to be saved under another name.
        const bool arc = isArcFile(e.detail);
        showCannotSave(p.con, arc ? p.files.arcFileName : p.files.platFileName, e.reason);
        return;
    }

    writeAt(p.con, 1, 1, p.files.platFileName + " has been saved.");
    p.io.delay(1200);
    writeAt(p.con, 1, 1, std::string(32, ' '));
}

bool loadPlat(Program& p) {
    askFileName(p, "    Load");
    p.editing.lineNumber = 0;
    // A correction or insertion still pending would now name line 0, of this plat or the next.
    p.editing.correcting = false;
    p.editing.inserting = false;
    if (p.files.platFileName.empty()) return true;

    // Whatever goes wrong, the plat being edited stays: it may be the only copy of what was typed.
    const auto platPath = hostPath(p, p.files.platFileName);
    std::string refusal;
    try {
        if (platPath && readPlatFiles(p.plat, *platPath, hostPath(p, p.files.arcFileName)))
            return true;
        refusal = "No plat file by that name.";
    } catch (const RuntimeError& e) {
        if (e.code != kHeapOverflow) throw;
        refusal = p.files.platFileName + " has over 32,767 courses; not loaded.";
    }
    writeAt(p.con, 1, 1, refusal);
    p.io.delay(1200);
    writeAt(p.con, 1, 1, std::string(refusal.size(), ' '));
    return false;
}

void emptyNewPlat(Plat& plat) {
    clearPlat(plat.list);
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    plat.arcAreaTotal = 0;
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
