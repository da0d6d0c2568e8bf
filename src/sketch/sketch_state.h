// What the sketches keep between their steps.
#pragma once

namespace veldorin {

struct SketchState {};

}  // namespace veldorin
