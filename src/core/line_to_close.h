// The course that would close the plat: the walk that finds it, its texts, and hanging it behind
// the last course for a sketch.
#pragma once

#include <string>

#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/course_list.h"
#include "core/course_text.h"

namespace veldorin {

// The closing course in texts: letters, two-digit angle fields (the seconds always there) and the
// distance in the plat's own unit.
using ClosingCourse = CourseCall;

// The course from the end of the last course back to the start, given where that end lies
// (northing and easting already in the plat's unit).
ClosingCourse closingCourseFor(double northing, double easting);
// The same from where the end lies in feet, turned into the plat's unit.
ClosingCourse closingCourseInUnit(double northing, double easting, DistanceUnit unit);
// The course text in the plat's column layout; minutes mode drops the seconds.
std::string closingCourseText(const ClosingCourse& course, AngleMode mode);

// Walks the chord polygon (the courses that trace an arc are passed over) from the origin and
// gives the course back to it; the walk's position is at the origin again afterwards.
ClosingCourse lineToClose(PlatMeasures& state, const Plat& plat);
// The figure as if closed, the list untouched: the closure of the chord polygon and the course
// that would close it, in the plat's own unit and layout. What the command line and the drawings
// report, the closing course reckoned as F7 reckons it.
struct ClosedFigure {
    TraverseResult closure;
    ClosingCourse closing;
    std::string closingText;
};
ClosedFigure figureAsClosed(const Plat& plat);
// The same, gathering the chords' corners from its walk.
ClosedFigure figureAsClosed(const Plat& plat, ChordCorners& corners);

// Hangs the course, in the plat's layout and uncounted, behind the last course (on an empty plat
// it hangs nowhere) and gives its node; restoreEnteredOrder takes it off again.
CourseNode* hangClosingCourse(Plat& plat, const ClosingCourse& course);

}  // namespace veldorin
