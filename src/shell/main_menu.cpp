#include "shell/main_menu.h"

#include <string>

#include "arcs/arc_entry.h"
#include "files/file_menu.h"
#include "plat/entry_screen.h"
#include "printer/printer_settings.h"
#include "shell/entry_dispatch.h"
#include "sketch/screen_sketch.h"
#include "state/program.h"

namespace veldorin {

namespace {

// Code page 437 box characters of the menu.
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kFullBlock = static_cast<char>(219);

void drawMenuBox(Console& con) {
    const std::string rule(22, kDoubleHorizontal);
    const std::string blocks(22, kFullBlock);
    auto inner = [&](const std::string& text) {
        return std::string(1, kDoubleVertical) + kFullBlock + text + kFullBlock + kDoubleVertical;
    };
    const std::string blank(20, ' ');
    const std::string rows[] = {
        std::string(1, kTopLeft) + rule + kTopRight,
        std::string(1, kDoubleVertical) + blocks + kDoubleVertical,
        inner(blank),
        inner(" (1) BEGIN NEW PLAT "),
        inner(" (2) MANAGE FILES   "),
        inner(" (3) EXAMINE ARC    "),
        inner(" (4) SETUP          "),
        inner(" (5) EXIT           "),
        inner(blank),
        inner("   <==SELECT        "),
        inner(blank),
        std::string(1, kDoubleVertical) + blocks + kDoubleVertical,
        std::string(1, kBottomLeft) + rule + kBottomRight,
    };
    int row = 10;
    for (const auto& text : rows)
        writeAt(con, 28, row++, text);
}

}  // namespace

void showTitle(Program& p) {
    clearScreen(p.con);
    writeAt(p.con, 25, 9, "VELDORIN");
    p.io.delay(600);
    clearScreen(p.con);
}

void drawMainMenu(Program& p) {
    Console& con = p.con;
    textMode(con);
    clearScreen(con);
    p.plat.distanceUnit = DistanceUnit::Feet;
    p.plat.arcAreaTotal = 0;
    markArena(p.plat);

    setForeground(con, 12);
    setBackground(con, 0);
    writeAt(con, 33, 24, " Version 4.0 ");
    writeAt(con, 33, 2, std::string(14, ' '));
    writeAt(con, 33, 3, "   VELDORIN   ");
    writeAt(con, 33, 4, std::string(14, ' '));

    setForeground(con, 14);
    gotoXY(con, 1, 6);
    writeCentred(con, "A Program  to Examine", 80);
    gotoXY(con, 1, 7);
    writeCentred(con, "COURSE  AND  DISTANCE LEGAL DESCRIPTIONS", 80);
    gotoXY(con, 1, 8);
    writeCentred(con, "OF REAL ESTATE", 80);

    setForeground(con, 2);
    setBackground(con, 4);
    drawMenuBox(con);
    gotoXY(con, 32, 19);
}

void askUnits(Program& p) {
    Console& con = p.con;
    setForeground(con, 14);
    newLines(con, 4);
    for (const char* option : {"      (A)  Angles to Minutes, Distance in Feet.",
                               "      (B)  Angles to Minutes, Distance in Chains.",
                               "      (C)  Angles to Seconds, Distance in Feet.",
                               "      (D)  Angles to Seconds, Distance in Chains."}) {
        write(con, option);
        newLines(con, 2);
    }
    write(con, "             Select: ");
    const char choice = readKeyInRange(con, 'A', 'D');
    p.plat.list.head = nullptr;
    p.plat.angleMode = (choice == 'A' || choice == 'B') ? AngleMode::Minutes : AngleMode::Seconds;
    p.plat.distanceUnit =
        (choice == 'A' || choice == 'C') ? DistanceUnit::Feet : DistanceUnit::Chains;
}

void runEntryEditor(Program& p) {
    p.editing.returnToMenu = false;
    drawEntryScreen(p);
    while (!p.editing.returnToMenu)
        editLine(p);
}

int runProgram(Program& p) {
    textMode(p.con);
    showTitle(p);
    loadPrinterSettings(p);
    registerGraphicsDrivers(p);
    for (;;) {
        drawMainMenu(p);
        const char choice = readKeyInRange(p.con, '1', '6');
        clearScreen(p.con);
        resetEditingState(p);
        textMode(p.con);
        switch (choice) {
            case '1':
                p.editing.returnToMenu = false;
                askUnits(p);
                p.plat.list.count = 0;
                runEntryEditor(p);
                break;
            case '2':
                if (fileManagementMenu(p) == AfterFileMenu::EditPlat) runEntryEditor(p);
                break;
            case '3':
                p.editing.examineOnly = true;
                examineArc(p);
                p.editing.examineOnly = false;
                break;
            case '4':
                runPrinterSetup(p);
                break;
            case '5':
                throw ProgramExit{0};
            default:
                break;
        }
        releaseArena(p.plat);
        if (choice == '6') return 0;
    }
}

int runToExit(Program& p) {
    try {
        return runProgram(p);
    } catch (const ProgramExit& e) {
        return e.code;
    }
}

}  // namespace veldorin
