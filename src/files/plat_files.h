// Saving, loading and erasing plat files (.PLT) with their arc-area files (.ARC).
#pragma once

#include <string>
#include <string_view>

#include "plat/course_list.h"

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

// A plat file's bytes: every course text from the head on, each ending in CR LF.
std::string platFileText(const CourseList& list);
// An arc file's bytes: the arc area with 8 decimals, leading blanks removed, then CR LF.
std::string arcFileText(double arcAreaTotal);
// The angle mode a plat file's first line stands for: seconds when its 8th character is the
// east/west letter of the seconds layout.
AngleMode angleModeOfFirstLine(std::string_view line);

}  // namespace veldorin
