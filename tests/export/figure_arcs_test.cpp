#include <gtest/gtest.h>

#include <cmath>

#include "drawing_plats.h"
#include "export/figure_arcs.h"
#include "export/plat_figure.h"

namespace veldorin {
namespace {

using test::arcTexts;
using test::fill;

constexpr double kMinute = kPi / (180 * 60);
constexpr double kSecond = kMinute / 60;

// Arcs as the arc command enters them, found again from their courses: the circle within the
// rounding of the courses' bearings (a minute or a second) and lengths (a thousandth).
TEST(FigureArcs, AnEnteredArcIsFoundAgain) {
    struct Case {
        const char* what;
        double degrees, radius;
        char northSouth;
        int chordDegrees, chordMinutes, chordSeconds;
        char eastWest, deflection;
        int points;
        AngleMode mode;
        bool clockwise;
    };
    const Case cases[] = {
        {"bulging right", 60, 100, 'N', 45, 0, 0, 'E', 'R', 4, AngleMode::Minutes, false},
        {"bulging left", 60, 100, 'N', 45, 0, 0, 'E', 'L', 4, AngleMode::Minutes, true},
        {"across a quadrant", 60, 100, 'S', 10, 30, 15, 'W', 'R', 4, AngleMode::Seconds, false},
        {"three quarters of a circle", 270, 50, 'N', 0, 0, 0, 'E', 'L', 16, AngleMode::Seconds,
         true},
        {"nearly a whole circle", 359, 10, 'S', 80, 0, 0, 'E', 'R', 32, AngleMode::Seconds, false},
        {"a flat curve", 2, 5000, 'S', 89, 0, 0, 'W', 'R', 8, AngleMode::Minutes, false},
        {"a highway curve", 14.2045, 6040, 'N', 67, 17, 0, 'E', 'L', 8, AngleMode::Seconds, true},
        // Tracing courses of a few hundredths of a foot, turning a minute or none at a time.
        {"a thousand points", 10, 500, 'N', 30, 0, 0, 'W', 'L', 1000, AngleMode::Minutes, true},
    };
    for (const Case& c : cases) {
        Plat plat;
        fill(plat,
             arcTexts(c.degrees, c.radius, c.northSouth, c.chordDegrees, c.chordMinutes,
                      c.chordSeconds, c.eastWest, c.deflection, c.points, c.mode),
             c.mode);
        const PlatFigure f = platFigure(plat, "");
        ASSERT_EQ(f.arcs.size(), 1u) << c.what;
        const FigureArc& arc = f.arcs[0];
        EXPECT_EQ(arc.line, c.points + 1) << c.what;
        EXPECT_EQ(arc.sideCount, static_cast<std::size_t>(c.points)) << c.what;
        ASSERT_TRUE(arc.shape.traced) << c.what;
        EXPECT_EQ(arc.shape.clockwise, c.clockwise) << c.what;
        // Each of the first and last course's bearings is off by half a unit at most.
        const double unit = c.mode == AngleMode::Seconds ? kSecond : kMinute;
        const double angle = c.degrees * kPi / 180;
        const double angleOff = unit * c.points / (c.points - 1.0);
        EXPECT_NEAR(arc.shape.centralAngle, angle, angleOff) << c.what;
        // The radius from the chord c as written and the angle a: d r / r = d c / c +
        // cot(a / 2) / 2 d a, the chord rounded to a thousandth.
        const double chord = 2 * c.radius * std::sin(angle / 2);
        const double radiusOff =
            c.radius * (0.0005 / chord + std::fabs(1 / std::tan(angle / 2)) / 2 * angleOff);
        EXPECT_NEAR(arc.shape.radius, c.radius, radiusOff + 1e-9) << c.what;
        EXPECT_NEAR(arc.shape.arcLength, c.radius * angle, radiusOff * angle + c.radius * angleOff)
            << c.what;
        // The drawn circle runs through both ends of the traced courses.
        for (FigurePoint p : {arc.shape.from, arc.shape.to})
            EXPECT_NEAR(
                std::hypot(p.east - arc.shape.centre.east, p.north - arc.shape.centre.north),
                arc.shape.drawnRadius, 1e-6 * c.radius)
                << c.what;
    }
}

TEST(FigureArcs, TheLabelGivesRadiusAngleAndLength) {
    Plat plat;
    test::arcTriangle(plat);
    const PlatFigure f = platFigure(plat, "ARC.PLT");
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_EQ(f.arcs[0].radius, "100.00 ft");
    EXPECT_EQ(f.arcs[0].centralAngle, "60°00'");
    EXPECT_EQ(f.arcs[0].length, "104.72 ft");
    const FigureLabel& label = f.labels[0];
    EXPECT_TRUE(label.arc);
    EXPECT_EQ(label.line, 5);
    EXPECT_EQ(label.text, "R 100.00 ft, Δ 60°00', L 104.72 ft");
    EXPECT_EQ(label.secondLine, "chord N 45°00' E 100.000 ft");
    // At the middle of the arc, which bulges past the corners of its tracing courses.
    const FigurePoint middle = pointOnArc(f.arcs[0].shape, 0.5);
    EXPECT_DOUBLE_EQ(label.at.east, middle.east);
    EXPECT_NEAR(std::hypot(middle.east - 35.355, middle.north - 35.355), 100 - 86.603, 0.01);
}

TEST(FigureArcs, ChainsAndSeconds) {
    Plat plat;
    fill(plat, arcTexts(90, 2.4, 'N', 0, 0, 0, 'E', 'R', 8, AngleMode::Seconds), AngleMode::Seconds,
         DistanceUnit::Chains);
    const PlatFigure f = platFigure(plat, "");
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_EQ(f.arcs[0].radius, "2.400 ch");
    EXPECT_EQ(f.arcs[0].centralAngle, "90°00'00\"");
    EXPECT_EQ(f.arcs[0].length, "3.770 ch");
    // In feet, within the chord's rounding to a thousandth of a chain.
    EXPECT_NEAR(f.arcs[0].shape.radius, 2.4 * kFeetPerChain, 0.0005 * kFeetPerChain);
}

// Courses that do not lie on one circle are drawn as they are, and only the chord is named.
TEST(FigureArcs, CoursesThatAreNoArcStayCourses) {
    auto arc = arcTexts(60, 100, 'N', 45, 0, 0, 'E', 'L', 4, AngleMode::Minutes);
    struct Case {
        const char* what;
        std::vector<std::string> courses;
    };
    auto edited = arc;
    edited[2] = "N5230E30.000A";
    auto otherChord = arc;
    otherChord[4] = "N4500E90.000C";
    auto turnedBack = arc;
    turnedBack[3] = "N3730E26.105A";
    const Case cases[] = {
        {"one tracing course", {"N4500E100.000A", "N4500E100.000C"}},
        {"a course's length edited", edited},
        {"a chord that misses the end", otherChord},
        {"turns to both sides", turnedBack},
        {"a straight run", {"N4500E50.000A", "N4500E50.000A", "N4500E100.000C"}},
    };
    for (const Case& c : cases) {
        Plat plat;
        fill(plat, c.courses);
        const PlatFigure f = platFigure(plat, "");
        ASSERT_EQ(f.arcs.size(), 1u) << c.what;
        EXPECT_FALSE(f.arcs[0].shape.traced) << c.what;
        EXPECT_EQ(f.arcs[0].radius, "") << c.what;
        EXPECT_EQ(f.labels[0].text.substr(0, 11), "Arc, chord ") << c.what;
        EXPECT_EQ(f.labels[0].secondLine, "") << c.what;
    }
}

// Three quarters of a circle from its chord, bulging west: the figure reaches as far west,
// north and south as the circle does, past its tracing courses' corners.
TEST(FigureArcs, TheFiguresExtentsTakeInTheArc) {
    Plat plat;
    fill(plat, arcTexts(270, 50, 'N', 0, 0, 0, 'E', 'L', 4, AngleMode::Seconds),
         AngleMode::Seconds);
    const PlatFigure f = platFigure(plat, "");
    ASSERT_TRUE(f.arcs[0].shape.traced);
    const ArcShape& shape = f.arcs[0].shape;
    double west = 0, north = 0, south = 0;
    for (FigurePoint p : pointsAlongArc(shape, 1e-6)) {
        west = std::min(west, p.east);
        north = std::max(north, p.north);
        south = std::min(south, p.north);
    }
    EXPECT_NEAR(f.minEast, west, 1e-3);
    EXPECT_NEAR(f.maxNorth, north, 1e-3);
    EXPECT_NEAR(f.minNorth, south, 1e-3);
    EXPECT_NEAR(f.maxNorth, shape.centre.north + shape.drawnRadius, 1e-9);
    double tracedNorth = 0;
    for (const FigureSide& s : f.sides)
        tracedNorth = std::max(tracedNorth, s.to.north);
    EXPECT_GT(f.maxNorth, tracedNorth + 3);
}

TEST(FigureArcs, PointsAlongAnArcStayWithinTheirSagitta) {
    Plat plat;
    fill(plat, arcTexts(200, 300, 'S', 20, 0, 0, 'E', 'R', 8, AngleMode::Minutes));
    const ArcShape shape = platFigure(plat, "").arcs[0].shape;
    ASSERT_TRUE(shape.traced);
    for (const double sagitta : {1.0, 0.01}) {
        const auto points = pointsAlongArc(shape, sagitta);
        EXPECT_DOUBLE_EQ(points.front().east, shape.from.east);
        EXPECT_DOUBLE_EQ(points.back().north, shape.to.north);
        for (std::size_t k = 1; k < points.size(); ++k) {
            // The chord's middle lies inside the circle by its sagitta.
            const double mx = (points[k - 1].east + points[k].east) / 2;
            const double my = (points[k - 1].north + points[k].north) / 2;
            const double inside =
                shape.drawnRadius - std::hypot(mx - shape.centre.east, my - shape.centre.north);
            EXPECT_LE(inside, sagitta * (1 + 1e-9));
        }
        // Not many more than needed: half the sagitta would not do with one point fewer.
        const double each = 2 * std::acos(1 - sagitta / shape.drawnRadius);
        EXPECT_EQ(points.size() - 1,
                  static_cast<std::size_t>(std::ceil(shape.centralAngle / each)));
    }
}

}  // namespace
}  // namespace veldorin
