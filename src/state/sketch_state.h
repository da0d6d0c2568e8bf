// What the sketches keep between their steps.
#pragma once

#include "core/sketch_extents.h"

namespace veldorin {

struct SketchState {
    // Valid from measureSketch until the sketch ends.
    SketchExtents extents;
};

}  // namespace veldorin
