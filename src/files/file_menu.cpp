#include "files/file_menu.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet: back to the main menu.
void fileManagementMenu(Program&) {}
void listPlatsInPath(Program&) {}

}  // namespace veldorin
