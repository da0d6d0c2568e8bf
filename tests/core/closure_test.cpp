#include "core/closure.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "support/plats.h"

namespace veldorin {
namespace {

using test::fillPlat;

TraverseResult closureOf(const test::Courses& courses, AngleMode mode = AngleMode::Minutes,
                         DistanceUnit unit = DistanceUnit::Feet, double arcArea = 0) {
    Plat plat;
    fillPlat(plat, courses, mode, unit);
    plat.arcAreaTotal = arcArea;
    PlatMeasures state;
    measureClosure(state, plat);
    return state.result;
}

TEST(Closure, ClosedSquare) {
    for (auto [courses, acres] : {std::pair{test::kClockwiseSquare, "0.2296"},
                                  std::pair{test::kCounterClockwiseSquare, "-0.2296"}}) {
        const TraverseResult r = closureOf(courses);
        EXPECT_NEAR(r.eastingError, 0, 1e-9);
        EXPECT_NEAR(r.northingError, 0, 1e-9);
        EXPECT_NEAR(r.gapInClosure, 0, 1e-9);
        EXPECT_DOUBLE_EQ(r.traverseLength, 400);
        EXPECT_EQ(formatFixed(r.areaSquareFeet, 12, 0), std::string(acres[0] == '-' ? 6 : 7, ' ') +
                                                            (acres[0] == '-' ? "-10000" : "10000"));
        EXPECT_EQ(formatFixed(r.areaAcres, 5, 4), acres);
    }
}

TEST(Closure, LongWestCourse) {
    const TraverseResult r = closureOf({"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"});
    EXPECT_NEAR(r.eastingError, -0.5, 1e-9);
    EXPECT_NEAR(r.gapInClosure, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(r.traverseLength, 400.5);
    EXPECT_EQ(formatFixed(r.errorRatio * 10000, 5, 2), "12.48");
}

TEST(Closure, ChainsComeOutInFeet) {
    const TraverseResult r = closureOf({"N0000E10", "N9000E10", "S0000E10", "N9000W10"},
                                       AngleMode::Minutes, DistanceUnit::Chains);
    EXPECT_DOUBLE_EQ(r.traverseLength, 2640);
    EXPECT_NEAR(r.areaSquareFeet, 435600, 1e-6);
    EXPECT_EQ(formatFixed(r.areaAcres, 5, 4), "10.0000");
}

TEST(Closure, ArcCoursesArePassedOverForTheChord) {
    // The arc's tracing courses are not walked; its chord is, and the segment comes in through
    // the arc area.
    const TraverseResult r =
        closureOf({"N0000E100", "N4500E50A", "S4500E50A", "N9000E100C", "S0000E100", "N9000W100"},
                  AngleMode::Minutes, DistanceUnit::Feet, 1234.5);
    EXPECT_DOUBLE_EQ(r.traverseLength, 400);
    EXPECT_NEAR(r.areaSquareFeet, 11234.5, 1e-6);
    EXPECT_NEAR(r.gapInClosure, 0, 1e-9);
}

TEST(Closure, NothingWalked) {
    for (const test::Courses& courses :
         {test::Courses{}, test::Courses{"N4500E50A", "S4500E50A", "N9000W70.71A"}}) {
        const TraverseResult r = closureOf(courses, AngleMode::Minutes, DistanceUnit::Feet, -250);
        EXPECT_EQ(r.eastingError, 0);
        EXPECT_EQ(r.northingError, 0);
        EXPECT_EQ(r.gapInClosure, 0);
        EXPECT_EQ(r.traverseLength, 1);
        EXPECT_EQ(r.errorRatio, 0);
        EXPECT_EQ(r.areaSquareFeet, -250);
        EXPECT_DOUBLE_EQ(r.areaAcres, -250 / 43560.0);
    }
}

TEST(Closure, EachWalkStartsAfresh) {
    Plat plat;
    fillPlat(plat, {"N0000E100", "N9000E100"});
    PlatMeasures state;
    measureClosure(state, plat);
    measureClosure(state, plat);
    EXPECT_NEAR(state.result.northingError, 100, 1e-9);
    EXPECT_DOUBLE_EQ(state.result.traverseLength, 200);
    EXPECT_NEAR(state.result.areaSquareFeet, 100 * 100, 1e-6);
}

// --- Extents -------------------------------------------------------------------------------

std::vector<std::string> chainFromHead(const CourseList& list, int limit = 20) {
    std::vector<std::string> out;
    for (const CourseNode* n = list.head; n && limit-- > 0; n = n->next)
        out.push_back(n->text);
    return out;
}

TEST(Extents, TurnsTheListAfterTheNorthernmostCorner) {
    // Lines 1 and 3 end equally far north, and line 1 keeps the record; line 5 stands for the
    // closing course hung behind the last course.
    Plat plat;
    fillPlat(plat, {"N0000E100", "S0000E50", "N0000E50", "S4500E141.42", "N9000W100"});
    plat.list.count = 4;
    plat.list.tail = plat.list.lastCourse = plat.list.head->next->next->next;
    PlatMeasures state;
    measureExtents(state, plat, true);

    const PlatExtents& e = state.extents;
    EXPECT_EQ(e.maxNorthing, 100);
    EXPECT_NEAR(e.maxEasting, 99.99904, 1e-5);
    EXPECT_NEAR(e.minNorthing, 0.00096, 1e-5);
    EXPECT_NEAR(e.minEasting, -0.00096, 1e-5);
    // Found at lines 1 (north), 4 (east), 4 (south), 5 (west); renumbered by 5 - 1 = 4 to the
    // turned order.
    EXPECT_EQ(e.maxNorthingLine, 5);
    EXPECT_EQ(e.maxEastingLine, 3);
    EXPECT_EQ(e.minNorthingLine, 3);
    EXPECT_EQ(e.minEastingLine, 4);

    EXPECT_EQ(chainFromHead(plat.list),
              (std::vector<std::string>{"S0000E50", "N0000E50", "S4500E141.42", "N9000W100",
                                        "N0000E100"}));
    EXPECT_EQ(plat.list.tail, plat.list.head);
    restoreEnteredOrder(plat.list);
    EXPECT_EQ(chainFromHead(plat.list),
              (std::vector<std::string>{"N0000E100", "S0000E50", "N0000E50", "S4500E141.42"}));
}

TEST(Extents, NorthernmostAtTheLastLineLeavesTheList) {
    // The figure reaches its highest point at the end of its last line.
    Plat plat;
    fillPlat(plat, {"S0000E100", "N9000E100", "N0000E100"});
    CourseNode* head = plat.list.head;
    PlatMeasures state;
    measureExtents(state, plat, false);
    EXPECT_EQ(state.extents.maxNorthingLine, 3);
    EXPECT_EQ(state.extents.minNorthingLine, 1);
    EXPECT_EQ(state.extents.maxEastingLine, 2);
    EXPECT_EQ(state.extents.minEastingLine, 1);
    EXPECT_EQ(plat.list.head, head);
    EXPECT_EQ(plat.list.tail->next, nullptr);
    EXPECT_EQ(chainFromHead(plat.list).size(), 3u);
}

TEST(Extents, ChordCoursesArePassedOverAndTheFirstProcessedSeeds) {
    Plat plat;
    fillPlat(plat, {"N9000E100C", "S0000E50A", "N9000W80A", "N0000E200", "S0000E10"});
    PlatMeasures state;
    state.extents = PlatExtents{999, 9, 999, 9, -999, 9, -999, 9};
    measureExtents(state, plat, false);
    const PlatExtents& e = state.extents;
    // Line 2 seeds all four (northing -50, easting 0), line 3 goes west, line 4 north.
    EXPECT_NEAR(e.maxNorthing, 150, 1e-9);
    EXPECT_NEAR(e.minNorthing, -50, 1e-9);
    EXPECT_NEAR(e.maxEasting, 0, 1e-9);
    EXPECT_NEAR(e.minEasting, -80, 1e-9);
    // Found at 4, 2, 2, 3; shift 5 - 4 = 1.
    EXPECT_EQ(e.maxNorthingLine, 5);
    EXPECT_EQ(e.maxEastingLine, 3);
    EXPECT_EQ(e.minNorthingLine, 3);
    EXPECT_EQ(e.minEastingLine, 4);
    EXPECT_EQ(chainFromHead(plat.list, 5),
              (std::vector<std::string>{"S0000E10", "N9000E100C", "S0000E50A", "N9000W80A",
                                        "N0000E200"}));
}

TEST(Extents, NothingToMeasure) {
    Plat plat;
    fillPlat(plat, {"N9000E100C"});
    PlatMeasures state;
    state.extents.maxNorthingLine = 7;
    measureExtents(state, plat, false);
    EXPECT_EQ(state.extents.maxNorthingLine, 0);
    EXPECT_EQ(chainFromHead(plat.list).size(), 1u);
    Plat empty;
    measureExtents(state, empty, false);
    EXPECT_EQ(empty.list.head, nullptr);
}

}  // namespace
}  // namespace veldorin
