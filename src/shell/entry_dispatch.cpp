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

namespace {

// What is drawn again once a key's command is done.
enum class Redraw { Nothing, Panel, EntryScreen };

struct EntryCommand {
    int scanCode;
    void (*action)(Program&);
    Redraw redraw;
};

template <int page>
void showHelpPage(Program& p) {
    showHelpBox(p, page);
}

// The entry editor's key table, one row a key. A key's second key (Alt-R for F1, ...) arrives as
// the first one's scan code.
constexpr EntryCommand kEntryCommands[] = {
    {key::kHome, moveHome, Redraw::Nothing},
    {key::kUp, moveUp, Redraw::Nothing},
    {key::kPgUp, [](Program& p) { pageList(p, false); }, Redraw::Panel},
    {key::kLeft, moveLeft, Redraw::Nothing},
    {key::kRight, moveRight, Redraw::Nothing},
    {key::kEnd, moveEnd, Redraw::Nothing},
    {key::kDown, moveDown, Redraw::Nothing},
    {key::kPgDn, [](Program& p) { pageList(p, true); }, Redraw::Panel},
    {key::kDel, [](Program& p) { deleteInCell(p, false); }, Redraw::Nothing},
    {key::f(1), showResults, Redraw::EntryScreen},
    {key::f(2), printResults, Redraw::EntryScreen},
    // A sketch draws the entry screen again itself, also when there is nothing to sketch.
    {key::f(3), [](Program& p) { sketchKey(p, key::f(3)); }, Redraw::Nothing},
    {key::f(4), [](Program& p) { sketchKey(p, key::f(4)); }, Redraw::Nothing},
    {key::f(5), listPlatsInPath, Redraw::EntryScreen},
    {key::f(6), savePlat, Redraw::EntryScreen},
    {key::f(7), [](Program& p) { computeLineToClose(p, CloseMode::Show); }, Redraw::Nothing},
    // Loading also cancels a pending correction or insertion.
    {key::f(8), [](Program& p) { loadPlat(p); }, Redraw::EntryScreen},
    {key::f(9), [](Program&) {}, Redraw::EntryScreen},
    {key::f(10), showHelpPage<kFunctionKeySummary>, Redraw::Nothing},
    {key::shiftF(9),
     [](Program& p) {
         p.editing.correcting = true;
         correctLine(p);
     },
     Redraw::Panel},
    {key::shiftF(10), [](Program& p) { p.editing.returnToMenu = true; }, Redraw::Nothing},
    {key::controlF(1),
     [](Program& p) {
         p.plat.distanceUnit =
             p.plat.distanceUnit == DistanceUnit::Feet ? DistanceUnit::Chains : DistanceUnit::Feet;
     },
     Redraw::Panel},
    {key::controlF(2),
     [](Program& p) {
         p.editing.arcAborted = false;
         p.editing.examineOnly = false;
         examineArc(p);
     },
     Redraw::EntryScreen},
    {key::controlF(9),
     [](Program& p) {
         p.editing.correcting = true;
         insertLine(p);
     },
     Redraw::Panel},
    {key::altF(9),
     [](Program& p) {
         p.editing.correcting = false;
         deleteLine(p);
     },
     Redraw::EntryScreen},
    {key::altF(10), showHelpPage<kHelpScreenList>, Redraw::Nothing},
    {key::altF(1), showHelpPage<1>, Redraw::Nothing},
    {key::altF(2), showHelpPage<2>, Redraw::Nothing},
    {key::altF(3), showHelpPage<3>, Redraw::Nothing},
    {key::altF(4), showHelpPage<4>, Redraw::Nothing},
    {key::altF(5), showHelpPage<5>, Redraw::Nothing},
    {key::altF(6), showHelpPage<6>, Redraw::Nothing},
};

}  // namespace

void handleExtendedKey(Program& p, int scanCode) {
    for (const EntryCommand& command : kEntryCommands) {
        if (command.scanCode != scanCode) continue;
        command.action(p);
        if (command.redraw == Redraw::Panel) drawPanel(p);
        if (command.redraw == Redraw::EntryScreen) drawEntryScreen(p);
        break;
    }
    p.entry.lastExtendedKey = scanCode;
}

}  // namespace veldorin
