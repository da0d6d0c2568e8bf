// Saving, loading and erasing plat files (.PLT) with their arc-area files (.ARC).
#pragma once

#include <string>
#include <string_view>

namespace veldorin {

struct Plat;
struct Program;

// The file-name prompt on row 1 after the label; sets platFileName and arcFileName.
void askFileName(Program& program, std::string_view label);
// F6.
void savePlat(Program& program);
// F8 and file-management choice 1. A name not on file, or a file of more courses than a plat
// holds, is refused on row 1 and leaves the plat as it was: false then.
bool loadPlat(Program& program);
// An empty plat in minutes and feet without arc area, as a recall from the file-management menu
// that found nothing leaves.
void emptyNewPlat(Plat& plat);
// File-management choice 2.
void erasePlat(Program& program);

}  // namespace veldorin
