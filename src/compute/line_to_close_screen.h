// F7's line to close on row 1, and the closing course hung behind the last course for a sketch.
#pragma once

namespace veldorin {

struct Program;

enum class CloseMode { Show, Append };
void computeLineToClose(Program& program, CloseMode mode);

}  // namespace veldorin
