// Saving, loading and erasing plat files (.PLT) with their arc-area files (.ARC).
#pragma once

namespace veldorin {

struct Program;

void savePlat(Program& program);
void loadPlat(Program& program);

}  // namespace veldorin
