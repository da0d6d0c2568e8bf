// The corners-only printer sketch: each corner marked with one character in compressed print,
// under an optional heading and over a line giving the scale.
#pragma once

namespace veldorin {

struct Program;

// The list must be prepared (prepareSketch); it is read, never changed.
void printCornerSketch(Program& program);

}  // namespace veldorin
