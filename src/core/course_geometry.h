// The one-course step of every walk over the plat: a course text split into its fields, its
// bearing and distance turned into latitude and departure, the running position moved and, when
// asked, the course's share of the enclosed area added.
#pragma once

#include <string>
#include <string_view>

#include "core/course_list.h"
#include "core/course_text.h"

namespace veldorin {

// The text fields of one course as split from its text.
struct CourseParts {
    std::string northSouth;
    std::string degrees;
    std::string minutes;
    std::string seconds;  // set only in seconds mode; kept otherwise
    std::string eastWest;
    std::string distanceText;  // the first "A", then the first "C", removed
    std::string quadrant;      // northSouth + eastWest, formed by computeCourse
};

// The numbers of the course computed last; lengths in feet, the bearing in radians (0-90 deg).
struct CourseGeometry {
    double bearing = 0;
    double distance = 0;
    double latitude = 0;
    double departure = 0;
};

// The running position of a walk, from its start (north and east positive), and the signed area
// sum in square feet.
struct TraverseState {
    double northing = 0;
    double easting = 0;
    double areaSum = 0;
};

void splitCourse(CourseParts& parts, std::string_view courseText, AngleMode mode);
// The numbers of a course from its angle fields and its distance, read in the plat's unit.
void courseNumbers(std::string_view degrees, std::string_view minutes, std::string_view seconds,
                   double distance, AngleMode mode, DistanceUnit unit, CourseGeometry& geometry);
// Moves the position along a course of the quadrant (of none: not at all), adding its share of
// the area when asked.
void moveAlong(Quadrant quadrant, const CourseGeometry& geometry, bool withArea,
               TraverseState& traverse);
// The numbers of the parts as split, then the move; parts.quadrant (the two letters together)
// names the quadrant.
void computeCourse(CourseParts& parts, AngleMode mode, DistanceUnit unit, bool withArea,
                   CourseGeometry& geometry, TraverseState& traverse);
// Moves the position back to the origin; the area sum is left alone.
void resetPosition(TraverseState& traverse);

}  // namespace veldorin
