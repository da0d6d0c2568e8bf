// The figure of the turned plat measured for a sketch.
#pragma once

namespace veldorin {

struct Program;

// Measures the turned figure into program.sketch.extents and re-values the extreme points of
// program.compute.extents; the running position is left at 0.
void measureSketch(Program& program);

}  // namespace veldorin
