// The file-management menu, the listing of plat files and the data path.
#pragma once

#include <string_view>

namespace veldorin {

struct Program;

// What the main menu does after the file-management menu.
enum class AfterFileMenu { MainMenu, EditPlat };
// Main menu choice 2: recall, erase or list plat files, one choice; a recalled plat goes to the
// entry editor next.
AfterFileMenu fileManagementMenu(Program& program);
// F5 and menu choice 3: asks a path, lists the plat files there, and goes back to the directory
// that was current.
void listPlatsInPath(Program& program);
// The plat files of the current directory, then "PRESS ANY KEY" (the key stays unread).
void listPlats(Program& program);

// Whether a directory entry is listed as a plat file: the three characters after its first "."
// (for a name without one, its first three) are PLT in any case.
bool isPlatEntry(std::string_view name);

}  // namespace veldorin
