// The records the plat computations produce; each walk overwrites them.
#pragma once

namespace veldorin {

struct ComputeState {};

}  // namespace veldorin
