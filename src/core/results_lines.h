// The report of plat checking as lines of text (without their line ends): the heading, one line
// per course, and the figures of closure, precision and area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/course_list.h"

namespace veldorin {

// The rule, the title, the rule, an empty line and the column heading.
std::vector<std::string> reportHeading();
// One line of the course table, from the fields just split from the course's text.
std::string reportCourseLine(const CourseParts& parts, std::string_view courseText, int line,
                             AngleMode mode, DistanceUnit unit);
// A table line as the printer gets it: every byte that a printer takes for a command rather than
// a character becomes "?", one for one, so that the columns stay. Those are 0-31 and 127, and
// 128-159, which the ProPrinter's and Epson's default character sets take as controls too (141
// returns the carriage). The line's own characters (the degree sign 248) print.
std::string printableOnPrinter(std::string_view line);
// The courses of the plat, from the head on, as table lines.
std::vector<std::string> reportCourseLines(const Plat& plat);
// Two empty lines, then the errors, the precision and the area.
std::vector<std::string> reportFigures(const TraverseResult& result);
// Whole square feet: 0 decimals in 12, leading blanks removed, thousands separated.
std::string squareFeetText(double area);

}  // namespace veldorin
