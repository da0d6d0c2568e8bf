// Plats read for the command line: a .PLT file with its .ARC beside it, read as F8 loads them,
// or a plat given as course texts; every line checked to be a course text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/course_list.h"

namespace veldorin {

// What is wrong with one line of the input; line 0 for the file as a whole.
struct InputProblem {
    std::string file;
    int line = 0;
    std::string what;
};

// "FILE:LINE: what is wrong" (or "FILE: what is wrong").
std::string problemText(const InputProblem& problem);

// Why a text is not a course text of the given angle mode: the north/south letter, two-digit
// degrees (at most 90), minutes and seconds (below 60), the east/west letter, a distance of
// digits with at most one point (or none), and an "A" or "C" marker at the end. None for a
// course.
std::optional<std::string> courseTextProblem(std::string_view text, AngleMode mode);

// Reads a plat file as F8 does: every line cut to a course text, the angle mode from the first
// line, the arc area from the .ARC file of the same name (in any case) when there is one. The
// distance unit is the caller's. Returns every problem found; the plat is usable when there are
// none.
std::vector<InputProblem> readPlatFile(const std::filesystem::path& file, DistanceUnit unit,
                                       Plat& plat);

// Fills the plat from course texts; the problems name the courses as lines 1, 2, ...
std::vector<InputProblem> readCourseTexts(const std::vector<std::string>& courses, AngleMode mode,
                                          DistanceUnit unit, double arcArea, Plat& plat);

}  // namespace veldorin
