// The entry editor's key dispatch: every extended key and Esc that the cells do not take, handed
// to the part of the program that does its work.
#pragma once

namespace veldorin {

struct Program;

// The keys of one course; returns when the course is stored or returnToMenu is set.
void editLine(Program& program);
// Performs the command of an extended key, then records it in lastExtendedKey.
void handleExtendedKey(Program& program, int scanCode);
// Esc: asks, then either redraws the entry screen or ends the program.
void confirmExit(Program& program);

}  // namespace veldorin
