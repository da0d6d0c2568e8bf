// The program's frame: start-up, title, main menu, the units question of a new plat, and the end.
#pragma once

namespace veldorin {

struct Program;

// The whole program: start-up, main menu loop, end. Returns the exit code of a normal end; deeper
// ends arrive as ProgramExit or RuntimeError.
int runProgram(Program& program);
// Runs the program and turns every ProgramExit into its exit code.
int runToExit(Program& program);

void showTitle(Program& program);
void drawMainMenu(Program& program);
void askUnits(Program& program);
void runEntryEditor(Program& program);

}  // namespace veldorin
