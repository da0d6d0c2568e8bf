// The parts of the program kept in modules (see platform/program_module.h) hand it a table of
// entry points, which begins with this: a module of another build is refused, never called.
#pragma once

#include <cstddef>
#include <string>

namespace veldorin {

struct ModuleTableHead {
    const char* version;  // VELDORIN's, as the module was built
    std::size_t size;     // the size of the whole table, as the module was built
};

struct ModuleTable {
    const void* table = nullptr;  // the table, when it could be had
    std::string failure;          // else why not, naming the file
};

// The table `symbol` of the module file `fileName`, of `size` bytes; `linked` is the table when
// the program links the module's code itself (the address of a weak declaration of it), which is
// then taken as it is.
ModuleTable moduleTable(const char* fileName, const char* symbol, std::size_t size,
                        const void* linked);

}  // namespace veldorin
