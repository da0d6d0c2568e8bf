#include "shell/sketch_keys.h"

#include "plat/entry_screen.h"
#include "shell/program.h"

namespace veldorin {

// A sketch needs at least one course.
void sketchKey(Program& p, int /*scanCode*/) {
    if (!p.plat.list.head) {
        writeAt(p.con, 1, 1, "\aNo courses and distances entered.");
        p.io.delay(800);
    }
    // The sketches themselves are not part of the program yet.
    drawEntryScreen(p);
}

}  // namespace veldorin
