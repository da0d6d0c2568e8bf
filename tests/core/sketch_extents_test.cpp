#include "core/sketch_extents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "core/closure.h"
#include "core/course_list.h"
#include "core/line_to_close.h"

namespace veldorin {
namespace {

using Courses = std::vector<std::string_view>;

// A plat prepared as a sketch finds it: the closing course hung uncounted behind the last
// course, the list turned to start at the most northerly corner.
struct TurnedPlat {
    Plat plat;
    PlatMeasures state;
    SketchExtents sketch;

    TurnedPlat(const Courses& courses, DistanceUnit unit = DistanceUnit::Feet) {
        plat.distanceUnit = unit;
        for (std::string_view c : courses)
            appendCourse(plat, c);
        // Every plat here closes, so the closing course has no length.
        plat.arena.nodes.push_back(
            CourseNode{closingCourseText(closingCourseFor(0, 0), plat.angleMode), nullptr});
        plat.list.tail->next = &plat.arena.nodes.back();
        measureExtents(state, plat, true);
        sketch =
            computeSketchExtents(plat, state.extents, state.parts, state.geometry, state.traverse);
    }
};

// A due east or west course ends a hair north of where it began (the degree constant puts 90
// degrees a hair short of a right angle), so of a square's two north corners the one reached
// second is the most northerly and the turned walk starts there.
TEST(SketchExtents, SquareFromItsSouthWestCorner) {
    TurnedPlat t({"N0000E100", "N9000E100", "S0000E100", "N9000W100"});
    // Starts at the north-east corner, 100 feet east of the west side.
    EXPECT_EQ(t.plat.list.head->text, "S0000E100");
    EXPECT_NEAR(t.sketch.eastWestDistance, 100, 1e-9);
    EXPECT_NEAR(t.sketch.northSouthDistance, 100, 1e-9);
    EXPECT_NEAR(t.sketch.startFromWest, 100, 1e-9);
    EXPECT_NEAR(t.state.extents.maxEasting, 0, 1e-9);
    EXPECT_NEAR(t.state.extents.minEasting, -100, 1e-9);
    EXPECT_NEAR(t.state.extents.maxNorthing, 0, 1e-9);
    EXPECT_NEAR(t.state.extents.minNorthing, -100, 1e-9);
    EXPECT_EQ(t.state.traverse.northing, 0);
    EXPECT_EQ(t.state.traverse.easting, 0);
}

TEST(SketchExtents, SquareFromItsSouthEastCorner) {
    TurnedPlat t({"N0000E100", "N9000W100", "S0000E100", "N9000E100"});
    // Starts at the north-west corner.
    EXPECT_EQ(t.plat.list.head->text, "S0000E100");
    EXPECT_NEAR(t.sketch.eastWestDistance, 100, 1e-9);
    EXPECT_NEAR(t.sketch.northSouthDistance, 100, 1e-9);
    EXPECT_NEAR(t.sketch.startFromWest, 0, 1e-9);
    EXPECT_NEAR(t.state.extents.maxEasting, 100, 1e-9);
    EXPECT_NEAR(t.state.extents.minEasting, 0, 1e-9);
}

TEST(SketchExtents, StartCornerBetweenTheSides) {
    // A triangle whose apex, 30 feet east of its west corner, is the most northerly point.
    TurnedPlat t({"N4500E42.4264069", "S4500E42.4264069", "N9000W60"});
    EXPECT_EQ(t.plat.list.head->text, "S4500E42.4264069");
    EXPECT_NEAR(t.sketch.eastWestDistance, 60, 1e-6);
    EXPECT_NEAR(t.sketch.northSouthDistance, 30, 1e-6);
    EXPECT_NEAR(t.sketch.startFromWest, 30, 1e-6);
}

TEST(SketchExtents, ChainsAreMeasuredInFeet) {
    TurnedPlat t({"N0000E10", "N9000E10", "S0000E10", "N9000W10"}, DistanceUnit::Chains);
    EXPECT_NEAR(t.sketch.eastWestDistance, 660, 1e-9);
    EXPECT_NEAR(t.sketch.northSouthDistance, 660, 1e-9);
}

TEST(SketchExtents, AnArcCountsByItsTracingCoursesNotItsChord) {
    // The square's north side bulges 50 feet north as two tracing courses; its chord runs east.
    TurnedPlat t({"N0000E100", "N4500E70.7106781A", "S4500E70.7106781A", "N9000E100C", "S0000E100",
                  "N9000W100"});
    EXPECT_NEAR(t.sketch.northSouthDistance, 150, 1e-6);
    EXPECT_NEAR(t.sketch.eastWestDistance, 100, 1e-6);
    EXPECT_NEAR(t.sketch.startFromWest, 50, 1e-6);
}

TEST(SketchExtents, FigureWithNoWidth) {
    TurnedPlat t({"N0000E100", "S0000E100"});
    EXPECT_EQ(t.sketch.eastWestDistance, 0);
    EXPECT_NEAR(t.sketch.northSouthDistance, 100, 1e-9);
    EXPECT_EQ(completeMinimumScale(t.sketch), 1);
    EXPECT_EQ(cornersMinimumScale(t.sketch, 17.1, 132), 0);
    EXPECT_FALSE(cornersScaleFits(t.sketch, 0, 17.1, 132));
    EXPECT_TRUE(cornersScaleFits(t.sketch, 1, 17.1, 132));
    // 0 would end the dialogue: the smallest scale that prints is 1.
    EXPECT_EQ(cornersSmallestWholeScale(t.sketch, 17.1, 132), 1);
}

TEST(ScreenRule, SmallestScaleIsTheLargerOfAcrossAndDown) {
    const SketchExtents s{639, 100, 0};
    const ScreenDevice cga{1.0, 1.0, 639, 199};
    const double across = 639 * 72.072 / 639;
    const double down = 100 * 30.075 / 199;
    EXPECT_DOUBLE_EQ(across, 72.072);
    EXPECT_NEAR(down, 15.1131, 5e-5);
    EXPECT_DOUBLE_EQ(screenSmallestScale(s, cga), across);
    // Tall figures: the height decides.
    EXPECT_DOUBLE_EQ(screenSmallestScale(SketchExtents{100, 639, 0}, cga), 639 * 30.075 / 199);
    // A factor of 2 doubles the smallest scale on its axis.
    EXPECT_DOUBLE_EQ(screenSmallestScale(s, ScreenDevice{2.0, 1.0, 639, 199}), 2 * across);
}

TEST(ScreenRule, Acceptance) {
    EXPECT_TRUE(screenScaleAccepted(72.072, 72.072));
    EXPECT_TRUE(screenScaleAccepted(100, 72.072));
    EXPECT_FALSE(screenScaleAccepted(72.07, 72.072));
    // A figure of no size still needs a positive scale.
    EXPECT_FALSE(screenScaleAccepted(0, 0));
    EXPECT_FALSE(screenScaleAccepted(-1, -5));
    EXPECT_TRUE(screenScaleAccepted(0.001, 0));
}

TEST(ScreenRule, NonPositiveFactorsCountAsOne) {
    EXPECT_EQ(screenFactor(0), 1.0);
    EXPECT_EQ(screenFactor(-2), 1.0);
    EXPECT_EQ(screenFactor(std::nan("")), 1.0);
    EXPECT_EQ(screenFactor(1.5), 1.5);
}

TEST(ScreenRule, SquareAtItsSmallestScaleOnCga) {
    const SketchExtents s{100, 100, 0};
    const ScreenDevice cga{1.0, 1.0, 639, 199};
    const double scale = screenSmallestScale(s, cga);
    EXPECT_DOUBLE_EQ(scale, 100 * 30.075 / 199);
    const ScreenPlacement p = screenPlacement(s, cga, scale);
    EXPECT_EQ(p.startY, 0);
    EXPECT_EQ(p.startX, 81);
    // East along the top, then south down the east side.
    const PixelStep east = screenStep(p, 0, 100);
    EXPECT_EQ(east.dx, 477);
    EXPECT_EQ(east.dy, 0);
    const PixelStep south = screenStep(p, -100, 0);
    EXPECT_EQ(south.dx, 0);
    EXPECT_EQ(south.dy, 199);
}

TEST(ScreenRule, StartCornerSitsOnTheTopEdgeOfTheCentredBox) {
    // Started 100 feet east of the west side: the start lies that far right of the box's left.
    const SketchExtents s{200, 50, 100};
    const ScreenDevice vga{1.0, 1.0, 639, 479};
    const ScreenPlacement p = screenPlacement(s, vga, 100);
    EXPECT_DOUBLE_EQ(p.feetPerPixelAcross, 100 / 72.072);
    EXPECT_DOUBLE_EQ(p.feetPerPixelDown, 100 / 30.075);
    const double width = 200 / p.feetPerPixelAcross;
    EXPECT_EQ(p.startX, nearest((639 - width) / 2 + width / 2));
    EXPECT_EQ(p.startY, nearest((479 - 50 / p.feetPerPixelDown) / 2));
}

TEST(CompletePrinterRule, MinimumWidthAndMargin) {
    const SketchExtents s{799.6, 10, 0};
    EXPECT_EQ(completeMinimumScale(s), 101);
    EXPECT_TRUE(completeScaleAccepted(101, 101));
    EXPECT_FALSE(completeScaleAccepted(100, 101));
    const CompletePlacement p = completePlacement(s, 101);
    EXPECT_EQ(p.width, 475);
    EXPECT_EQ(p.margin, 2);
    EXPECT_EQ(p.startColumn, 2);
    const DotPosition d = completeDot(p, 10.5, 3.4);
    EXPECT_EQ(d.column, 13);
    EXPECT_EQ(d.row, 3);
}

TEST(CompletePrinterRule, StartCornerEastOfTheWestSide) {
    const CompletePlacement p = completePlacement(SketchExtents{100, 100, 100}, 20);
    EXPECT_EQ(p.width, 300);
    EXPECT_EQ(p.margin, 90);
    EXPECT_EQ(p.startColumn, 390);
}

TEST(CornersPrinterRule, MinimumAndFit) {
    const SketchExtents s{1000, 10, 0};
    const int k = cornersColumns("N");
    EXPECT_EQ(k, 132);
    EXPECT_EQ(cornersColumns("W"), 220);
    const double minimum = cornersMinimumScale(s, 17.1, k);
    EXPECT_NEAR(minimum, 129.545, 5e-4);
    EXPECT_EQ(nearest(minimum), 130);
    EXPECT_FALSE(cornersScaleFits(s, 129, 17.1, k));
    EXPECT_TRUE(cornersScaleFits(s, 130, 17.1, k));
    EXPECT_FALSE(cornersScaleFits(s, -130, 17.1, k));
}

// The minimum offered is the smallest whole scale that is accepted, never one that is refused.
TEST(CornersPrinterRule, SmallestWholeScale) {
    struct Case {
        double eastWest, cpi;
        int columns;
        double offered;
    };
    for (const Case& c : {
             Case{1000, 17.1, 132, 130},  // 129.545
             Case{372, 17.1, 132, 49},    // 48.19: rounded it would offer the refused 48
             Case{100, 17.1, 132, 13},    // 12.95
             Case{100, 17.1, 220, 8},     // 7.77
             Case{132, 10, 132, 10},      // exactly 10
             Case{0.001, 17.1, 132, 1},
         }) {
        const SketchExtents s{c.eastWest, 10, 0};
        const double offered = cornersSmallestWholeScale(s, c.cpi, c.columns);
        EXPECT_EQ(offered, c.offered) << c.eastWest;
        EXPECT_TRUE(cornersScaleFits(s, static_cast<long>(offered), c.cpi, c.columns));
        if (offered > 1) {
            EXPECT_FALSE(cornersScaleFits(s, static_cast<long>(offered) - 1, c.cpi, c.columns));
        }
    }
    // Past every scale that can be typed: the minimum rounded up, with no search.
    EXPECT_EQ(cornersSmallestWholeScale(SketchExtents{1e12, 10, 0}, 17.1, 132),
              std::ceil(1e12 * 17.1 / 132));
}

TEST(CornersPrinterRule, Positions) {
    const SketchExtents s{1000, 500, 400};
    EXPECT_EQ(cornersLine(-500, 200), -180);
    EXPECT_EQ(cornersLine(0, 200), 0);
    EXPECT_EQ(cornersColumn(-400, 17.1, 200), -34);  // -34.2
    // 400 ft is 34.2 -> 34 columns; the figure's 85.5 -> 86 columns centred in 132.
    EXPECT_EQ(cornersLeftMargin(s, 17.1, 200, 132), 34 + (132 - 86) / 2);
}

TEST(Nearest, HalvesAwayFromZero) {
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
    EXPECT_EQ(nearest(2.49), 2);
    EXPECT_EQ(nearest(-0.4), 0);
}

}  // namespace
}  // namespace veldorin
