/*
 * Reads, checks and writes course texts whose fields stand in fixed columns. courseFault first
 * tries a quick pass that can only say yes; a text it turns down goes through the full check,
 * which finds the first fault in a fixed order. readCourse copies the fields into a call and adds
 * that same fault, while courseTextProblem puts the fault into words. The angle rules live in
 * angleFault, shared by texts and by calls already split into fields. No state is kept between
 * calls.
 */
#include "core/course_text.h"

#include "core/number_text.h"
#include "core/plain_course.h"

namespace veldorin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Everything of a call but its distance, from its fields where they stand.
CourseFault angleFault(std::string_view northSouth, std::string_view degreesField,
                       std::string_view minutesField, std::string_view secondsField,
                       std::string_view eastWest, AngleMode mode) {
    // In minutes mode the seconds field is never looked at and counts as 0, so a call that still
    // carries seconds is not faulted for them.
    const bool seconds = mode == AngleMode::Seconds;
    if (northSouth != "N" && northSouth != "S") return CourseFault::NorthSouth;
    if (!isTwoDigitField(degreesField)) return CourseFault::Degrees;
    if (!isTwoDigitField(minutesField)) return CourseFault::Minutes;
    if (seconds && !isTwoDigitField(secondsField)) return CourseFault::Seconds;
    // The values are taken only now, because twoDigitValue indexes both characters without
    // checking; the tests above have shown that they are digits.
    const int degrees = twoDigitValue(degreesField);
    const int minutes = twoDigitValue(minutesField);
    const int secs = seconds ? twoDigitValue(secondsField) : 0;
    if (minutes >= 60) return CourseFault::MinutesTooLarge;
    if (secs >= 60) return CourseFault::SecondsTooLarge;
    // 90 degrees passes only when nothing follows it: 90 00 00 is a bearing, 90 00 01 is too
    // large.
    if (degrees > 90 || (degrees == 90 && (minutes > 0 || secs > 0)))
        return CourseFault::BearingTooLarge;
    // The letter is tested last to keep the order of CourseFault: "N9530X" is reported for its
    // bearing, not for its X.
    if (eastWest != "E" && eastWest != "W") return CourseFault::EastWest;
    return CourseFault::None;
}

CourseFault angleFault(const CourseCall& c, AngleMode mode) {
    return angleFault(c.northSouth, c.degrees, c.minutes, c.seconds, c.eastWest, mode);
}

bool isMark(char c) {
    return c == kArcTracingMark || c == kChordMark;
}

