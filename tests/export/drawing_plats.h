// Plats the drawings' tests draw, each a small figure that shows one thing; and what the tests
// count in a drawing.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/arc_courses.h"
#include "core/course_list.h"
#include "core/units.h"

namespace veldorin::test {

inline void fill(Plat& plat, const std::vector<std::string>& courses,
                 AngleMode mode = AngleMode::Minutes, DistanceUnit unit = DistanceUnit::Feet,
                 double arcArea = 0) {
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    plat.arcAreaTotal = arcArea;
    clearPlat(plat.list);
    for (const std::string& c : courses)
        appendCourse(plat, c);
}

// A 100-foot square from its south-west corner, clockwise.
inline void square(Plat& plat) {
    fill(plat, {"N0000E100", "N9000E100", "S0000E100", "N9000W100"});
}

// A triangle whose first side is an arc of 60 degrees on a 100-foot chord, bulging out to the
// north-west, traced by four courses; it closes to within the rounding of the traced lengths.
inline const std::vector<std::string> kArcTriangle{
    "N2230E26.105A",  "N3730E26.105A", "N5230E26.105A", "N6730E26.105A",
    "N4500E100.000C", "S4500E100",     "N9000W141.421"};
inline void arcTriangle(Plat& plat) {
    fill(plat, kArcTriangle, AngleMode::Minutes, DistanceUnit::Feet, 905.86);
}

// The square with its west side half a foot long.
inline void openSquare(Plat& plat) {
    fill(plat, {"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"});
}

inline std::string twoDigitsOf(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Real descriptions as `veldorin import` enters them (tests/core/data/deeds/): Tract 1 of the
// Tanana air navigation site, with its jogs of 200 and 80 feet among sides of a mile; and the
// Boulder City tract, whose north side is a highway curve of 6,040 feet radius, to the left.
inline void tanana(Plat& plat) {
    fill(plat, {"N0041W750", "N8919E1300", "N0041W600", "S8919W200", "N0041W4200", "S8919W900",
                "S4732W2276.7", "N9000W6000", "S0041E2250", "S7613E7742.81", "N0041W80"});
}
inline void boulderCity(Plat& plat) {
    fill(plat,
         {"S483730W1732.33", "N153650W876.53", "N732952E187.170A", "N714320E187.170A",
          "N695648E187.170A", "N681016E187.170A", "N662344E187.170A", "N643712E187.170A",
          "N625040E187.170A", "N610408E187.170A", "N671700E1493.588C", "S294906E318.02"},
         AngleMode::Seconds, DistanceUnit::Feet, -46182.55488833);
}

// The course texts of an arc as the arc command enters it: `degrees` of central angle on a
// circle of `radius`, its chord on the bearing given ("N", 45, 0, 0, "E"), bulging to the
// deflection's side, traced by `points` courses.
inline std::vector<std::string> arcTexts(double degrees, double radius, char northSouth,
                                         int chordDegrees, int chordMinutes, int chordSeconds,
                                         char eastWest, char deflection, int points,
                                         AngleMode mode) {
    ArcSolution arc;
    arc.radius = radius;
    arc.centralAngle = degrees * kPi / 180;
    arc.chord = 2 * radius * std::sin(arc.centralAngle / 2);
    ChordCourse chord;
    chord.northSouth = northSouth;
    chord.degrees = twoDigitsOf(chordDegrees);
    chord.minutes = twoDigitsOf(chordMinutes);
    chord.seconds = twoDigitsOf(chordSeconds);
    chord.eastWest = eastWest;
    chord.deflection = deflection;
    return arcCourseTexts(chord, arc, points, mode);
}

// How often `what` stands in `text`.
inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace veldorin::test
