// The entry screen: legend, help box, course list and the cell panel, and the editing of one
// course in the cells.
#pragma once

namespace veldorin {

struct Program;

void drawEntryScreen(Program& program);
// The key loop for one course; returns when the course is stored or returnToMenu is set.
void editLine(Program& program);

}  // namespace veldorin
