#include "shell/sketch_keys.h"

#include "compute/calculating.h"
#include "compute/line_to_close_screen.h"
#include "plat/entry_screen.h"
#include "platform/keys.h"
#include "sketch/printer_sketch.h"
#include "sketch/screen_sketch.h"
#include "state/program.h"

namespace veldorin {

void runSketch(Program& p, const std::function<void(Program&)>& sketch) {
    showCalculating(p);
    computeLineToClose(p, CloseMode::Append);
    computeExtents(p, true);
    sketch(p);
    restoreEnteredOrder(p.plat.list);
    p.compute.closingCourse = nullptr;
}

// A sketch needs at least one course.
void sketchKey(Program& p, int scanCode) {
    if (!p.plat.list.head) {
        writeAt(p.con, 1, 1, "\aNo courses and distances entered.");
        p.io.delay(800);
    } else if (scanCode == key::f(3)) {
        runSketch(p, [](Program& q) {
            drawScreenSketch(q);
            textMode(q.con);
        });
    } else {
        runSketch(p, choosePrinterSketch);
    }
    drawEntryScreen(p);
}

}  // namespace veldorin