// What the reading checks as the distance: all after the E or W but a final mark.
std::string_view checkedDistance(std::string_view text, AngleMode mode) {
    // Columns count from 1, so the column of the E or W, used as an offset from 0, lands on the
    // character after it. In minutes mode that is 6, and "N4530E100" gives "100".
    const std::size_t after = courseColumns(mode).eastWest.first;
    std::string_view rest = after < text.size() ? text.substr(after) : std::string_view{};
    // Only one final mark is taken off: "100AC" leaves "100A", which then fails as a number.
    if (!rest.empty() && isMark(rest.back())) rest.remove_suffix(1);
    return rest;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string distanceText(std::string_view distanceField) {
    std::string text(distanceField);
    // One of each mark goes, wherever it stands: "1A0C" becomes "10", but "AA5" keeps its second
    // A.
    for (const char mark : {kArcTracingMark, kChordMark})
        if (const auto at = text.find(mark); at != std::string::npos) text.erase(at, 1);
    return text;
}

// The slower path of readDistance, taken only for a field that holds a mark, since it has to build
// a new string.
double readMarkedDistance(std::string_view field) {
    return readReal(distanceText(field));
}

std::string courseText(const CourseCall& c, AngleMode mode) {
    std::string text = c.northSouth + c.degrees + c.minutes;
    // In minutes mode column 6 belongs to the E or W, so writing the seconds there would push the
    // letter and the distance out of their columns.
    if (mode == AngleMode::Seconds) text += c.seconds;
    text += c.eastWest;
    text += c.distance;
    // '\0' stands for no mark; appended, it would become a real character of the text.
    if (c.mark != '\0') text += c.mark;
    return text;
}

void canonicalLetters(CourseCall& c) {
    // Only whole degrees qualify, and the digits are compared as text. N 00 00 W becomes N 00 00
    // E, and S 90 00 E becomes N 90 00 E; N 00 01 W keeps its letters because they make a
    // difference there.
    if (c.minutes != "00" || !(c.seconds.empty() || c.seconds == "00")) return;
    if (c.degrees == "00") c.eastWest = "E";
    if (c.degrees == "90") c.northSouth = "N";
}

namespace {

// Whether a text is a course as the entry editor writes one, read in one pass: its letters in
// their columns, its angle within a quadrant, its distance digits with at most one point. Any
// other text, right or wrong, is for the reading in full, which also says what is wrong.
bool isPlainCourse(std::string_view t, AngleMode mode) {
    // Nearly every course is read in the walk's one pass; then only its angle is left to check.
    if (PlainCourse p; readPlainCourse(t, mode, p))
        return p.minutes < 60 && p.seconds < 60 &&
               (p.degrees < 90 || (p.degrees == 90 && p.minutes + p.seconds == 0));
    // Reached when readPlainCourse does not take the text; the same question is then settled
    // character by character.
    const bool seconds = mode == AngleMode::Seconds;
    // Offsets from 0, each one less than the letter's column of 8 or 6.
    const std::size_t eastWest = seconds ? 7 : 5;
    // The length is tested first, so that t[0] and t[eastWest] exist when they are read.
    if (t.size() <= eastWest || (t[0] != 'N' && t[0] != 'S') ||
        (t[eastWest] != 'E' && t[eastWest] != 'W'))
        return false;
    for (std::size_t i = 1; i < eastWest; ++i)
        if (!isDigit(t[i])) return false;
    const int degrees = twoDigitValue(t.substr(1, 2));
    const int minutes = twoDigitValue(t.substr(3, 2));
    const int secs = seconds ? twoDigitValue(t.substr(5, 2)) : 0;
    if (minutes >= 60 || secs >= 60 || degrees > 90 || (degrees == 90 && minutes + secs > 0))
        return false;
    std::string_view distance = t.substr(eastWest + 1);
    if (!distance.empty() && isMark(distance.back())) distance.remove_suffix(1);
    // Measured after the mark is gone, so a distance that fills its ten columns may still carry an
    // A or C behind it.
    if (distance.size() > courseColumns(mode).distance.length) return false;
    int points = 0, digits = 0;
    for (const char c : distance) {
        // A second point falls through to the last branch and fails the text.
        if (isDigit(c))
            ++digits;
        else if (c == '.' && ++points == 1)
            continue;
        else
            return false;
    }
    // A text that ends at its E or W is accepted, but a lone "." is not.
    return digits > 0 || distance.empty();
}

}  // namespace

CourseFault courseFault(std::string_view text, AngleMode mode) {
    // A yes here is final, so isPlainCourse must never accept a text that the checks below would
    // fault. A no costs only time.
    if (isPlainCourse(text, mode)) return CourseFault::None;
    if (text.empty()) return CourseFault::Empty;
    const CourseFields f = courseFields(text, mode);
    if (const CourseFault fault =
            angleFault(f.northSouth, f.degrees, f.minutes, f.seconds, f.eastWest, mode);
        fault != CourseFault::None)
        return fault;
    const std::string_view distance = checkedDistance(text, mode);
    // An empty distance is no fault. The number test comes before the length test, so a long
    // distance with a stray letter is reported as not a number.
    if (!distance.empty() && !isDistanceNumber(distance)) return CourseFault::Distance;
    // Every walk reads the distance's columns alone: what stands past them would be lost.
    if (distance.size() > courseColumns(mode).distance.length) return CourseFault::DistanceTooLong;
    return CourseFault::None;
}

CourseReading readCourse(std::string_view text, AngleMode mode) {
    // The fields are filled even when the text has a fault; callers have to look at the fault
    // before relying on the call.
    const CourseFields f = courseFields(text, mode);
    CourseReading r;
    r.call = {std::string(f.northSouth), std::string(f.degrees),  std::string(f.minutes),
              std::string(f.seconds),    std::string(f.eastWest), distanceText(f.distance)};
    // The mark is taken from the end of the whole text, not from the distance field: behind a
    // distance of ten characters it stands past the field's columns.
    if (!text.empty() && isMark(text.back())) r.call.mark = text.back();
    r.fault = courseFault(text, mode);
    return r;
}

// Unlike courseFault, this has no Empty result and no length limit: a call with no fields fails as
// NorthSouth, and a distance of more than ten digits passes.
CourseFault callFault(const CourseCall& call, AngleMode mode) {
    if (const CourseFault fault = angleFault(call, mode); fault != CourseFault::None) return fault;
    if (!call.distance.empty() && !isDistanceNumber(call.distance)) return CourseFault::Distance;
    return CourseFault::None;
}

std::optional<std::string> courseTextProblem(std::string_view text, AngleMode mode) {
    const CourseFault fault = courseFault(text, mode);
    if (fault == CourseFault::None) return std::nullopt;
    const std::string q = quoted(text);
    switch (fault) {
        case CourseFault::None:
            return std::nullopt;
        case CourseFault::Empty:
            return std::string("an empty line is not a course");
        case CourseFault::NorthSouth:
            return q + " does not start with N or S";
        case CourseFault::Degrees:
            return q + ": the degrees are not two digits";
        case CourseFault::Minutes:
            return q + ": the minutes are not two digits";
        case CourseFault::Seconds:
            return q + ": the seconds are not two digits";
        case CourseFault::MinutesTooLarge:
            return q + ": the minutes are 60 or more";
        case CourseFault::SecondsTooLarge:
            return q + ": the seconds are 60 or more";
        case CourseFault::BearingTooLarge:
            return q + ": the bearing is more than 90 degrees";
        case CourseFault::EastWest:
            return q + ": no E or W after the " +
                   (mode == AngleMode::Seconds ? "seconds" : "minutes");
        case CourseFault::Distance:
            // Quotes the very characters that were tested, which can run past the distance's
            // columns.
            return q + ": the distance " + quoted(checkedDistance(text, mode)) + " is not a number";
        case CourseFault::DistanceTooLong:
            return q + ": the distance " + quoted(checkedDistance(text, mode)) +
                   " is longer than its " + std::to_string(courseColumns(mode).distance.length) +
                   " columns";
    }
    return std::nullopt;
}

// "5." and ".5" pass; "", "." and anything with a sign or a blank do not.
bool isDistanceNumber(std::string_view text) {
    int points = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.')
            ++points;
        else if (isDigit(c))
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits >= 1;
}

std::string twoDigits(long long n) {
    // 7 gives "07" and 123 gives "12". A negative number takes the other path and keeps its sign
    // as one of the two characters.
    if (n >= 0 && n <= 9) return "0" + std::to_string(n);
    return std::to_string(n).substr(0, 2);
}

std::string twoDigitCell(std::string_view cell) {
    std::string c(cell.substr(0, 2));
    // Padding makes c[0] and c[1] valid for a cell of one character or none, and lets an empty
    // cell count as blank.
    c.resize(2, ' ');
    if (c[0] == ' ' && c[1] == ' ') return "00";
    if (c[0] == ' ' && isDigit(c[1])) return std::string("0") + c[1];
    if (isDigit(c[0]) && c[1] == ' ') return std::string("0") + c[0];
    return c;
}

std::string twoDigitAnswer(std::string_view answer) {
    if (answer.empty()) return "00";
    // The character is not checked to be a digit; the caller has to see to that.
    if (answer.size() == 1) return "0" + std::string(answer);
    return std::string(answer.substr(0, 2));
}

}  // namespace veldorin
