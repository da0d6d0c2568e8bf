#include "export/boundary_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/arc_courses.h"
#include "core/units.h"
#include "export/plat_figure.h"
#include "support/plats.h"

namespace veldorin {
namespace {

constexpr double kDegree = kPi / 180;

struct ArcCase {
    const char* name;
    double radius;  // in the plat's unit
    double degrees;
    char deflection;  // the side it bulges to
    int points;
    AngleMode mode = AngleMode::Minutes;
    DistanceUnit unit = DistanceUnit::Feet;
};

// An arc as the arc command enters it (tracing courses, then the chord N 45 E), then the course
// back to the point of beginning.
void arcPlat(Plat& plat, const ArcCase& c, double arcAreaShare = 1) {
    plat.angleMode = c.mode;
    plat.distanceUnit = c.unit;
    clearPlat(plat.list);
    plat.arcAreaTotal =
        test::appendArc(plat, "N4500E", c.radius, c.degrees, c.deflection, c.points) * arcAreaShare;
    appendCourse(plat, "S4500W" + lengthText(2 * c.radius * std::sin(c.degrees * kDegree / 2)));
}

// How far the directions of the tracing courses, each rounded to the minute or second, may
// leave the central angle.
double rounding(const ArcCase& c) {
    const double unit = c.mode == AngleMode::Seconds ? kDegree / 3600 : kDegree / 60;
    return unit * c.points / (c.points - 1);
}

const ArcCase kArcs[] = {
    {"sixty degrees in four courses", 100, 60, 'L', 4},
    {"a flat curve to the right, to the second", 500, 5, 'R', 8, AngleMode::Seconds},
    {"nearly a half circle", 50, 179, 'L', 8},
    {"most of a circle to the right", 30, 300, 'R', 16, AngleMode::Seconds},
    {"in chains", 2, 90, 'R', 8, AngleMode::Minutes, DistanceUnit::Chains},
    {"a street's long curve in two courses", 2000, 12.5, 'L', 2},
};

TEST(BoundaryArcs, RecoverTheCircleFromTheTracingCourses) {
    for (const ArcCase& c : kArcs) {
        Plat plat;
        arcPlat(plat, c);
        plat.arcAreaTotal = 0;  // no .ARC beside it: the courses alone
        const PlatFigure f = platFigure(plat, "");
        const std::vector<BoundaryArc> arcs = boundaryArcs(f);
        ASSERT_EQ(arcs.size(), 2u) << c.name;
        const BoundaryArc& a = arcs[0];
        ASSERT_TRUE(a.known) << c.name;
        EXPECT_FALSE(arcs[1].known) << c.name;
        EXPECT_EQ(a.clockwise, c.deflection == 'L') << c.name;
        EXPECT_NEAR(a.centralAngle, c.degrees * kDegree, rounding(c)) << c.name;
        const double feet = c.unit == DistanceUnit::Chains ? kFeetPerChain : 1;
        EXPECT_NEAR(a.radius / (c.radius * feet), 1, 2e-3) << c.name;
        EXPECT_EQ(a.segmentArea > 0, c.deflection == 'L') << c.name;
    }
}

TEST(BoundaryArcs, TheSegmentsAddUpToThePlatsArcArea) {
    for (const ArcCase& c : kArcs) {
        Plat plat;
        arcPlat(plat, c);
        const std::vector<BoundaryArc> arcs = boundaryArcs(platFigure(plat, ""));
        EXPECT_NEAR(arcs[0].segmentArea, plat.arcAreaTotal, 1e-9 * std::fabs(plat.arcAreaTotal))
            << c.name;
        EXPECT_NEAR(arcs[0].centralAngle, c.degrees * kDegree, 2 * rounding(c)) << c.name;
    }
}

TEST(BoundaryArcs, AnArcAreaTheCoursesCannotGiveIsNotForcedOnThem) {
    // An arc file of another plat: twice the segment.
    const ArcCase c = kArcs[0];
    Plat plat;
    arcPlat(plat, c, 2);
    const BoundaryArc a = boundaryArcs(platFigure(plat, ""))[0];
    EXPECT_NEAR(a.centralAngle, c.degrees * kDegree, rounding(c));
    EXPECT_NEAR(a.segmentArea, plat.arcAreaTotal / 2, 0.01 * plat.arcAreaTotal);
}

TEST(BoundaryArcs, AnArcOfOneTracingCourseTakesItsBulgeFromTheArcArea) {
    // The only arc of the plat, traced by one course: the chord itself.
    ArcCase c{"one course", 100, 90, 'R', 1};
    Plat plat;
    arcPlat(plat, c);
    const BoundaryArc a = boundaryArcs(platFigure(plat, ""))[0];
    ASSERT_TRUE(a.known);
    EXPECT_FALSE(a.clockwise);
    // The chord written to the thousandth: the angle that area makes on it.
    EXPECT_NEAR(a.centralAngle, kPi / 2, 2e-5);
    EXPECT_NEAR(a.radius, 100, 1e-3);
    // Without an arc file nothing tells its shape.
    plat.arcAreaTotal = 0;
    EXPECT_FALSE(boundaryArcs(platFigure(plat, ""))[0].known);
}

TEST(BoundaryArcs, TracingCoursesThatMissTheChordsEndShapeNothing) {
    Plat plat;
    plat.angleMode = AngleMode::Minutes;
    for (const char* text : {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A",
                             "N4500E150.000C", "S4500W150"})
        appendCourse(plat, text);
    const BoundaryArc a = boundaryArcs(platFigure(plat, ""))[0];
    EXPECT_FALSE(a.known);
}

TEST(BoundaryArcs, PointsOfTheArcLieOnItsCircle) {
    Plat plat;
    arcPlat(plat, kArcs[3]);
    const PlatFigure f = platFigure(plat, "");
    const BoundaryArc a = boundaryArcs(f)[0];
    const BoundaryCall& call = f.boundary[0];
    const FigurePoint start = arcPoint(call, a, 0);
    const FigurePoint end = arcPoint(call, a, a.centralAngle);
    EXPECT_NEAR(start.east, call.from.east, 1e-9);
    EXPECT_NEAR(end.east, call.to.east, 1e-6);
    EXPECT_NEAR(end.north, call.to.north, 1e-6);
    // Each point as far from the start as the chord of the angle turned to reach it.
    for (const double share : {0.1, 0.25, 0.5, 0.9}) {
        const FigurePoint p = arcPoint(call, a, share * a.centralAngle);
        EXPECT_NEAR(std::hypot(p.east - start.east, p.north - start.north),
                    2 * a.radius * std::sin(share * a.centralAngle / 2), 1e-9);
    }
    // A half circle's segment is half its disc.
    EXPECT_NEAR(segmentAreaOf(20, kPi), kPi * 100 / 2, 1e-9);
}

}  // namespace
}  // namespace veldorin
