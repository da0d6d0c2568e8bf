// The printed sketches of F4: a choice between the corners only and the complete drawing.
#pragma once

namespace veldorin {

struct Program;

// Asks which sketch and prints it. The list must be prepared (prepareSketch).
void choosePrinterSketch(Program& program);

}  // namespace veldorin
