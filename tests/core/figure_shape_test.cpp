#include "core/figure_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/closure.h"
#include "support/plats.h"

namespace veldorin {
namespace {

struct Case {
    const char* name;
    test::Courses courses;
    double areaClosed;
    FigureTurn turn;
    int crossing = 0;
    int crossed = 0;
};

// Each figure's closed area worked by hand from its corners.
const Case kCases[] = {
    {"clockwise square", test::kClockwiseSquare, 10000, FigureTurn::Clockwise},
    {"counter-clockwise square", test::kCounterClockwiseSquare, -10000,
     FigureTurn::CounterClockwise},
    // Closed by its line to close, which runs along the last side: still one loop.
    {"square with its west side long",
     {"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"},
     10000,
     FigureTurn::Clockwise},
    // Closed by a line to close of 100 feet back west.
    {"three sides of a square",
     {"N0000E100", "N9000E100", "S0000E100"},
     10000,
     FigureTurn::Clockwise},
    // A bow tie: two triangles of 2,500 square feet, one each way round.
    {"bow tie",
     {"N0000E100", "S4500E141.421356", "N0000E100", "S4500W141.421356"},
     0,
     FigureTurn::SelfCrossing,
     2,
     4},
    // Its last side left off: the line to close crosses the second side.
    {"bow tie closed by the line to close",
     {"N0000E100", "S4500E141.421356", "N0000E100"},
     0,
     FigureTurn::SelfCrossing,
     2,
     4},
    // The last side runs on past the first, which it crosses half a foot from the start: a
    // rectangle clockwise, a triangle of 0.125 square feet counter-clockwise.
    {"last side past the first",
     {"N0000E100", "N9000E100", "S0000E99.5", "N9000W100.5"},
     9949.875,
     FigureTurn::SelfCrossing,
     1,
     4},
    // The bow tie with its first side walked in twenty steps: too many sides to compare every
    // pair, so the sweep finds the crossing.
    {"bow tie of many sides",
     {"N0000E5", "N0000E5", "N0000E5",          "N0000E5",   "N0000E5",         "N0000E5",
      "N0000E5", "N0000E5", "N0000E5",          "N0000E5",   "N0000E5",         "N0000E5",
      "N0000E5", "N0000E5", "N0000E5",          "N0000E5",   "N0000E5",         "N0000E5",
      "N0000E5", "N0000E5", "S4500E141.421356", "N0000E100", "S4500W141.421356"},
     0,
     FigureTurn::SelfCrossing,
     21,
     23},
    {"out and back", {"N0000E100", "S0000E100"}, 0, FigureTurn::NoArea},
    {"no course", {}, 0, FigureTurn::NoArea},
};

TEST(FigureShape, AreaAndTurnOfEachFigure) {
    for (const Case& c : kCases) {
        Plat plat;
        test::fillPlat(plat, c.courses);
        const FigureShape shape = figureShape(plat);
        EXPECT_NEAR(shape.areaClosedSquareFeet, c.areaClosed, 1e-3) << c.name;
        EXPECT_NEAR(shape.areaClosedAcres, c.areaClosed / 43560, 1e-7) << c.name;
        EXPECT_EQ(shape.turn, c.turn) << c.name;
        EXPECT_EQ(shape.crossingLine, c.crossing) << c.name;
        EXPECT_EQ(shape.crossedLine, c.crossed) << c.name;
        EXPECT_FALSE(shape.crossingsUnknown) << c.name;
    }
}

// The report's trapezoid sum of a figure that does not close reckons each side against the
// northing of the point of beginning, and misses the corner the line to close would cut off;
// the closed figure's area is that of the polygon, wherever its coordinates start.
TEST(FigureShape, TheClosedAreaOfAFigureThatDoesNotClose) {
    Plat plat;
    test::fillPlat(plat, {"N0000E100", "N9000E100", "S0000E99.5", "N9000W99.5"});
    PlatMeasures m;
    measureClosure(m, plat);
    // 100 x 100 east at northing 100, less 99.5 x 0.5 west at northing 0.5.
    EXPECT_NEAR(m.result.areaSquareFeet, 9950.25, 1e-6);
    // The rectangle of 100 by 99.5 and the triangle of 0.5 by 0.5 under its south-west corner.
    EXPECT_NEAR(figureShape(plat).areaClosedSquareFeet, 9950.125, 1e-6);
}

// The arcs' segments count, and the figure as drawn follows the arc: an arc bulging out of its
// triangle crosses nothing, though it leaves its chord on one side.
TEST(FigureShape, ArcsCountTheirSegmentsAndAreFollowedAsDrawn) {
    Plat plat;
    test::fillPlat(plat, {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A",
                          "N4500E100.000C", "S4500E100", "N9000W141.421"});
    plat.arcAreaTotal = 905.86;
    const FigureShape shape = figureShape(plat);
    EXPECT_NEAR(shape.areaClosedSquareFeet, 5000 + 905.86, 0.05);
    EXPECT_EQ(shape.turn, FigureTurn::Clockwise);
}

// A line walked back and forth thousands of times: every side lies on every other, so that not
// every pair is looked at; the turn comes from the area's sign, and that is said.
TEST(FigureShape, ThousandsOfSidesOnOneAnother) {
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i)
        texts.push_back(i % 2 == 0 ? "N9000E10" : "N9000W10");
    texts.push_back("N0000E10");
    texts.push_back("N9000E10");
    texts.push_back("S0000E10");
    Plat plat;
    for (const std::string& t : texts)
        appendCourse(plat, t);
    const FigureShape shape = figureShape(plat);
    EXPECT_TRUE(shape.crossingsUnknown);
    EXPECT_EQ(shape.turn, FigureTurn::Clockwise);
    const auto lines = figureShapeLines(shape, plat.list.count);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("sign of its area alone."), std::string::npos);
}

TEST(FigureShape, WordsForTheReport) {
    FigureShape ccw;
    ccw.turn = FigureTurn::CounterClockwise;
    ccw.areaClosedSquareFeet = -160073.1;
    ccw.areaClosedAcres = -160073.1 / 43560;
    EXPECT_EQ(figureShapeLines(ccw, 8),
              (std::vector<std::string>{
                  "  The courses run counter-clockwise, so the area above is negative; the figure",
                  "  as closed encloses 160,073 square feet (3.6748 acres)."}));
    FigureShape crossing;
    crossing.turn = FigureTurn::SelfCrossing;
    crossing.crossingLine = 2;
    crossing.crossedLine = 4;
    EXPECT_EQ(figureShapeLines(crossing, 3).front(),
              "  The figure crosses itself (line 2 crosses the line to close): the area above");
    for (const std::string& line : figureShapeLines(crossing, 3))
        EXPECT_LE(line.size(), 78u) << line;
    FigureShape none;
    EXPECT_EQ(figureShapeLines(none, 2),
              std::vector<std::string>{"  The courses enclose no area."});
    EXPECT_TRUE(figureShapeLines(none, 0).empty());
    FigureShape clockwise;
    clockwise.turn = FigureTurn::Clockwise;
    EXPECT_TRUE(figureShapeLines(clockwise, 4).empty());
    EXPECT_EQ(figureTurnName(FigureTurn::CounterClockwise), "counter-clockwise");
    EXPECT_EQ(figureTurnName(FigureTurn::NoArea), "none");
}

}  // namespace
}  // namespace veldorin
