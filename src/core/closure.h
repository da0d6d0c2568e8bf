// How well the plat closes, its precision and area; and, for the sketches, its extreme points,
// with the list turned to start at the most northerly corner.
#pragma once

#include <string_view>

#include "core/course_geometry.h"
#include "core/walk.h"

namespace veldorin {

// Lengths in feet and areas in square feet, whatever the plat's unit.
struct TraverseResult {
    double eastingError = 0;   // east positive
    double northingError = 0;  // north positive
    double gapInClosure = 0;
    double traverseLength = 0;  // 1 when the courses walked add up to 0
    double errorRatio = 0;      // gap / traverse length; x 10,000 is the precision
    double areaSquareFeet = 0;  // signed: positive clockwise; includes the arc segments
    double areaAcres = 0;
};

// The extreme running coordinates reached at the end of a course, and the line numbers (counted
// over every course, arc courses included) where they were first reached.
struct PlatExtents {
    double maxNorthing = 0;
    int maxNorthingLine = 0;
    double maxEasting = 0;
    int maxEastingLine = 0;
    double minNorthing = 0;
    int minNorthingLine = 0;
    double minEasting = 0;
    int minEastingLine = 0;
};

// The records of a walk over the plat and what it measured; each walk overwrites them.
struct PlatMeasures {
    CourseParts parts;
    CourseGeometry geometry;
    TraverseState traverse;
    TraverseResult result;
    PlatExtents extents;
};

inline WalkRecords recordsOf(PlatMeasures& state) {
    return {state.parts, state.geometry, state.traverse};
}

// The chord polygon's corners as a walk of the chords reaches them: twice its area by the
// shoelace rule, closed back to the point of beginning (the return adds nothing).
struct ChordCorners {
    double twiceArea = 0;
    double east = 0;  // the last corner
    double north = 0;
    bool any = false;  // a chord course was walked
};

inline void addChordCorner(ChordCorners& c, const TraverseState& t) {
    c.twiceArea += t.easting * c.north - c.east * t.northing;
    c.east = t.easting;
    c.north = t.northing;
    c.any = true;
}

// Fills state.result from a finished walk of the chords and its traverse length.
void finishClosure(PlatMeasures& state, const Plat& plat);

// Walks the chord polygon (the courses that trace an arc are passed over) and fills
// state.result; corner(const TraverseState&) is told each corner reached, so that whatever else
// needs the chords' corners takes them from this walk instead of walking again.
// withRecords false leaves state.parts and state.geometry alone, for a caller that reads only
// the result.
template <bool withRecords = true, class Corner>
void measureClosure(PlatMeasures& s, const Plat& plat, Corner&& corner) {
    s.result.traverseLength = 0;
    s.traverse = TraverseState{};
    walkChords<true, withRecords>(plat, recordsOf(s), [&](const CourseGeometry& g) {
        s.result.traverseLength += g.distance;
        corner(static_cast<const TraverseState&>(s.traverse));
    });
    finishClosure(s, plat);
}

void measureClosure(PlatMeasures& state, const Plat& plat);
// The same result and position, the records of the last course left alone.
void measureClosureOnly(PlatMeasures& state, const Plat& plat);
// Walks the traced figure (chord courses passed over) and fills state.extents, then turns the
// list so that it starts right after the most northerly corner and renumbers the lines to the
// turned order. closingCourseHung says that one uncounted closing course hangs behind the last
// course. The list must be put back with restoreEnteredOrder afterwards.
void measureExtents(PlatMeasures& state, Plat& plat, bool closingCourseHung);
// The same extents of the figure as closed, the closing course's text walked after the last
// course (as line count + 1), in entered order; the list is not touched.
PlatExtents figureExtents(const Plat& plat, std::string_view closingText);
// The corner a course of that walk ends at, against the extremes so far; the first corner seeds
// them (seeded says it has).
void noteExtremeCorner(PlatExtents& extents, bool& seeded, int line, const TraverseState& t);

}  // namespace veldorin
