#include "plat/entry_screen.h"

#include "shell/program.h"

namespace veldorin {

// The entry editor is not built yet: the plat is left at once, back to the main menu.
void drawEntryScreen(Program&) {}
void editLine(Program& p) {
    p.editing.returnToMenu = true;
}

}  // namespace veldorin
