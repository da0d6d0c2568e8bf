#include "compute/calculating.h"

#include <gtest/gtest.h>

#include "support/plats.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::fillPlat;

TEST(Closure, CalculatingScreen) {
    test::ProgramRun r;
    r.program.con.monitorType = "M";  // the blinking white is set whatever the monitor
    writeAt(r.program.con, 1, 1, "old text");
    fillPlat(r.program.plat, test::kClockwiseSquare);
    r.runPart("", [](Program& p) { computeResults(p); });
    EXPECT_EQ(r.row(1), std::string(80, ' '));
    EXPECT_EQ(r.text(33, 10, 11), "CALCULATING");
    const Cell& c = r.cell(33, 10);
    EXPECT_EQ(c.fg, 15);
    EXPECT_TRUE(c.blink);
    EXPECT_EQ(c.bg, 0);
    EXPECT_EQ(r.cell(1, 1).bg, 0);
    EXPECT_DOUBLE_EQ(r.program.compute.result.traverseLength, 400);
}

}  // namespace
}  // namespace veldorin
