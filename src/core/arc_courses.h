// How an accepted arc becomes courses of the plat: a run of equal tracing chords from one end of
// the arc to the other, each marked "A", and the arc's chord, marked "C".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/arc_solution.h"
#include "core/bearing_text.h"
#include "core/course_list.h"

namespace veldorin {

// A quadrant bearing: north/south letter, east/west letter and the angle from north or south in
// radians (0 to 90 degrees).
struct Bearing {
    char northSouth = 'N';
    char eastWest = 'E';
    double angle = 0;
};
// Azimuth in radians, clockwise from north; whole turns above or below are dropped.
Bearing bearingFromAzimuth(double azimuth);

// The number of tracing courses per arc; a count below 1 (a settings file whose arc-point line is
// not a number) is taken as the default 8.
int arcPointsInUse(int arcPointCount);
// Length of one of pointCount equal tracing chords of the arc.
double subChordLength(double centralAngle, double radius, int pointCount);
// A length as a course distance: 3 decimals, leading blanks removed.
std::string lengthText(double length);
// Azimuth in radians of the chord course as answered in the dialogue.
double chordAzimuth(const ChordCourse& chord, AngleMode mode);

// The texts, in list order, of the pointCount tracing courses and the chord course, uncut.
std::vector<std::string> arcCourseTexts(const ChordCourse& chord, const ArcSolution& arc,
                                        int pointCount, AngleMode mode);

// Whether the arc's courses fit a course text: cut, a course would lose its "A" or "C" and a
// tracing course would count as a boundary course.
bool arcCoursesFit(const ArcSolution& arc, int pointCount, AngleMode mode);
// Appends the tracing courses and the chord after the last course; the chord is current and last.
void appendArcCourses(Plat& plat, const ChordCourse& chord, const ArcSolution& arc, int pointCount);

}  // namespace veldorin
