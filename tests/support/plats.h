// Plats for the computation tests, built from course texts as the entry editor stores them.
#pragma once

#include <string_view>
#include <vector>

#include "core/course_list.h"

namespace veldorin::test {

using Courses = std::vector<std::string_view>;

inline void fillPlat(Plat& plat, const Courses& courses, AngleMode mode = AngleMode::Minutes,
                     DistanceUnit unit = DistanceUnit::Feet) {
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    clearPlat(plat.list);
    for (std::string_view c : courses)
        appendCourse(plat, c);
}

// 100-foot squares from the south-west corner.
inline const Courses kClockwiseSquare = {"N0000E100", "N9000E100", "S0000E100", "N9000W100"};
inline const Courses kCounterClockwiseSquare = {"N9000E100", "N0000E100", "N9000W100", "S0000E100"};

}  // namespace veldorin::test
