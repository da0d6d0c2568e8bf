// The results of plat checking on the screen, and the full report to the console or the printer.
#pragma once

namespace veldorin {

struct Program;

void showResults(Program& program);
void printResults(Program& program);

}  // namespace veldorin
