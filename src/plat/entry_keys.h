// The commands of the entry editor's extended keys and Esc: cursor movement in the panel, paging
// of the course list, the feet/chains toggle, the help pages, leaving, and the hand-off of every
// function key to the part of the program that does its work.
#pragma once

namespace veldorin {

struct Program;

// Performs the command of an extended key, then records it in lastExtendedKey.
void handleExtendedKey(Program& program, int scanCode);
// Esc: asks, then either redraws the entry screen or ends the program.
void confirmExit(Program& program);

void moveHome(Program& program);
void moveEnd(Program& program);
void moveLeft(Program& program);
void moveRight(Program& program);
void moveUp(Program& program);
void moveDown(Program& program);

// The window of 25 list lines a PgUp or PgDn shows, and the page it leaves in listPage.
struct ListWindow {
    int first;
    int listPage;
};
ListWindow pageWindow(int count, int listPage, bool towardEnd);
void pageList(Program& program, bool towardEnd);

}  // namespace veldorin
