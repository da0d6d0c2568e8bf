#include "compute/line_to_close_screen.h"

#include "core/line_to_close.h"
#include "state/program.h"

namespace veldorin {

void computeLineToClose(Program& p, CloseMode mode) {
    const ClosingCourse course = lineToClose(p.compute, p.plat);
    if (mode == CloseMode::Show) {
        gotoXY(p.con, 1, 1);
        textWhiteOnRed(p.con);
        write(p.con, "line to close :  " + closingCourseDisplay(course));
        textYellow(p.con);
        gotoXY(p.con, 20, 18);
        return;
    }
    p.compute.closingCourse = hangClosingCourse(p.plat, course);
}

}  // namespace veldorin
