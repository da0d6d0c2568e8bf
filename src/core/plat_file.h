// The plat files: a plat file (.PLT) holds the course texts, an arc-area file (.ARC) beside it the
// signed segment area of the plat's arcs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/course_list.h"

namespace veldorin {

// A plat file's bytes: every course text from the head on, each ending in CR LF.
std::string platFileText(const CourseList& list);
// An arc file's bytes: the arc area with 8 decimals, leading blanks removed, then CR LF.
std::string arcFileText(double arcAreaTotal);
// The angle mode a plat file's first line stands for: seconds when its 8th character is the
// east/west letter of the seconds layout.
AngleMode angleModeOfFirstLine(std::string_view line);

// Writes the pair: both files in full before either replaces an old one, so that a failure
// (run-time error 101) leaves the old pair as it was. A plat without arc area gets no arc file,
// and one left from an earlier save is deleted.
void writePlatFiles(const Plat& plat, const std::filesystem::path& platFile,
                    const std::filesystem::path& arcFile);
// Reads a plat file into the plat (released to its mark first), its angle mode from the first
// line, and the arc area from the arc file's first line (0 without one). False, the plat left as
// it was, when the plat file cannot be opened. The file is read in full before the plat is
// touched: a line more than a plat holds is run-time error 203 (naming the file), a read failing
// part way (or going past `byteLimit` bytes in either file) run-time error 100, and either leaves
// the plat as it was. The file is taken as a text editor may have saved it: UTF-8 byte-order
// marks before the first line, blanks and tabs at the end of a line (and of a course text cut
// from a longer line) and empty lines after the last course are left out. `eachLine`, when given,
// sees every line so read, before it is cut to a course text.
bool readPlatFiles(Plat& plat, const std::filesystem::path& platFile,
                   const std::optional<std::filesystem::path>& arcFile,
                   const std::function<void(const std::string& line)>& eachLine = nullptr,
                   std::uintmax_t byteLimit = UINTMAX_MAX);

// A line of a plat file as a course text's reading takes it: the first line's byte-order marks
// and the line's trailing blanks and tabs left out.
std::string platFileLine(std::string line, bool first);

}  // namespace veldorin
