// Parts of the program kept in modules of their own, loaded only when a command needs them: the
// libraries such a part brings (GDAL and PROJ pull in more than a hundred) then cost nothing at
// the start of every other command.
#pragma once

#include <string>

namespace veldorin {

struct ProgramModule {
    const void* symbol = nullptr;  // the address of what was asked for, when it was found
    std::string failure;           // else why not, in words naming the file
};

// The module file `fileName` is looked for beside the program (where the build puts it) and then
// where the program is installed to keep it (<prefix>/lib/veldorin/modules beside <prefix>/bin).
// A module loaded stays loaded for the rest of the run.
ProgramModule loadProgramModule(const std::string& fileName, const char* symbol);

}  // namespace veldorin
