// Plats for the computation tests, built from course texts as the entry editor stores them.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "core/arc_courses.h"
#include "core/arc_solutions.h"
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

// An arc as the arc command enters it after the last course: its tracing courses and its chord,
// of the bearing given ("N4500E"), bulging to the deflection's side ('L' or 'R'), of the radius
// in the plat's unit. Returns its segment area, signed as the plat's arc area adds it up.
inline double appendArc(Plat& plat, std::string_view chordBearing, double radius, double degrees,
                        char deflection, int points) {
    ChordCourse chord;
    chord.northSouth = chordBearing[0];
    chord.degrees = std::string(chordBearing.substr(1, 2));
    chord.minutes = std::string(chordBearing.substr(3, 2));
    chord.seconds = "00";
    chord.eastWest = chordBearing[5];
    chord.deflection = deflection;
    ArcSolution arc;
    arc.radius = radius;
    arc.centralAngle = degrees * std::numbers::pi / 180;
    arc.chord = 2 * radius * std::sin(arc.centralAngle / 2);
    for (const std::string& text : arcCourseTexts(chord, arc, points, plat.angleMode))
        appendCourse(plat, text);
    const double area = segmentArea(arc.centralAngle, radius, plat.distanceUnit);
    return deflection == 'L' ? area : -area;
}

}  // namespace veldorin::test
