// One plat a row of comma-separated values, for a spreadsheet or a database: its file, courses,
// gap, precision, area and whether it meets the precision asked, or why it could not be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/course_list.h"

namespace veldorin {

// The header row, its line end included.
std::string csvHeader();
// The row of a plat read from `file`; `meets` is empty when no precision was asked. Numbers are
// unrounded, as in JSON; the precision ratio is the N of 1:N, empty for an exact closure.
std::string csvRow(std::string_view file, const Plat& plat, std::optional<bool> meets);
// The row of a plat, or a directory, that could not be read: its name and the error alone.
std::string csvErrorRow(std::string_view file, std::string_view error);

// A field as RFC 4180 writes it: in double quotes, its own doubled, when it holds a comma, a
// quote or a line end. Words from files are shown as every message shows them first.
std::string csvField(std::string_view text);

}  // namespace veldorin
