#include "compute/calculating.h"

#include "core/closure.h"
#include "shell/program.h"

namespace veldorin {

namespace {

// White with the blink bit, set directly rather than through the monitor mapping.
constexpr int kBlinkingWhite = 31;

}  // namespace

void showCalculating(Program& p) {
    p.io.screen().setBackground(0);
    clearScreen(p.con);
    gotoXY(p.con, 33, 10);
    p.io.screen().setForeground(kBlinkingWhite);
    write(p.con, "CALCULATING");
}

void computeResults(Program& p) {
    showCalculating(p);
    measureClosure(p.compute, p.plat);
}

void computeExtents(Program& p, bool closingCourseHung) {
    showCalculating(p);
    measureExtents(p.compute, p.plat, closingCourseHung);
}

}  // namespace veldorin
