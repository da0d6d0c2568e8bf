#include "core/closure.h"

#include <cmath>

#include "core/units.h"

namespace veldorin {

// Strict, so that among equal extremes the earliest line keeps the record.
void noteExtremeCorner(PlatExtents& e, bool& seeded, int line, const TraverseState& t) {
    const double north = t.northing;
    const double east = t.easting;
    if (!seeded) {
        e = PlatExtents{north, line, east, line, north, line, east, line};
        seeded = true;
    }
    if (north > e.maxNorthing) e.maxNorthing = north, e.maxNorthingLine = line;
    if (east > e.maxEasting) e.maxEasting = east, e.maxEastingLine = line;
    if (north < e.minNorthing) e.minNorthing = north, e.minNorthingLine = line;
    if (east < e.minEasting) e.minEasting = east, e.minEastingLine = line;
}

void measureClosure(PlatMeasures& s, const Plat& plat) {
    measureClosure(s, plat, [](const TraverseState&) {});
}

void measureClosureOnly(PlatMeasures& s, const Plat& plat) {
    measureClosure<false>(s, plat, [](const TraverseState&) {});
}

void finishClosure(PlatMeasures& s, const Plat& plat) {
    TraverseResult& r = s.result;
    r.eastingError = s.traverse.easting;
    r.northingError = s.traverse.northing;
    r.gapInClosure = std::sqrt(s.traverse.easting * s.traverse.easting +
                               s.traverse.northing * s.traverse.northing);
    // Keeps the ratio defined for a plat with no length.
    if (r.traverseLength == 0) r.traverseLength = 1;
    r.errorRatio = r.gapInClosure / r.traverseLength;
    s.traverse.areaSum += plat.arcAreaTotal;
    r.areaSquareFeet = s.traverse.areaSum;
    r.areaAcres = r.areaSquareFeet / kSquareFeetPerAcre;
}

void measureExtents(PlatMeasures& s, Plat& plat, bool closingCourseHung) {
    CourseList& list = plat.list;
    PlatExtents& e = s.extents;
    const int n = list.count + (closingCourseHung ? 1 : 0);
    resetPosition(s.traverse);
    bool seeded = false;
    const int reached = walkCourses(
        plat, WalkOf::TracedFigure, recordsOf(s),
        [&](const WalkedCourse& c) { noteExtremeCorner(e, seeded, c.line, s.traverse); },
        WalkOptions::firstLines(n));
    // Nothing walked, or a list shorter than its count: there is no corner to turn at.
    if (!seeded || reached != n) {
        if (!seeded) e = PlatExtents{};
        return;
    }

    const int last = e.maxNorthingLine;
    if (last != n) turnListAfter(list, n, last);
    const int shift = n - last;
    auto renumber = [&](int& line) {
        line += shift;
        if (line > n) line -= n;
    };
    renumber(e.minNorthingLine);
    renumber(e.maxEastingLine);
    renumber(e.minEastingLine);
    e.maxNorthingLine = n;
}

PlatExtents figureExtents(const Plat& plat, std::string_view closingText) {
    PlatExtents e;
    bool seeded = false;
    TraverseState t;
    walkCourses(
        plat, WalkOf::TracedFigure, t,
        [&](const WalkedCourse& c) { noteExtremeCorner(e, seeded, c.line, t); },
        WalkOptions::closedBy(closingText));
    return e;
}

}  // namespace veldorin
