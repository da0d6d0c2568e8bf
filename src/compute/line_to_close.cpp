#include "compute/line_to_close.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet.
void computeLineToClose(Program&, CloseMode) {}

}  // namespace veldorin
