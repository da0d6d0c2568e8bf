#include "cli/module_table.h"

#include "platform/program_module.h"
#include "version.h"

namespace veldorin {

ModuleTable moduleTable(const char* fileName, const char* symbol, std::size_t size,
                        const void* linked) {
    ModuleTable out;
    if (linked) {
        out.table = linked;
        return out;
    }
    const ProgramModule module = loadProgramModule(fileName, symbol);
    if (!module.symbol) {
        out.failure = module.failure;
        return out;
    }
    const auto* head = static_cast<const ModuleTableHead*>(module.symbol);
    if (head->version != kVersion || head->size != size) {
        out.failure = std::string(fileName) + " is of VELDORIN " + head->version +
                      ", not of this program's " + std::string(kVersion);
        return out;
    }
    out.table = module.symbol;
    return out;
}

}  // namespace veldorin
