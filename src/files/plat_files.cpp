#include "files/plat_files.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet.
void savePlat(Program&) {}
void loadPlat(Program&) {}

}  // namespace veldorin
