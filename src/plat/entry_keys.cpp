#include "plat/entry_keys.h"

#include <string>

#include "arcs/arc_entry.h"
#include "compute/line_to_close.h"
#include "compute/results_report.h"
#include "files/file_menu.h"
#include "files/plat_files.h"
#include "plat/entry_screen.h"
#include "plat/help_screens.h"
#include "plat/line_editing.h"
#include "platform/keys.h"
#include "shell/program.h"

namespace veldorin {

namespace {

int row(const Program& p) {
    return cursorRow(p.con);
}

void toCell(Program& p, int r) {
    gotoXY(p.con, kCellColumn, r);
}

// F3 and F4: a sketch needs at least one course.
void sketchKey(Program& p) {
    if (!p.plat.list.head) {
        writeAt(p.con, 1, 1, "\aNo courses and distances entered.");
        p.io.delay(800);
    }
    // The sketches themselves are not part of the program yet.
    drawEntryScreen(p);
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
        writeAt(con, kListColumn, r, courseListLine(i, node->text, p.plat.angleMode));
        clearToEndOfLine(con);
        if (r < kListRows) {
            gotoXY(con, kListColumn, r + 1);
            clearToEndOfLine(con);
        }
    }
}

void confirmExit(Program& p) {
    Console& con = p.con;
    setForeground(con, 14);
    setBackground(con, 0);
    write(con, "   Confirm intention to exit. (Y/N) : ");
    if (readYesNo(con) == 'N') {
        drawEntryScreen(p);
        return;
    }
    clearScreen(con);
    throw ProgramExit{0};
}

void handleExtendedKey(Program& p, int scanCode) {
    switch (scanCode) {
        case key::kHome:
            moveHome(p);
            break;
        case key::kUp:
            moveUp(p);
            break;
        case key::kPgUp:
            pageList(p, false);
            drawPanel(p);
            break;
        case key::kLeft:
            moveLeft(p);
            break;
        case key::kRight:
            moveRight(p);
            break;
        case key::kEnd:
            moveEnd(p);
            break;
        case key::kDown:
            moveDown(p);
            break;
        case key::kPgDn:
            pageList(p, true);
            drawPanel(p);
            break;
        case key::kDel:
            deleteInCell(p, false);
            break;
        case key::f(1):
            showResults(p);
            drawEntryScreen(p);
            break;
        case key::f(2):
            printResults(p);
            drawEntryScreen(p);
            break;
        case key::f(3):
        case key::f(4):
            sketchKey(p);
            break;
        case key::f(5):
            listPlatsInPath(p);
            drawEntryScreen(p);
            break;
        case key::f(6):
            savePlat(p);
            drawEntryScreen(p);
            break;
        case key::f(7):
            computeLineToClose(p, CloseMode::Show);
            break;
        case key::f(8):
            loadPlat(p);  // also cancels a pending correction or insertion
            drawEntryScreen(p);
            break;
        case key::f(9):
            drawEntryScreen(p);
            break;
        case key::f(10):
            showHelpBox(p, kFunctionKeySummary);
            break;
        case key::shiftF(9):
            p.editing.correcting = true;
            correctLine(p);
            drawPanel(p);
            break;
        case key::shiftF(10):
            p.editing.returnToMenu = true;
            break;
        case key::controlF(1):
            p.plat.distanceUnit = p.plat.distanceUnit == DistanceUnit::Feet ? DistanceUnit::Chains
                                                                            : DistanceUnit::Feet;
            drawPanel(p);
            break;
        case key::controlF(2):
            p.editing.arcAborted = false;
            p.editing.examineOnly = false;
            examineArc(p);
            drawEntryScreen(p);
            break;
        case key::controlF(9):
            p.editing.correcting = true;
            insertLine(p);
            drawPanel(p);
            break;
        case key::altF(9):
            p.editing.correcting = false;
            deleteLine(p);
            drawEntryScreen(p);
            break;
        case key::altF(10):
            showHelpBox(p, kHelpScreenList);
            break;
        default:
            if (scanCode >= key::altF(1) && scanCode <= key::altF(6))
                showHelpBox(p, scanCode - key::altF(1) + 1);
            break;
    }
    p.entry.lastExtendedKey = scanCode;
}

}  // namespace veldorin
