// Every way a bearing or an angle is written for people. Where the rules of rounding or layout
// differ between the places that show one, each has its own named variant here; the callers
// never round or lay out a bearing themselves.
#pragma once

#include <string>
#include <string_view>

#include "core/course_list.h"
#include "core/course_text.h"

namespace veldorin {

// An angle as its degrees, minutes and seconds texts.
struct AngleTexts {
    std::string degrees;
    std::string minutes;
    std::string seconds;
};
using BearingTexts = AngleTexts;

// The arc command's rounding of a bearing angle in radians (by the arc's own degrees per radian):
// whole degrees, then in minutes mode the minutes rounded, in seconds mode the minutes whole and
// the seconds rounded, 60 carried up. Two characters each; the seconds empty in minutes mode.
BearingTexts bearingToTexts(double bearing, AngleMode mode);

// The line to close's rounding of a bearing angle in degrees (0 to 90): whole degrees and whole
// minutes, the seconds rounded (halves away from zero), 60 carried up. Two characters each, the
// seconds always there.
BearingTexts closingBearingTexts(double degrees);

// The arc refinement tables' reading of an angle with 2 or 3 decimals: the whole degrees, the
// decimals taken as hundredths or thousandths of a degree and turned into minutes, and those
// minutes' decimals into seconds.
AngleTexts angleTexts(double degrees, int decimals);

// "S 68 05 27.4 W": an azimuth (radians clockwise from north) as a quadrant bearing, the seconds
// to one decimal.
std::string quadrantBearingText(double azimuth);

// An azimuth (radians) in degrees to one decimal: "123.4".
std::string azimuthInDegrees(double azimuth);

// The drawings' central angle of an arc, in radians, as "60°00'" in minutes mode and
// "60°00'00\"" in seconds mode (UTF-8): whole degrees however many, the last unit rounded (halves
// away from zero), 60 carried up.
std::string centralAngleText(double radians, AngleMode mode);

// "N 45°30' E" or "N 45°30'15\" E" (UTF-8) from a course text's fields: the drawings' labels.
std::string bearingLabel(std::string_view courseText, AngleMode mode);
// The same appended to a text.
void appendBearingLabel(std::string& out, std::string_view courseText, AngleMode mode);

// "N 45 30 E" ("N 45 30 15 E" in seconds mode): a bearing's fields with a blank between each, as
// the arc command's answers are typed.
std::string spacedBearing(const CourseFields& fields, AngleMode mode);
// The same with the distance after a blank: "N 45 30 E 100", as the course list shows a course.
std::string spacedCourse(const CourseFields& fields, AngleMode mode);

// "N 36 52 12 W 50.000": a call with its seconds whatever the angle mode, as the line to close is
// shown on the top row.
std::string closingCourseDisplay(const CourseCall& course);

// An angle as a deed gave it, for the import's report: the whole degrees as written, the minutes
// in two digits, and when the deed gave them the seconds with up to six decimals, two digits
// before the point: "5 07", "45 30 07.5".
std::string deedAngleText(int degrees, int minutes, double seconds, bool withSeconds);

// The printed report's bearing columns from a course's fields: "North" or "South" in 8, the
// degrees in 5 with the degree sign (code page 437), the minutes in 5 with "'", in seconds mode
// the seconds in 5 with '"', "East" or "West" in 7. A letter that is neither leaves its column
// out.
std::string reportBearing(const CourseFields& fields, AngleMode mode);

}  // namespace veldorin
