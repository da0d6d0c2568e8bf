// The entry editor's own commands of the extended keys: cursor movement in the panel and paging
// of the course list. The dispatch of every key is the shell's (shell/entry_dispatch.h).
#pragma once

namespace veldorin {

struct Program;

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
