// The seven-line help box on the left of the entry screen and its eight pages.
#pragma once

#include <string_view>

#include "core/course_list.h"

namespace veldorin {

struct Program;

constexpr int kFunctionKeySummary = -1;
constexpr int kHelpScreenList = 0;
constexpr int kHelpBoxFirstRow = 7;
constexpr int kHelpBoxLastRow = 13;

// The line of a page (-1 to 6) for a box row (7 to 13); every line is 40 characters. Page 5's
// lower rows depend on the angle mode. A page or row outside the table gives an empty text.
std::string_view helpLine(int page, int row, AngleMode mode);

// Draws a page into the box; the cursor, the cells and the course list are left as they were.
void showHelpBox(Program& program, int page);

}  // namespace veldorin
