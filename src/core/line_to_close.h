// The course that would close the plat: the walk that finds it, its texts, and hanging it behind
// the last course for a sketch.
#pragma once

#include <string>

#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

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

// Walks the chord polygon (the courses that trace an arc are passed over) from the origin and
// gives the course back to it; the walk's position is at the origin again afterwards.
ClosingCourse lineToClose(PlatMeasures& state, const Plat& plat);
// Hangs the course, in the plat's layout and uncounted, behind the last course (on an empty plat
// it hangs nowhere) and gives its node; restoreEnteredOrder takes it off again.
CourseNode* hangClosingCourse(Plat& plat, const ClosingCourse& course);

}  // namespace veldorin
