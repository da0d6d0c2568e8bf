// Saving, loading and erasing plat files (.PLT) with their arc-area files (.ARC).
#pragma once

#include <string>
#include <string_view>

namespace veldorin {

struct Program;

// The file-name prompt on row 1 after the label; sets platFileName and arcFileName.
void askFileName(Program& program, std::string_view label);
// F6.
void savePlat(Program& program);
// F8 and file-management choice 1.
void loadPlat(Program& program);
// File-management choice 2.
void erasePlat(Program& program);

}  // namespace veldorin
