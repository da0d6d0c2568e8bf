/*
 * Lays out the plat report as text in three parts: heading, course table and closing figures. For
 * the table, reportCourseLines follows the linked list, splits each course's text into fields and
 * passes them to reportCourseLine, which sets them in columns. The closing figures are only
 * formatted here; their values arrive ready in the TraverseResult.
 */
#include "core/results_lines.h"

#include "core/bearing_text.h"
#include "core/number_text.h"

namespace veldorin {

namespace {

constexpr char kDoubleHorizontal = static_cast<char>(205);

// n must not be negative: the cast would turn it into an enormous length.
std::string spacesOf(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

}  // namespace

std::vector<std::string> reportHeading() {
    const std::string rule = spacesOf(8) + std::string(64, kDoubleHorizontal);
    return {rule, spacesOf(25) + "ACREAGE, CLOSURE, AND ERROR OF PLAT", rule, "",
            spacesOf(8) + "Line #"};
}

std::string reportCourseLine(const CourseParts& parts, std::string_view courseText, int line,
                             AngleMode mode, DistanceUnit unit) {
    std::string out = formatInteger(line, 11);
    out += reportBearing(
        {parts.northSouth, parts.degrees, parts.minutes, parts.seconds, parts.eastWest, {}}, mode);
    // Blanks enough to put every distance's point in the tenth column.
    const std::string distance = withThousandsSeparators(parts.distanceText);
    const auto point = distance.find('.');
    // The point's column counted from 1; a distance without a point is treated as if one followed
    // its last digit. "1,234.56" gives 6 and so 4 blanks, "85" gives 3 and so 7 blanks.
    const int at = static_cast<int>(point == std::string::npos ? distance.size() + 1 : point + 1);
    // A point already past the tenth column gets no blanks, and the rest of the line shifts right.
    if (10 - at >= 1) out += spacesOf(10 - at);
    out += distance;
    out += unit == DistanceUnit::Chains ? " chains" : " feet.";
    if (tracesArc(courseText)) out += padLeft("ARC", 6);
    if (isChord(courseText)) out += padLeft("CHORD", 6);
    return out;
}

std::string printableOnPrinter(std::string_view line) {
    std::string out(line);
    for (char& c : out) {
        // Where char is signed, bytes from 128 up are negative and would pass the test for below
        // 32, turning the degree sign into "?".
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || (code >= 127 && code <= 159)) c = '?';
    }
    return out;
}

std::vector<std::string> reportCourseLines(const Plat& plat) {
    std::vector<std::string> lines;
    CourseParts parts;
    int line = 0;
    // Line numbers are the position in the list, counted from 1.
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        splitCourse(parts, node->text, plat.angleMode);
        lines.push_back(
            reportCourseLine(parts, node->text, ++line, plat.angleMode, plat.distanceUnit));
    }
    return lines;
}

// errorRatio is error per foot of traverse, hence the factor: 0.00025 prints as 2.50 feet per
// 10,000.
std::vector<std::string> reportFigures(const TraverseResult& r) {
    const std::string indent = spacesOf(17);
    return {
        "",
        "",
        indent + "The easting error  is " + formatFixed(r.eastingError, 5, 4) + " feet.",
        indent + "The northing error is " + formatFixed(r.northingError, 5, 4) + " feet.",
        indent + "The gap in closure is " + formatFixed(r.gapInClosure, 5, 4) + " feet.",
        "",
        indent + "The precision of the field survey is ",
        indent + formatFixed(r.errorRatio * 10000, 8, 2) + " feet error per 10,000 feet traverse.",
        // Only the first empty line of the figures goes without the indent.
        indent,
        indent + "The area computes to be " + formatFixed(r.areaAcres, 5, 3) + " " + " acres.",
        indent,
        indent + "or " + squareFeetText(r.areaSquareFeet) + " square feet.",
    };
}

// The padding of the 12-wide format is removed before the separators go in: 43560 becomes
// "43,560".
std::string squareFeetText(double area) {
    return withThousandsSeparators(trimLeadingBlanks(formatFixed(area, 12, 0)));
}

}  // namespace veldorin
