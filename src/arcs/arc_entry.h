// The arc command: solve one arc, and in the entry editor add it to the plat.
#pragma once

namespace veldorin {

struct Program;

void examineArc(Program& program);

}  // namespace veldorin
