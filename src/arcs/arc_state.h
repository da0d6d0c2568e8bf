// What the arc commands keep between their steps.
#pragma once

namespace veldorin {

struct ArcState {};

}  // namespace veldorin
