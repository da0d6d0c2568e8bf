// The plat drawn on the graphics screen, and the check at start-up that graphics can be shown.
#pragma once

namespace veldorin {

struct Program;

void registerGraphicsDrivers(Program& program);

}  // namespace veldorin
