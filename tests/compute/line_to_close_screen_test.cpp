#include "compute/line_to_close_screen.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/line_to_close.h"
#include "support/plats.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::fillPlat;

struct F7 {
    test::ProgramRun r;
    explicit F7(const test::Courses& courses, DistanceUnit unit = DistanceUnit::Feet) {
        r.program.con.monitorType = "C";
        fillPlat(r.program.plat, courses, AngleMode::Minutes, unit);
        writeAt(r.program.con, 1, 1, std::string(80, 'x'));
        r.runPart("", [](Program& p) { computeLineToClose(p, CloseMode::Show); });
    }
};

TEST(LineToClose, ShownOnRowOne) {
    F7 f({"N0000E100", "S0000E100"});
    EXPECT_EQ(f.r.text(1, 1, 35), "line to close :  N 90 00 00 E 0.000");
    EXPECT_EQ(f.r.text(36, 1, 45), std::string(45, 'x'));  // nothing else is touched
    EXPECT_EQ(f.r.cell(1, 1).fg, 15);
    EXPECT_EQ(f.r.cell(1, 1).bg, 4);
    EXPECT_EQ(f.r.cell(35, 1).bg, 4);
    EXPECT_EQ(f.r.io.screen().foreground(), 14);
    EXPECT_EQ(f.r.io.screen().column(), 20);
    EXPECT_EQ(f.r.io.screen().row(), 18);
    EXPECT_EQ(f.r.program.plat.list.count, 2);
    EXPECT_EQ(f.r.program.plat.list.tail->next, nullptr);
}

TEST(LineToClose, WalksTheChordAndNotTheArc) {
    F7 f({"S0000E40", "N4500E500A", "N9000E30C"});
    EXPECT_EQ(f.r.text(1, 1, 36), "line to close :  N 36 52 12 W 50.000");
}

TEST(LineToClose, ChainsPlatInChains) {
    F7 f({"N0000E0.3", "N9000E0.4"}, DistanceUnit::Chains);
    EXPECT_EQ(f.r.text(1, 1, 35), "line to close :  S 53 07 48 W 0.500");
}

TEST(LineToClose, TheSquaresResidualIsANegligibleNorthing) {
    // The due east and due west courses both carry N, and the cosine of their computed 90 degree
    // bearing is not quite 0: the square ends a hair north of its start.
    F7 f(test::kClockwiseSquare);
    EXPECT_EQ(f.r.text(1, 1, 35), "line to close :  S 00 00 00 E 0.000");
}

TEST(LineToClose, AppendHangsAnUncountedCourse) {
    for (auto [mode, text] : {std::pair{AngleMode::Minutes, "N3652W50.000"},
                              std::pair{AngleMode::Seconds, "N365212W50.000"}}) {
        test::ProgramRun r;
        const bool seconds = mode == AngleMode::Seconds;
        fillPlat(r.program.plat,
                 {seconds ? "S000000E40" : "S0000E40", seconds ? "N900000E30" : "N9000E30"}, mode);
        CourseList& list = r.program.plat.list;
        CourseNode* last = list.tail;
        r.runPart("", [](Program& p) { computeLineToClose(p, CloseMode::Append); });
        EXPECT_EQ(list.count, 2);
        EXPECT_EQ(list.tail, last);
        EXPECT_EQ(list.lastCourse, last);
        ASSERT_NE(last->next, nullptr);
        EXPECT_EQ(last->next, r.program.compute.closingCourse);
        EXPECT_EQ(last->next->text, text);
        EXPECT_EQ(last->next->next, nullptr);
        restoreEnteredOrder(list);
        EXPECT_EQ(last->next, nullptr);
    }
}

}  // namespace
}  // namespace veldorin
