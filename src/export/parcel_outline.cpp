#include "export/parcel_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/units.h"

namespace veldorin {

namespace {

constexpr int kMostChordsAnArc = 65536;
constexpr long long kMostChordsAPlat = 1 << 20;

// The most an arc of this radius may turn between the ends of one chord and keep every point of
// the chord within the offset: 2 acos(1 - offset / radius), written so that it stays exact for
// large radii.
double mostTurnPerChord(double radius) {
    const double ratio = kMostChordOffset / radius;
    if (ratio >= 2) return 2 * kPi;
    return 4 * std::asin(std::sqrt(ratio / 2));
}

// The area between an arc and `chords` equal chords of it.
double areaLeftOut(const BoundaryArc& arc, int chords) {
    const double each = arc.centralAngle / chords;
    const double angleLessSine =
        each < 1e-2 ? each * each * each / 6 * (1 - each * each / 20) : each - std::sin(each);
    return chords * arc.radius * arc.radius / 2 * angleLessSine;
}

double twiceSignedArea(const std::vector<FigurePoint>& corners) {
    double sum = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const FigurePoint a = corners[i];
        const FigurePoint b = corners[(i + 1) % corners.size()];
        sum += a.east * b.north - b.east * a.north;
    }
    return sum;
}

}  // namespace

std::vector<int> chordsPerArc(const PlatFigure& f, const std::vector<BoundaryArc>& arcs) {
    std::vector<int> chords(arcs.size(), 1);
    long long total = 0;
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (!arcs[i].known) continue;
        const double needed = std::ceil(arcs[i].centralAngle / mostTurnPerChord(arcs[i].radius));
        chords[i] = static_cast<int>(std::clamp(needed, 1.0, double{kMostChordsAnArc}));
        total += chords[i];
    }
    const double allowed = kMostAreaLeftOut * std::fabs(f.closure.areaSquareFeet);
    // The area left out falls with the square of the chords: more of them for every arc, until
    // it is small enough or the limits are reached.
    for (int round = 0; round < 8 && total < kMostChordsAPlat; ++round) {
        double leftOut = 0;
        for (std::size_t i = 0; i < arcs.size(); ++i)
            if (arcs[i].known) leftOut += areaLeftOut(arcs[i], chords[i]);
        if (leftOut <= allowed) break;
        const double factor =
            allowed > 0 ? std::min(1.01 * std::sqrt(leftOut / allowed), 64.0) : 64.0;
        const double budget = static_cast<double>(kMostChordsAPlat) / static_cast<double>(total);
        const double grow = std::min(factor, std::max(1.0, budget));
        if (grow <= 1) break;
        total = 0;
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            if (!arcs[i].known) continue;
            chords[i] =
                static_cast<int>(std::min(std::ceil(chords[i] * grow), double{kMostChordsAnArc}));
            total += chords[i];
        }
    }
    return chords;
}

OutlinePiece callPiece(const BoundaryCall& call, const BoundaryArc& arc, int parts, bool circular) {
    OutlinePiece piece;
    piece.points.push_back(call.from);
    if (!call.arc || !arc.known) {
        piece.points.push_back(call.to);
        return piece;
    }
    piece.circular = circular;
    const int steps = circular ? 2 * parts : parts;
    for (int k = 1; k < steps; ++k)
        piece.points.push_back(arcPoint(call, arc, arc.centralAngle * k / steps));
    // The end exactly where the closure puts it.
    piece.points.push_back(call.to);
    return piece;
}

ParcelOutline parcelOutline(const PlatFigure& f, const std::vector<BoundaryArc>& arcs,
                            const std::vector<int>& parts, bool circular) {
    ParcelOutline outline;
    std::vector<FigurePoint> corners;
    double segments = 0;
    for (std::size_t i = 0; i < f.boundary.size(); ++i) {
        const BoundaryCall& call = f.boundary[i];
        corners.push_back(call.from);
        if (arcs[i].known) segments += arcs[i].segmentArea;
        OutlinePiece piece = callPiece(call, arcs[i], parts[i], circular);
        std::vector<OutlinePiece>& pieces = outline.pieces;
        if (!piece.circular && !pieces.empty() && !pieces.back().circular)
            pieces.back().points.insert(pieces.back().points.end(), piece.points.begin() + 1,
                                        piece.points.end());
        else
            pieces.push_back(std::move(piece));
    }
    if (!f.boundary.empty()) corners.push_back(f.boundary.back().to);
    // The segments bulging to the left lie outside a counter-clockwise figure.
    const double area = twiceSignedArea(corners) / 2 - segments;
    if (corners.size() < 3 || area == 0 || !std::isfinite(area)) return {};
    outline.area = std::fabs(area);

    // Closed from the last corner straight back to the point of beginning; a gap the closing
    // course shows as 0.000 is no side of it.
    const FigurePoint start{};
    FigurePoint& end = outline.pieces.back().points.back();
    if (std::hypot(end.east - start.east, end.north - start.north) < kNegligibleGap) {
        end = start;
    } else {
        if (outline.pieces.back().circular) outline.pieces.push_back({false, {end}});
        outline.pieces.back().points.push_back(start);
    }
    if (area < 0) {
        std::reverse(outline.pieces.begin(), outline.pieces.end());
        for (OutlinePiece& piece : outline.pieces)
            std::reverse(piece.points.begin(), piece.points.end());
    }
    return outline;
}

std::vector<FigurePoint> boundaryCorners(const PlatFigure& f) {
    std::vector<FigurePoint> corners{FigurePoint{}};
    for (const BoundaryCall& call : f.boundary)
        corners.push_back(call.to);
    if (corners.size() > 1 &&
        std::hypot(corners.back().east, corners.back().north) < kNegligibleGap)
        corners.pop_back();
    return corners;
}

}  // namespace veldorin
