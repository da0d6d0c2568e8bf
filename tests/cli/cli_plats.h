// Plats for the command-line tests, written to files as F6 writes them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/course_list.h"
#include "core/plat_file.h"
#include "support/disk_files.h"

namespace veldorin::test {

struct PlatCase {
    std::string name;  // base name of the files
    std::vector<std::string> courses;
    AngleMode mode = AngleMode::Minutes;
    DistanceUnit unit = DistanceUnit::Feet;
    double arcArea = 0;
};

inline const PlatCase kSquare{"SQUARE", {"N0000E100", "N9000E100", "S0000E100", "N9000W100"}};
// Its west side half a foot long: 1:801.
inline const PlatCase kOpenSquare{"OPEN", {"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"}};
// A triangle whose first side is an arc bulging out of it, traced by four courses.
inline const PlatCase kArcTriangle{
    "ARC",
    {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A", "N4500E100.000C",
     "S4500E100", "N9000W141.421"},
    AngleMode::Minutes,
    DistanceUnit::Feet,
    905.86};
inline const PlatCase kSecondsChains{"SECONDS",
                                     {"N453015E10.5", "S443000E8.25", "S891520W12.125"},
                                     AngleMode::Seconds,
                                     DistanceUnit::Chains};

inline void fillPlat(Plat& plat, const PlatCase& c) {
    plat.angleMode = c.mode;
    plat.distanceUnit = c.unit;
    plat.arcAreaTotal = c.arcArea;
    clearPlat(plat.list);
    for (const std::string& course : c.courses)
        appendCourse(plat, course);
}

// NAME.PLT, and NAME.ARC when the plat has arcs; returns the .PLT's name.
inline std::string writePlatFiles(const std::filesystem::path& dir, const PlatCase& c) {
    Plat plat;
    fillPlat(plat, c);
    writeBytes(dir / (c.name + ".PLT"), platFileText(plat.list));
    if (c.arcArea != 0) writeBytes(dir / (c.name + ".ARC"), arcFileText(c.arcArea));
    return c.name + ".PLT";
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

inline std::string withoutTrailingBlanks(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace veldorin::test
