// The file-management menu, the listing of plat files and the data path.
#pragma once

namespace veldorin {

struct Program;

void fileManagementMenu(Program& program);
void listPlatsInPath(Program& program);

}  // namespace veldorin
