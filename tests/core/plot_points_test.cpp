#include "core/plot_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace veldorin {
namespace {

constexpr double kDegree = 3.14159265 / 180;

TEST(PlotPoints, KeepsEachDotOnceRowByRowLeftToRight) {
    PlotPoints points;
    for (Dot d : {Dot{3, 7}, Dot{1, 9}, Dot{3, 2}, Dot{1, 9}, Dot{0, 479}, Dot{3, 7}})
        insertDot(points, d);
    const std::vector<Dot> expected{{0, 479}, {1, 9}, {3, 2}, {3, 7}};
    EXPECT_EQ(orderedDots(points), expected);
    EXPECT_EQ(points.lastPoint, (Dot{3, 7}));
}

TEST(PlotPoints, ManyDotsInAnyOrderAgreeWithAnOrderedSet) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> row(0, 300), column(0, 479);
    PlotPoints points;
    std::set<Dot> reference;
    for (int i = 0; i < 100000; ++i) {
        const Dot d{static_cast<std::uint16_t>(row(random)),
                    static_cast<std::uint16_t>(column(random))};
        insertDot(points, d);
        reference.insert(d);
        // Never more than twice the distinct dots, plus the first gathering.
        ASSERT_LE(points.dots.size(), 2 * reference.size() + 4096);
    }
    EXPECT_EQ(orderedDots(points), std::vector<Dot>(reference.begin(), reference.end()));
    EXPECT_EQ(points.lastPoint, *reference.rbegin());
}

TEST(PlotCourse, DueSouthStepsOneRowAtATimeAndOvershootsTheEnd) {
    // 100.5 dot rows long at 72 feet per inch: 100.5 feet.
    DotPlotter plotter;
    plotter.scale = 72;
    plotter.startColumn = 240;
    int steps = 0;
    plotCourse(plotter, {0, 100.5, true, false}, [&] { ++steps; });
    EXPECT_EQ(steps, 101);
    EXPECT_DOUBLE_EQ(plotter.y, 101);  // half a row past the end
    EXPECT_DOUBLE_EQ(plotter.x, 0);
    const auto& dots = orderedDots(plotter.points);
    ASSERT_EQ(dots.size(), 101u);
    EXPECT_EQ(dots.front(), (Dot{1, 240}));
    EXPECT_EQ(dots.back(), (Dot{101, 240}));
    // The next course starts where the last step landed.
    plotCourse(plotter, {90 * kDegree, 1, false, false}, nullptr);
    EXPECT_DOUBLE_EQ(plotter.y, 101 - 1.2 * std::cos(90 * kDegree) / std::sin(90 * kDegree));
    EXPECT_EQ(orderedDots(plotter.points).back(), (Dot{101, 241}));
}

TEST(PlotCourse, DueNorthIsCountedButLeavesTheRows) {
    DotPlotter plotter;
    plotter.scale = 72;
    int steps = 0;
    plotCourse(plotter, {0, 100.5, false, false}, [&] { ++steps; });
    EXPECT_EQ(steps, 101);
    EXPECT_DOUBLE_EQ(plotter.y, -101);
    EXPECT_TRUE(orderedDots(plotter.points).empty());
}

TEST(PlotCourse, StepsAcrossWhenTheCourseCoversMoreColumnsThanRows) {
    struct Case {
        double degrees;
        bool across;
    };
    // 1.2 is the tangent of about 50.19 degrees.
    for (const Case c : {Case{90, true}, Case{50.2, true}, Case{50.1, false}, Case{0, false}}) {
        DotPlotter plotter;
        plotter.scale = 60;
        plotter.startColumn = 100;
        plotCourse(plotter, {c.degrees * kDegree, 0, true, true}, nullptr);  // one step
        if (c.across)
            EXPECT_DOUBLE_EQ(plotter.x, -1) << c.degrees;
        else
            EXPECT_DOUBLE_EQ(plotter.y, 1) << c.degrees;
    }
}

TEST(PlotCourse, ConsecutiveDotsAreNeverMoreThanOneRowOrColumnApart) {
    for (double degrees : {5.0, 30.0, 45.0, 50.0, 51.0, 70.0, 89.0}) {
        DotPlotter plotter;
        plotter.scale = 10;
        plotter.startColumn = 0;
        long lastRow = 0, lastColumn = 0;
        plotCourse(plotter, {degrees * kDegree, 300, true, false}, [&] {
            const long r = std::lround(plotter.y), c = std::lround(plotter.x);
            EXPECT_LE(std::abs(r - lastRow), 1) << degrees;
            EXPECT_LE(std::abs(c - lastColumn), 1) << degrees;
            lastRow = r;
            lastColumn = c;
        });
    }
}

TEST(PlotCourse, ColumnsPastTheLineAreNotPlotted) {
    DotPlotter plotter;
    plotter.scale = 60;
    plotter.startColumn = 479;
    plotCourse(plotter, {0, 0, true, false}, nullptr);              // row 1, column 479
    plotCourse(plotter, {90 * kDegree, 0, false, false}, nullptr);  // column 480
    const std::vector<Dot> expected{{1, 479}};
    EXPECT_EQ(orderedDots(plotter.points), expected);
    EXPECT_EQ(plotter.points.lastPoint, (Dot{1, 479}));
}

TEST(PlotCourse, HeightRuleCountsEveryStepOfTheCourses) {
    // Due south at 72 feet per inch, one foot a row: 9998.9 feet take 9999 steps, down to row
    // 9999; 9999 feet take one step more, into row 10000.
    EXPECT_TRUE(completeHeightFits({{0, 9998.9, true, false}}, 72));
    EXPECT_FALSE(completeHeightFits({{0, 9999, true, false}}, 72));
    EXPECT_FALSE(completeHeightFits({{0, 100, true, false}}, 0));
    EXPECT_EQ(completeHeightMinimumScale({{0, 9999, true, false}}, 9999, 1), 73);
    // Steps past the ends of several courses add up.
    const std::vector<PlotCourse> steps(3, PlotCourse{0, 3333.2, true, false});
    EXPECT_FALSE(completeHeightFits(steps, 72));
    EXPECT_EQ(completeHeightMinimumScale(steps, 9999.6, 1), 73);
    EXPECT_EQ(completeHeightMinimumScale(steps, 9999.6, 80), 80);
    EXPECT_EQ(completeHeightMinimumScale({}, 0, 1), 1);
}

}  // namespace
}  // namespace veldorin
