// The course that would close the plat: shown on row 1, or hung behind the last course for a
// sketch.
#pragma once

#include <string>

#include "plat/course_list.h"

namespace veldorin {

struct Program;

enum class CloseMode { Show, Append };
void computeLineToClose(Program& program, CloseMode mode);

// A whole number as a two-digit text: 0-9 with a leading zero, larger numbers cut to their first
// two digits.
std::string twoDigits(long long n);

// The closing course in texts: letters, two-digit angle fields and the distance in the plat's
// own unit.
struct ClosingCourse {
    std::string northSouth;
    std::string degrees;
    std::string minutes;
    std::string seconds;
    std::string eastWest;
    std::string distance;
};

// The course from the end of the last course back to the start, given where that end lies
// (northing and easting already in the plat's unit).
ClosingCourse closingCourseFor(double northing, double easting);
// "N 36 52 12 W 50.000": the seconds are shown in minutes mode too.
std::string closingCourseDisplay(const ClosingCourse& course);
// The course text in the plat's column layout; minutes mode drops the seconds.
std::string closingCourseText(const ClosingCourse& course, AngleMode mode);

}  // namespace veldorin
