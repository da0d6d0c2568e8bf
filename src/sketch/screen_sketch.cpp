#include "sketch/screen_sketch.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet: the character-cell display always serves.
void registerGraphicsDrivers(Program&) {}

}  // namespace veldorin
