// The text of one course, and its one owner: where each field lies in the columns of the angle
// mode, the fields read where they stand, a text read as a call (with the fault when it is not a
// course), a call written as a text, the letters of a bearing of 0 or 90 degrees, and the
// two-digit angle fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/course_list.h"
#include "core/number_text.h"

namespace veldorin {

// A field's columns, counted from 1; a field of length 0 is not in the layout.
struct FieldColumns {
    std::size_t first = 0;
    std::size_t length = 0;
};

// N/S, degrees, minutes, [seconds,] E/W and the distance; after the distance comes the "A" or "C"
// of an arc's courses.
struct CourseColumns {
    FieldColumns northSouth;
    FieldColumns degrees;
    FieldColumns minutes;
    FieldColumns seconds;
    FieldColumns eastWest;
    FieldColumns distance;
};

constexpr CourseColumns kMinutesColumns{{1, 1}, {2, 2}, {4, 2}, {6, 0}, {6, 1}, {7, 10}};
constexpr CourseColumns kSecondsColumns{{1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 1}, {9, 10}};

constexpr const CourseColumns& courseColumns(AngleMode mode) {
    return mode == AngleMode::Seconds ? kSecondsColumns : kMinutesColumns;
}

// A field of a text: empty past the text's end, shorter where the text ends.
constexpr std::string_view fieldOf(std::string_view text, FieldColumns field) {
    if (field.first == 0 || field.first > text.size()) return {};
    return text.substr(field.first - 1, field.length);
}

// The fields of a course text where they stand in it, by the columns of the angle mode. The
// seconds are empty in minutes mode; the distance is its whole field, an arc's marker included.
struct CourseFields {
    std::string_view northSouth;
    std::string_view degrees;
    std::string_view minutes;
    std::string_view seconds;
    std::string_view eastWest;
    std::string_view distance;
};
constexpr CourseFields courseFields(std::string_view text, AngleMode mode) {
    const CourseColumns& c = courseColumns(mode);
    // Nearly every text reaches its distance: then only the distance can be cut short.
    if (text.size() >= c.distance.first) {
        const char* const p = text.data();
        const std::size_t distance = text.size() - (c.distance.first - 1);
        return {{p, 1},
                {p + 1, 2},
                {p + 3, 2},
                {p + 5, c.seconds.length},
                {p + c.eastWest.first - 1, 1},
                {p + c.distance.first - 1,
                 distance < c.distance.length ? distance : c.distance.length}};
    }
    return {fieldOf(text, c.northSouth), fieldOf(text, c.degrees),  fieldOf(text, c.minutes),
            fieldOf(text, c.seconds),    fieldOf(text, c.eastWest), fieldOf(text, c.distance)};
}

// The distance as every walk reads it: the field less its first "A", then its first "C".
std::string distanceText(std::string_view distanceField);

// The distance field read as a number (core/number_text.h's rule), its marks taken out as above.
double readMarkedDistance(std::string_view distanceField);
inline double readDistance(std::string_view distanceField) {
    for (const char c : distanceField)
        if (c == 'A' || c == 'C') return readMarkedDistance(distanceField);
    return readReal(distanceField);
}

// The marks of an arc's courses: "A" on the short courses that trace it, "C" on its chord. A text
// holding the letter anywhere counts as marked.
constexpr char kArcTracingMark = 'A';
constexpr char kChordMark = 'C';
// A loop of its own rather than find: the texts are short, and every walk asks of every course.
constexpr bool holds(std::string_view courseText, char mark) {
    for (const char c : courseText)
        if (c == mark) return true;
    return false;
}
constexpr bool tracesArc(std::string_view courseText) {
    return holds(courseText, kArcTracingMark);
}
constexpr bool isChord(std::string_view courseText) {
    return holds(courseText, kChordMark);
}

// The quadrant a course's letters name; None for letters that name none (such a course is still
// computed, but moves nothing).
enum class Quadrant { None, NorthEast, NorthWest, SouthEast, SouthWest };
constexpr Quadrant quadrantOf(std::string_view northSouth, std::string_view eastWest) {
    const bool east = eastWest == "E";
    const bool west = eastWest == "W";
    if (northSouth == "N")
        return east ? Quadrant::NorthEast : west ? Quadrant::NorthWest : Quadrant::None;
    if (northSouth == "S")
        return east ? Quadrant::SouthEast : west ? Quadrant::SouthWest : Quadrant::None;
    return Quadrant::None;
}

// One course as fields of text.
struct CourseCall {
    std::string northSouth;  // "N" or "S"
    std::string degrees;     // two digits each
    std::string minutes;
    std::string seconds;   // angles to seconds only; written only in seconds mode
    std::string eastWest;  // "E" or "W"
    std::string distance;  // digits with at most one point
    char mark = '\0';      // kArcTracingMark, kChordMark or none
};

// The text of a call in the columns of the angle mode, its mark last; not cut to a course text's
// length.
std::string courseText(const CourseCall& call, AngleMode mode);

// Due north and due south always carry E, due east and due west always N, so that one bearing has
// one text whichever letter came with it. Seconds count when the call has them.
void canonicalLetters(CourseCall& call);

// Why a text is not a course, checked in this order.
enum class CourseFault {
    None,
    Empty,
    NorthSouth,       // no N or S first
    Degrees,          // not two digits
    Minutes,          // not two digits
    Seconds,          // not two digits (seconds mode)
    MinutesTooLarge,  // 60 or more
    SecondsTooLarge,  // 60 or more
    BearingTooLarge,  // more than 90 degrees
    EastWest,         // no E or W after the angle
    Distance,         // not digits with at most one point
    DistanceTooLong,  // more characters than the distance's columns hold
};

// A text read as a course: its call as the walks read it (each field from its columns, the
// distance less its marks) and the first fault found. The distance checked is everything after
// the E or W but a final "A" or "C", and it may be empty.
struct CourseReading {
    CourseCall call;
    CourseFault fault = CourseFault::None;
};
CourseReading readCourse(std::string_view text, AngleMode mode);
// The same fault alone, read from the text where it stands.
CourseFault courseFault(std::string_view text, AngleMode mode);
// The fault of a call's own fields, in the same order.
CourseFault callFault(const CourseCall& call, AngleMode mode);
// The fault in words, naming the text: "\"N4530X100\": no E or W after the minutes". None for a
// course.
std::optional<std::string> courseTextProblem(std::string_view text, AngleMode mode);
// Digits with at most one point and at least one digit.
bool isDistanceNumber(std::string_view text);

// Two digits exactly, and their value.
constexpr bool isTwoDigitField(std::string_view field) {
    return field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
           field[1] <= '9';
}
constexpr int twoDigitValue(std::string_view twoDigitField) {
    return (twoDigitField[0] - '0') * 10 + (twoDigitField[1] - '0');
}
// A whole number as a two-digit field: 0-9 with a leading zero, larger numbers cut to their first
// two digits.
std::string twoDigits(long long n);
// A typed two-character cell as a two-digit field: " 9", "9 " and "09" are all 09, a blank cell
// is 00; anything else stays as it is.
std::string twoDigitCell(std::string_view cell);
// A typed answer of digits as a two-digit field: nothing is 00, one character gets a leading 0,
// a longer answer is cut to two.
std::string twoDigitAnswer(std::string_view answer);

}  // namespace veldorin
