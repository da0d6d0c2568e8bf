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
// The courses of the plat, from the head on, as table lines.
std::vector<std::string> reportCourseLines(const Plat& plat);
// Two empty lines, then the errors, the precision and the area.
std::vector<std::string> reportFigures(const TraverseResult& result);
// Whole square feet: 0 decimals in 12, leading blanks removed, thousands separated.
std::string squareFeetText(double area);

}  // namespace veldorin
