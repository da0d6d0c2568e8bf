#include "compute/calculating.h"

#include "core/closure.h"
#include "state/program.h"

namespace veldorin {

void showCalculating(Program& p) {
    showCalculating(p.con);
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
