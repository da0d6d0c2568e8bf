#include "sketch/sketch_measure.h"

#include "core/sketch_extents.h"
#include "shell/program.h"

namespace veldorin {

void measureSketch(Program& p) {
    p.sketch.extents = computeSketchExtents(p.plat, p.compute);
}

}  // namespace veldorin
