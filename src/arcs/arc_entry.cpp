#include "arcs/arc_entry.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet: back to the caller.
void examineArc(Program&) {}

}  // namespace veldorin
