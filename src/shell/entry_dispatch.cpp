#include "shell/entry_dispatch.h"

#include "arcs/arc_entry.h"
#include "compute/line_to_close_screen.h"
#include "compute/results_report.h"
#include "files/file_menu.h"
#include "files/plat_files.h"
#include "plat/entry_keys.h"
#include "plat/entry_screen.h"
#include "plat/help_screens.h"
#include "plat/line_editing.h"
#include "platform/keys.h"
#include "shell/sketch_keys.h"
#include "state/program.h"

namespace veldorin {

void editLine(Program& p) {
    drawPanel(p);
    while (!p.editing.returnToMenu) {
        const EntryKey k = readCourseKeys(p);
        if (k.kind == EntryKey::Kind::Stored) return;
        if (k.kind == EntryKey::Kind::Extended)
            handleExtendedKey(p, k.scanCode);
        else
            confirmExit(p);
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
            sketchKey(p, scanCode);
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
