// The course that would close the plat: shown on row 1, or hung behind the last course for a
// sketch.
#pragma once

namespace veldorin {

struct Program;

enum class CloseMode { Show, Append };
void computeLineToClose(Program& program, CloseMode mode);

}  // namespace veldorin
