// The complete printer sketch: the plat as a line drawing in 8-pin bit-image graphics, at a
// whole-number scale the user picks, with the scale as a caption on request.
#pragma once

namespace veldorin {

struct Program;

// The list must be prepared (prepareSketch); it is read, never changed.
void printCompleteSketch(Program& program);

}  // namespace veldorin
