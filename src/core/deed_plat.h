// The calls read from a deed entered into a plat the way a user types them: each straight call
// as a course in the entry cells, each curve through the arc command (a solution from two of its
// lengths, then its chord's course and the side it bulges to), so that the plat and its files are
// those the user would have made by hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/arc_solution.h"
#include "core/course_list.h"
#include "core/deed_reader.h"

namespace veldorin {

// How the arc command is answered for one curve.
struct DeedArcEntry {
    char solution = '2';  // arc menu choice: 1 chord and radius, 2 arc and radius, 3 arc and chord
    std::string firstLength;   // as typed: the chord (1), the radius (2) or the arc (3)
    std::string secondLength;  // the radius (1), the arc (2) or the chord (3)
    ChordCourse chord;         // the chord course and the bulge side, as answered
    ArcSolution solved;        // the solution; its segment area signed as entered
};

// One call as it went into the plat.
struct DeedEntry {
    std::size_t call = 0;                  // index into the reading's calls
    std::vector<std::string> courseTexts;  // the courses it added, in order
    std::optional<DeedArcEntry> arc;       // for a curve
    std::vector<std::string> notes;        // how it was entered ("chord bearing from the tangent")
};

struct DeedPlat {
    AngleMode angleMode = AngleMode::Minutes;
    DistanceUnit distanceUnit = DistanceUnit::Feet;
    std::vector<DeedEntry> entries;
    // Calls that were read but cannot be entered (a curve whose lengths cannot belong to one arc,
    // a tangent curve with nothing before it).
    std::vector<DeedProblem> problems;
    double arcAreaTotal = 0;
};

// Enters the figure's calls with arcPointCount tracing courses per curve.
DeedPlat platFromDeed(const DeedReading& reading, int arcPointCount);
// The plat in memory: the courses appended in order, the settings and the arc area.
void fillPlat(const DeedPlat& deedPlat, Plat& plat);

// The course text of a straight call in the plat's layout and unit, as the entry cells store it.
std::string straightCourseText(const DeedCall& call, AngleMode mode, DistanceUnit unit);

}  // namespace veldorin
