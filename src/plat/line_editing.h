// Correcting, inserting and deleting lines already in the plat: the line-number prompt, and the
// course completed in the cells that lands at that line instead of being appended.
#pragma once

namespace veldorin {

struct Program;

enum class LineCommand { Correct, Insert, Delete };

// The prompt on row 1; the answer field starts where it ends.
void askLineNumber(Program& program, LineCommand command);
// Reads the answer into lineNumber until it is 0 (which cancels any pending line) or a line of
// the plat.
void readLineNumber(Program& program, LineCommand command);

void correctLine(Program& program);
void insertLine(Program& program);
void deleteLine(Program& program);
// A validated course while a correction or insertion is pending: it goes to lineNumber.
void finishPendingLine(Program& program);

}  // namespace veldorin
