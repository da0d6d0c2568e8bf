#include "sketch/sketch_measure.h"

#include "core/sketch_extents.h"
#include "state/program.h"

namespace veldorin {

void measureSketch(Program& p) {
    ComputeState& c = p.compute;
    p.sketch.extents = computeSketchExtents(p.plat, c.extents, c.parts, c.geometry, c.traverse);
}

}  // namespace veldorin
