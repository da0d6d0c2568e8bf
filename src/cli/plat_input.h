// Plats read for the command line: a .PLT file with its .ARC beside it, read as F8 loads them,
// or a plat given as course texts; every line checked to be a course text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/course_list.h"
#include "platform/disk.h"

namespace veldorin {

// What is wrong with one line of the input; line 0 for the file as a whole.
struct InputProblem {
    std::string file;
    int line = 0;
    std::string what;
};

// "FILE:LINE: what is wrong" (or "FILE: what is wrong").
std::string problemText(const InputProblem& problem);

// A plat file as read: what keeps the plat from being checked, and what it lacks though it can be.
struct PlatFileReading {
    std::vector<InputProblem> problems;  // the plat is usable when there are none
    std::vector<InputProblem> warnings;
};

// The most bytes a plat file (or its arc file) is read to: 32,767 courses need well under 1 MiB, so
// that a larger file is no plat, and a device or a file without end is not read forever.
constexpr std::uintmax_t kLargestPlatFile = std::uintmax_t{16} << 20;

// Reads a plat file as F8 does: the angle mode from the first line, the arc area from the .ARC
// file of the same name (in any case) when there is one; the distance unit is the caller's.
// Where F8 cuts a line to a course text, a line longer than a course text (trailing blanks not
// counted) is a problem here. A name that is not a file (a directory, a device, a FIFO) or a file
// larger than kLargestPlatFile is refused before it is read. A plat with arcs and no .ARC beside it
// is warned of: its area lacks their segments. With a finder, the directories it has listed
// already are not listed again.
PlatFileReading readPlatFile(const std::filesystem::path& file, DistanceUnit unit, Plat& plat,
                             EntryFinder* finder = nullptr);

// Fills the plat from course texts; the problems name the courses as lines 1, 2, ...
std::vector<InputProblem> readCourseTexts(const std::vector<std::string_view>& courses,
                                          AngleMode mode, DistanceUnit unit, double arcArea,
                                          Plat& plat);

}  // namespace veldorin
