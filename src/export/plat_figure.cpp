#include "export/plat_figure.h"

#include <algorithm>
#include <cmath>

#include "core/closure.h"
#include "core/closure_ratio.h"
#include "core/course_geometry.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/walk.h"
#include "export/boundary_arcs.h"

namespace veldorin {

namespace {

std::string unitSuffix(DistanceUnit unit) {
    return unit == DistanceUnit::Chains ? " ch" : " ft";
}

FigurePoint midpoint(FigurePoint a, FigurePoint b) {
    return {(a.east + b.east) / 2, (a.north + b.north) / 2};
}

// Where an arc's label goes: its middle, halfway along the run of tracing courses.
FigurePoint arcMiddle(const std::vector<FigureSide>& sides, std::size_t first) {
    const std::size_t n = sides.size() - first;
    const FigureSide& middle = sides[first + n / 2];
    return n % 2 == 0 ? middle.from : midpoint(middle.from, middle.to);
}

// A length of the plat's unit as the labels write a computed one: as the calls beside it are
// written, without separators.
std::string lengthLabel(double feet, DistanceUnit unit) {
    const bool chains = unit == DistanceUnit::Chains;
    return formatFixed(chains ? feet / kFeetPerChain : feet, 1, chains ? 3 : 2) + unitSuffix(unit);
}

// The arc whose tracing courses are the sides from `first` on, closed by the chord course of
// line `line`, and its label: by its chord until its circle is known.
void addArc(PlatFigure& fig, std::size_t first, int line, std::string_view chordText,
            const Plat& plat) {
    FigureArc arc;
    arc.firstSide = first;
    arc.sideCount = fig.sides.size() - first;
    arc.line = line;
    arc.chordBearing = bearingLabel(chordText, plat.angleMode);
    arc.chordDistance = distanceText(courseFields(chordText, plat.angleMode).distance) +
                        unitSuffix(plat.distanceUnit);
    arc.shape.from = fig.sides[first].from;
    arc.shape.to = fig.sides.back().to;
    FigureLabel label;
    label.from = arc.shape.from;
    label.to = arc.shape.to;
    label.at = arcMiddle(fig.sides, first);
    label.arc = true;
    label.line = line;
    label.arcIndex = static_cast<int>(fig.arcs.size());
    label.bearing = arc.chordBearing;
    label.distance = arc.chordDistance;
    label.text = "Arc, chord " + arc.chordBearing + " " + arc.chordDistance;
    fig.labels.push_back(label);
    fig.arcs.push_back(std::move(arc));
}

// Each arc on the circle recovered for its call of the boundary, and labelled with it.
void traceArcs(PlatFigure& fig) {
    const std::vector<BoundaryArc> circles = boundaryArcs(fig);
    std::vector<const BoundaryArc*> ofLine;
    for (std::size_t i = 0; i < fig.boundary.size(); ++i) {
        const auto line = static_cast<std::size_t>(fig.boundary[i].line);
        if (line >= ofLine.size()) ofLine.resize(line + 1, nullptr);
        ofLine[line] = &circles[i];
    }
    for (FigureArc& arc : fig.arcs) {
        const auto line = static_cast<std::size_t>(arc.line);
        const BoundaryArc* circle = line < ofLine.size() ? ofLine[line] : nullptr;
        if (!circle || !circle->known) continue;
        arc.shape = arcThrough(arc.shape.from, arc.shape.to, circle->radius, circle->centralAngle,
                               circle->clockwise);
        if (!arc.shape.traced) continue;
        arc.radius = lengthLabel(arc.shape.radius, fig.distanceUnit);
        arc.centralAngle = centralAngleText(arc.shape.centralAngle, fig.angleMode);
        arc.length = lengthLabel(arc.shape.arcLength, fig.distanceUnit);
    }
    for (FigureLabel& label : fig.labels) {
        if (label.arcIndex < 0) continue;
        const FigureArc& arc = fig.arcs[static_cast<std::size_t>(label.arcIndex)];
        if (!arc.shape.traced) continue;
        label.at = pointOnArc(arc.shape, 0.5);
        label.text = "R " + arc.radius + ", Δ " + arc.centralAngle + ", L " + arc.length;
        label.secondLine = "chord " + arc.chordBearing + " " + arc.chordDistance;
    }
}

}  // namespace

PlatFigure platFigure(const Plat& plat, const std::string& title) {
    PlatFigure fig;
    fig.title = title;
    fig.angleMode = plat.angleMode;
    fig.distanceUnit = plat.distanceUnit;
    fig.arcAreaTotal = plat.arcAreaTotal;
    const AngleMode mode = plat.angleMode;
    auto distanceOf = [&](std::string_view text) {
        return distanceText(courseFields(text, mode).distance) + unitSuffix(plat.distanceUnit);
    };

    std::size_t arcStart = 0;
    bool inArc = false;
    TraverseState t;
    FigurePoint from;
    auto side = [&](const WalkedCourse& c) {
        const FigurePoint to{t.easting, t.northing};
        const bool tracing = tracesArc(c.text);
        if (tracing && !inArc) {
            arcStart = fig.sides.size();
            inArc = true;
        }
        if (!tracing) inArc = false;
        fig.sides.push_back({from, to, tracing ? SideKind::ArcTracing : SideKind::Course, c.line,
                             std::string(c.text), bearingLabel(c.text, mode)});
        if (!tracing) {
            FigureLabel label;
            label.from = from;
            label.to = to;
            label.at = midpoint(from, to);
            label.line = c.line;
            label.bearing = bearingLabel(c.text, mode);
            label.distance = distanceOf(c.text);
            label.text = label.bearing + " " + label.distance;
            fig.labels.push_back(label);
        }
        from = to;
    };
    // The run of tracing sides before each chord, for the boundary.
    std::vector<std::pair<std::size_t, std::size_t>> tracingRuns;
    // A chord closes the arc its tracing courses just before it trace; its label goes on the arc.
    auto chord = [&](int line, std::string_view text) {
        if (!tracesArc(text))
            tracingRuns.push_back(inArc ? std::pair{arcStart, fig.sides.size() - arcStart}
                                        : std::pair<std::size_t, std::size_t>{0, 0});
        if (inArc) addArc(fig, arcStart, line, text, plat);
        inArc = false;
    };
    CourseParts parts;
    CourseGeometry geometry;
    walkCourses(plat, WalkOf::TracedFigure, WalkRecords{parts, geometry, t}, {}, side, chord);

    // The boundary as the closure walks it: the chords in, the tracing courses out.
    TraverseState chords;
    FigurePoint at;
    std::size_t arcs = 0;
    walkCourses(plat, WalkOf::Chords, chords, [&](const WalkedCourse& c) {
        const FigurePoint to{chords.easting, chords.northing};
        const bool arc = isChord(c.text);
        const auto run = arc ? tracingRuns[arcs++] : std::pair<std::size_t, std::size_t>{0, 0};
        fig.boundary.push_back({at, to, c.line, std::string(c.text), bearingLabel(c.text, mode),
                                c.geometry.distance, arc, run.first, run.second});
        at = to;
    });

    traceArcs(fig);

    // The line to close is measured on the chords, as the closure is; drawn from where the
    // traced figure ends back to the point of beginning.
    const ClosedFigure closed = figureAsClosed(plat);
    const TraverseResult& r = closed.closure;
    fig.closure = r;
    fig.gapLength = r.gapInClosure;
    if (fig.gapLength >= kNegligibleGap) {
        const FigurePoint end = fig.sides.empty() ? FigurePoint{} : fig.sides.back().to;
        const std::string& text = closed.closingText;
        fig.sides.push_back({end, FigurePoint{}, SideKind::ClosingGap, 0, text,
                             bearingLabel(text, plat.angleMode)});
        FigureLabel label;
        label.from = end;
        label.to = FigurePoint{};
        label.at = midpoint(end, FigurePoint{});
        label.text = "Gap " + formatFixed(fig.gapLength, 1, 3) + " ft";
        label.gap = true;
        fig.labels.push_back(label);
    }

    // The outside of a clockwise figure lies to the left of each side. The shoelace sum in
    // east-north terms is positive for a counter-clockwise one; the return from the last point
    // to the start adds nothing to it.
    double twiceArea = 0;
    for (const FigureSide& side : fig.sides) {
        twiceArea += side.from.east * side.to.north - side.to.east * side.from.north;
        for (FigurePoint p : {side.from, side.to}) {
            fig.minEast = std::min(fig.minEast, p.east);
            fig.maxEast = std::max(fig.maxEast, p.east);
            fig.minNorth = std::min(fig.minNorth, p.north);
            fig.maxNorth = std::max(fig.maxNorth, p.north);
        }
    }
    // An arc bulges past the corners of its tracing courses.
    for (const FigureArc& arc : fig.arcs)
        for (FigurePoint p : arcExtremes(arc.shape)) {
            fig.minEast = std::min(fig.minEast, p.east);
            fig.maxEast = std::max(fig.maxEast, p.east);
            fig.minNorth = std::min(fig.minNorth, p.north);
            fig.maxNorth = std::max(fig.maxNorth, p.north);
        }
    const int outside = twiceArea > 0 ? -1 : 1;
    for (FigureLabel& label : fig.labels)
        label.outside = outside;

    const double ratio = r.gapInClosure > 0 ? r.traverseLength / r.gapInClosure : 0;
    std::string precision = formatFixed(r.errorRatio * 10000, 1, 2) + " per 10,000";
    if (ratio > 0) precision += " (" + closureRatioText(ratio) + ")";
    fig.notes.push_back("Gap in closure " + formatFixed(r.gapInClosure, 1, 3) + " ft, precision " +
                        precision);
    // The closure's area is negative for courses run counter-clockwise; a page gives the
    // parcel's size and says which way its courses run.
    std::string area = "Area " + formatFixed(std::fabs(r.areaAcres), 1, 4) + " acres (" +
                       withThousandsSeparators(formatFixed(std::fabs(r.areaSquareFeet), 1, 0)) +
                       " square feet)";
    if (r.areaSquareFeet < 0) area += "; the courses run counter-clockwise";
    fig.notes.push_back(area);
    return fig;
}

}  // namespace veldorin
