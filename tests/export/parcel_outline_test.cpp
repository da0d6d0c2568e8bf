/*
 * Tests that the boundary of a plat becomes a closed, counter-clockwise outline whose area agrees
 * with the plat's own. Each test enters a list of calls into a Plat, makes its figure with
 * platFigure, and in most cases recovers the circles of its arcs and hands both to parcelOutline
 * with a count of chords for each boundary entry. Figure, arcs and counts go together by index, so
 * they must come from the same plat. The area is also summed here from the outline's points, as a
 * check apart from the area the outline reports.
 */
#include "export/parcel_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/units.h"
#include "support/plats.h"

namespace veldorin {
namespace {

// A course, or an arc on a chord of that bearing as the arc command enters it.
struct Call {
    std::string course;  // a course's text; for an arc its chord's bearing, "N9000E"
    // Zero marks a straight course: fill then enters the text as it stands and reads none of the
    // fields below.
    double radius = 0;   // an arc's, in feet
    double degrees = 0;
    char deflection = 'L';
    int points = 8;
};

Call arc(std::string chord, double radius, double degrees, char deflection, int points = 8) {
    return {std::move(chord), radius, degrees, deflection, points};
}

// Its arc area from the arcs as entered, as the arc command adds it up.
void fill(Plat& plat, const std::vector<Call>& calls) {
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    // The arcs add to this total, so it starts from zero on each fill; a plat filled twice would
    // otherwise keep the first figure's arcs.
    plat.arcAreaTotal = 0;
    clearPlat(plat.list);
    for (const Call& c : calls) {
        if (c.radius == 0)
            appendCourse(plat, c.course);
        else
            plat.arcAreaTotal +=
                test::appendArc(plat, c.course, c.radius, c.degrees, c.deflection, c.points);
    }
}

// Twice the area of the outline's points, counter-clockwise positive.
double twiceArea(const ParcelOutline& outline) {
    std::vector<FigurePoint> ring;
    // Each piece starts on the point where the one before it ended, so only the first gives its
    // starting point.
    for (const OutlinePiece& piece : outline.pieces)
        ring.insert(ring.end(), piece.points.begin() + (ring.empty() ? 0 : 1), piece.points.end());
    double sum = 0;
    // There is no term from the last point back to the first, so the ring must end where it
    // starts. A square of 100 feet run counter-clockwise from the origin gives 0 + 10000 + 10000 +
    // 0 = 20000.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].east * ring[i + 1].north - ring[i + 1].east * ring[i].north;
    return sum;
}

// The name is the figure's title and also tells which plat failed.
struct PlatCase {
    const char* name;
    std::vector<Call> calls;
};

// Straight sides are sized to the chord, 2 * radius * sin(half the angle): the half circle has 2 *
// 50 * sin 90° = 100, the cul-de-sac 2 * 40 * sin 150° = 40.
const PlatCase kArcPlats[] = {
    {"a lot whose front is a half circle",
     {{"N0000E200"}, arc("N9000E", 50, 180, 'L'), {"S0000E200"}, {"N9000W100"}}},
    {"a triangle with a side of sixty degrees",
     {arc("N4500E", 100, 60, 'L', 4), {"S4500E100"}, {"N9000W141.421"}}},
    {"a lot on a long flat curve",
     {{"N0000E300"}, arc("S8900E", 10000, 2, 'R'), {"S0000E307"}, {"N9000W349"}}},
    {"a cul-de-sac, mostly circle",
     {{"N0000E60"}, arc("N9000E", 40, 300, 'L', 16), {"S0000E60"}, {"N9000W40"}}},
    {"a square of four arcs",
     {arc("N0000E", 141.4214, 90, 'L'), arc("N9000E", 141.4214, 90, 'L'),
      arc("S0000E", 141.4214, 90, 'L'), arc("N9000W", 141.4214, 90, 'L')}},
    {"a lot cut into by a curve",
     {{"N0000E200"}, arc("N9000E", 80, 120, 'R'), {"S0000E200"}, {"N9000W138.564"}}},
};

TEST(ParcelOutline, ChordsCloseToTheArcsAndToThePlatsArea) {
    for (const PlatCase& c : kArcPlats) {
        Plat plat;
        fill(plat, c.calls);
        const PlatFigure f = platFigure(plat, c.name);
        const std::vector<BoundaryArc> arcs = boundaryArcs(f);
        const std::vector<int> chords = chordsPerArc(f, arcs);
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            if (!f.boundary[i].arc) continue;
            ASSERT_TRUE(arcs[i].known) << c.name << " " << i;
            // The widest distance between an arc and its chord, each chord spanning an equal share
            // of the angle. For a half circle of radius 50, one chord is off by 50 feet, two by 50
            // * (1 - cos 45°) = 14.6.
            const double offset =
                arcs[i].radius * (1 - std::cos(arcs[i].centralAngle / (2 * chords[i])));
            EXPECT_LE(offset, kMostChordOffset) << c.name << " " << i;
        }
        const ParcelOutline outline = parcelOutline(f, arcs, chords, false);
        // Taken without its sign, because the outline is counter-clockwise whichever way the
        // courses run.
        const double area = std::fabs(f.closure.areaSquareFeet);
        EXPECT_GT(twiceArea(outline), 0) << c.name;
        EXPECT_NEAR(twiceArea(outline) / 2 / area, 1, 1e-4) << c.name;
        EXPECT_NEAR(outline.area / area, 1, 1e-4) << c.name;
        // As circular arcs, the recovered circles alone.
        const ParcelOutline curved = parcelOutline(f, arcs, std::vector<int>(arcs.size(), 1), true);
        // A hundred times closer than for chords, since no slivers between chord and arc are left
        // out.
        EXPECT_NEAR(curved.area / area, 1, 1e-6) << c.name;
    }
}

TEST(ParcelOutline, ArcsAsCircularArcsTakeThreePointsEach) {
    Plat plat;
    fill(plat, kArcPlats[0].calls);
    const PlatFigure f = platFigure(plat, "");
    const std::vector<BoundaryArc> arcs = boundaryArcs(f);
    const ParcelOutline outline = parcelOutline(f, arcs, {1, 2, 1, 1}, true);
    // Reversed into counter-clockwise order: the two courses after the arc, the arc in two
    // parts, the course before it.
    ASSERT_EQ(outline.pieces.size(), 3u);
    EXPECT_FALSE(outline.pieces[0].circular);
    ASSERT_TRUE(outline.pieces[1].circular);
    // Each part takes a start, a point on the arc and an end, and the two parts share the point
    // between them: 3 + 3 - 1 = 5.
    EXPECT_EQ(outline.pieces[1].points.size(), 5u);
    EXPECT_FALSE(outline.pieces[2].circular);
    // Closed where it starts.
    const FigurePoint last = outline.pieces.back().points.back();
    // Compared exactly: the ring must end on the point of beginning itself, not on a sum of
    // courses that may carry rounding.
    EXPECT_EQ(last.east, 0);
    EXPECT_EQ(last.north, 0);
}

// The same square is run clockwise, then counter-clockwise; both must give the same positive area.
TEST(ParcelOutline, TurnedCounterClockwiseWhicheverWayThePlatRuns) {
    for (const std::vector<Call>& calls :
         {std::vector<Call>{{"N0000E100"}, {"N9000E100"}, {"S0000E100"}, {"N9000W100"}},
          std::vector<Call>{{"N9000E100"}, {"N0000E100"}, {"N9000W100"}, {"S0000E100"}}}) {
        Plat plat;
        fill(plat, calls);
        const PlatFigure f = platFigure(plat, "");
        const std::vector<BoundaryArc> arcs = boundaryArcs(f);
        const ParcelOutline outline =
            parcelOutline(f, arcs, std::vector<int>(arcs.size(), 1), false);
        EXPECT_NEAR(twiceArea(outline), 20000, 1e-6);
        EXPECT_NEAR(outline.area, 10000, 1e-6);
    }
}

// No courses at all, a single course, and a course out and back: the answer is an empty list of
// pieces, not a ring without area.
TEST(ParcelOutline, AFigureThatEnclosesNothingHasNoOutline) {
    for (const std::vector<Call>& calls : {std::vector<Call>{}, std::vector<Call>{{"N4500E100"}},
                                           std::vector<Call>{{"N0000E100"}, {"S0000E100"}}}) {
        Plat plat;
        fill(plat, calls);
        const PlatFigure f = platFigure(plat, "");
        const std::vector<BoundaryArc> arcs = boundaryArcs(f);
        EXPECT_TRUE(parcelOutline(f, arcs, std::vector<int>(arcs.size(), 1), false).pieces.empty());
    }
}

TEST(ParcelOutline, ChordsStayWithinTheirLimitsOnAFigureOfNoArea) {
    // Out along an arc and straight back: nothing to measure the area left out against.
    Plat plat;
    fill(plat, {arc("N0000E", 1e6, 10, 'L'), {"S0000E173648.178"}});
    const PlatFigure f = platFigure(plat, "");
    const std::vector<BoundaryArc> arcs = boundaryArcs(f);
    const std::vector<int> chords = chordsPerArc(f, arcs);
    ASSERT_TRUE(arcs[0].known);
    // The ceiling leaves ample room for the offset below: 65536 chords on this arc would lie
    // within about 0.0000009 feet of it.
    EXPECT_LE(chords[0], 65536);
    EXPECT_LE(arcs[0].radius * (1 - std::cos(arcs[0].centralAngle / (2 * chords[0]))),
              kMostChordOffset);
}

TEST(ParcelOutline, CornersLeaveOutAnEndAtThePointOfBeginning) {
    Plat plat;
    fill(plat, {{"N0000E100"}, {"N9000E100"}, {"S0000E100"}, {"N9000W100"}});
    EXPECT_EQ(boundaryCorners(platFigure(plat, "")).size(), 4u);
    fill(plat, {{"N0000E100"}, {"N9000E100"}, {"S0000E100"}, {"N9000W100.5"}});
    const std::vector<FigurePoint> open = boundaryCorners(platFigure(plat, ""));
    // The last course runs half a foot past the start, so its end is a corner of its own, at 100 -
    // 100.5 = -0.5 east.
    ASSERT_EQ(open.size(), 5u);
    EXPECT_NEAR(open[4].east, -0.5, 1e-9);
}

}  // namespace
}  // namespace veldorin
