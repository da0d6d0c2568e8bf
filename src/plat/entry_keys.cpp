#include "plat/entry_keys.h"

#include <string>

#include "plat/entry_screen.h"
#include "state/program.h"

namespace veldorin {

namespace {

int row(const Program& p) {
    return cursorRow(p.con);
}

void toCell(Program& p, int r) {
    gotoXY(p.con, kCellColumn, r);
}
}  // namespace

void moveHome(Program& p) {
    toCell(p, kDirectionRow);
}

void moveEnd(Program& p) {
    toCell(p, lastPanelRow(p.plat.angleMode));
}

void moveLeft(Program& p) {
    const int column = cursorColumn(p.con);
    if (column > kCellColumn) gotoXY(p.con, column - 1, row(p));
}

void moveRight(Program& p) {
    const int r = row(p);
    const int column = cursorColumn(p.con);
    const PanelCell cell = cellAtRow(p.plat.angleMode, r);
    if (cell == PanelCell::None) return;
    const int cellEnd = kCellColumn + cellWidth(cell) - 1;
    if (column < cellEnd)
        gotoXY(p.con, column + 1, r);
    else
        moveDown(p);
}

void moveDown(Program& p) {
    const int r = row(p);
    const int last = lastPanelRow(p.plat.angleMode);
    if (r == last)
        toCell(p, kDirectionRow);
    else if (r >= kDirectionRow && r < last)
        toCell(p, r + 1);
}

void moveUp(Program& p) {
    const int r = row(p);
    if (r == kDirectionRow)
        toCell(p, lastPanelRow(p.plat.angleMode));
    else if (r > kDirectionRow && r <= 23)
        toCell(p, r - 1);
}

ListWindow pageWindow(int count, int listPage, bool towardEnd) {
    const int pages = count / kListRows + (count % kListRows > 0 ? 1 : 0);
    if (listPage == 0) listPage = pages;
    listPage += towardEnd ? 1 : -1;
    // The window never ends after the last line nor starts before the first.
    int last = listPage * kListRows;
    if (last - (kListRows - 1) > count) {
        last = count;
        --listPage;
    }
    int first = last - (kListRows - 1);
    if (first < 1) {
        first = 1;
        ++listPage;
    }
    return {first, listPage};
}

void pageList(Program& p, bool towardEnd) {
    Console& con = p.con;
    setForeground(con, 9);
    setBackground(con, 0);
    const ListWindow window = pageWindow(p.plat.list.count, p.entry.listPage, towardEnd);
    p.entry.listPage = window.listPage;
    int i = 0;
    for (const CourseNode* node = p.plat.list.head; node; node = node->next) {
        ++i;
        if (i < window.first) continue;
        if (i > window.first + kListRows - 1) break;
        const int r = listRow(i);
        writeGlyphsAt(con, kListColumn, r, courseListLine(i, node->text, p.plat.angleMode));
        clearToEndOfLine(con);
        if (r < kListRows) {
            gotoXY(con, kListColumn, r + 1);
            clearToEndOfLine(con);
        }
    }
}
}  // namespace veldorin
