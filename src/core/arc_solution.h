// The solved arc and the course of its chord: what solving an arc gives and what entering it into
// a plat needs.
#pragma once

#include <string>

namespace veldorin {

// The one solved arc of the program. A solution overwrites only the fields it computes; the values
// describe an arc only after a solution that was not refused.
struct ArcSolution {
    double radius = 0;        // plat length unit
    double arcLength = 0;     // plat length unit, along the curve
    double chord = 0;         // plat length unit
    double centralAngle = 0;  // radians
    double targetRatio = 0;   // arcLength / chord, what the central-angle search must reach
    double segmentArea = 0;   // square feet; signed once the arc is entered into a plat
    double segmentAcres = 0;
};

// The answers of the chord-course dialogue; blanks until answered.
struct ChordCourse {
    char northSouth = ' ';
    std::string degrees = "  ";  // two characters each
    std::string minutes = "  ";
    std::string seconds = "  ";  // seconds mode only
    char eastWest = ' ';
    char deflection = ' ';  // side of the chord the arc bulges to, "L" or "R"
};

}  // namespace veldorin
