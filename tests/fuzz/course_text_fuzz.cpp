// Course texts and number fields of any bytes, as a plat file or the cells hand them over: split,
// computed in every angle mode and unit, and read as numbers.
#include <string_view>

#include "core/course_geometry.h"
#include "core/number_text.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TraverseState traverse;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        (void)readReal(line);
        (void)readWholeNumber(line);
        (void)tracesArc(line);
        (void)isChord(line);
        for (AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds})
            for (DistanceUnit unit : {DistanceUnit::Feet, DistanceUnit::Chains}) {
                CourseParts parts;
                CourseGeometry geometry;
                splitCourse(parts, line.substr(0, kCourseTextLength), mode);
                computeCourse(parts, mode, unit, true, geometry, traverse);
                // A whole line, longer than any course, too.
                CourseParts longParts;
                splitCourse(longParts, line, mode);
                computeCourse(longParts, mode, unit, false, geometry, traverse);
            }
        start = end + 1;
    }
    return 0;
}
