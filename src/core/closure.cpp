#include "core/closure.h"

#include <cmath>
#include <vector>

#include "core/units.h"

namespace veldorin {

void measureClosure(PlatMeasures& s, const Plat& plat) {
    TraverseResult& r = s.result;
    r.traverseLength = 0;
    s.traverse = TraverseState{};
    for (const CourseNode* node = plat.list.head; node; node = node->next) {
        if (tracesArc(node->text)) continue;
        splitCourse(s.parts, node->text, plat.angleMode);
        computeCourse(s.parts, plat.angleMode, plat.distanceUnit, true, s.geometry, s.traverse);
        r.traverseLength += s.geometry.distance;
    }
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
    CourseNode* node = list.head;
    // The nodes by line number, for the turning below.
    std::vector<CourseNode*> lines(static_cast<std::size_t>(n > 0 ? n + 1 : 1), nullptr);
    int walked = 0;
    for (int i = 1; i <= n && node; ++i, node = node->next) {
        lines[static_cast<std::size_t>(i)] = node;
        walked = i;
        if (isChord(node->text)) continue;
        splitCourse(s.parts, node->text, plat.angleMode);
        computeCourse(s.parts, plat.angleMode, plat.distanceUnit, false, s.geometry, s.traverse);
        const double north = s.traverse.northing;
        const double east = s.traverse.easting;
        if (!seeded) {
            e = PlatExtents{north, i, east, i, north, i, east, i};
            seeded = true;
        }
        // Strict, so that among equal extremes the earliest line keeps the record.
        if (north > e.maxNorthing) e.maxNorthing = north, e.maxNorthingLine = i;
        if (east > e.maxEasting) e.maxEasting = east, e.maxEastingLine = i;
        if (north < e.minNorthing) e.minNorthing = north, e.minNorthingLine = i;
        if (east < e.minEasting) e.minEasting = east, e.minEastingLine = i;
    }
    // Nothing walked, or a list shorter than its count: there is no corner to turn at.
    if (!seeded || walked != n) {
        if (!seeded) e = PlatExtents{};
        return;
    }

    const int last = e.maxNorthingLine;
    if (last != n) {
        // A ring broken after the most northerly corner. head and tail both designate the new
        // first course until restoreEnteredOrder puts the list back.
        lines[static_cast<std::size_t>(n)]->next = lines[1];
        lines[static_cast<std::size_t>(last)]->next = nullptr;
        list.head = lines[static_cast<std::size_t>(last + 1)];
        list.tail = list.head;
    }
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

}  // namespace veldorin
