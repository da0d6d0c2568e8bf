// The parcel as maps carry it, in feet from the point of beginning: the boundary's corners as the
// closure walks them, each arc as circular arcs or as chords close to it, closed from the last
// corner back to the point of beginning and turned counter-clockwise, as map formats want an
// outer ring.
#pragma once

#include <vector>

#include "export/boundary_arcs.h"
#include "export/plat_figure.h"

namespace veldorin {

// Where a format has no arcs, each is written as chords: none more than this far from the arc...
constexpr double kMostChordOffset = 0.01;  // feet
// ...and together they leave out at most this share of the plat's area (half of the 0.01 % the
// parcel may differ from the plat by; the other half is the arcs' own recovery).
constexpr double kMostAreaLeftOut = 0.5e-4;

// The chords each arc of the boundary is written with (1 for a course or an arc not known), so
// that both limits above hold; never more than 65,536 an arc, nor 1,048,576 over the plat.
std::vector<int> chordsPerArc(const PlatFigure& figure, const std::vector<BoundaryArc>& arcs);

// The corners of a call or of the outline: for an arc given as circular arcs, each three points
// (start, middle, end, then middle, end of the next, ...) lie on one of them.
struct OutlinePiece {
    bool circular = false;
    std::vector<FigurePoint> points;  // from the piece's start to its end
};

// The points of one call: its start and end for a course or an arc not known; for an arc, `parts`
// circular arcs (2 * parts + 1 points, circular) or `parts` chords (parts + 1 points).
OutlinePiece callPiece(const BoundaryCall& call, const BoundaryArc& arc, int parts, bool circular);

struct ParcelOutline {
    // Counter-clockwise from the point of beginning back to it; the courses in a row run as one
    // piece. Empty for a figure that encloses nothing.
    std::vector<OutlinePiece> pieces;
    double area = 0;  // square feet, over the arcs; never negative
};

// parts[i] as callPiece takes it for the call figure.boundary[i].
ParcelOutline parcelOutline(const PlatFigure& figure, const std::vector<BoundaryArc>& arcs,
                            const std::vector<int>& parts, bool circular);

// The corners: the point of beginning, then the end of every call, but the last one's when it
// is the point of beginning again (a gap the closing course shows as 0.000).
std::vector<FigurePoint> boundaryCorners(const PlatFigure& figure);

}  // namespace veldorin
