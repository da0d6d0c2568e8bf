#include "plat/entry_keys.h"
#include "shell/entry_dispatch.h"

#include <gtest/gtest.h>

#include "entry_fixture.h"
#include "plat/entry_screen.h"
#include "plat/help_screens.h"
#include "platform/keys.h"

namespace veldorin {
namespace {

using test::End;
using test::EntryRun;
using test::ProgramRun;

TEST(CursorMovement, BothAngleModes) {
    struct Case {
        AngleMode mode;
        std::string keys;
        int column;
        int row;
    };
    const auto m = AngleMode::Minutes;
    const auto s = AngleMode::Seconds;
    const std::string nineRights =
        "<Right><Right><Right><Right><Right><Right><Right><Right><Right>";
    const std::string toColumn29 = "<End>" + nineRights;
    for (const auto& c : {
             Case{m, "<Up>", 20, 22},
             Case{s, "<Up>", 20, 23},
             Case{m, "<End><Down>", 20, 18},
             Case{s, "<End><Down>", 20, 18},
             Case{m, "<Down><Up>", 20, 18},
             Case{s, "<End><Up>", 20, 22},
             Case{m, "<Down><Down><Down><Down>", 20, 22},
             Case{s, "<Down><Down><Down><Down>", 20, 22},
             Case{m, "<End>", 20, 22},
             Case{s, "<End>", 20, 23},
             Case{m, "<End><Right><Home>", 20, 18},
             Case{m, "<Right>", 20, 19},  // the direction cell is one position wide
             Case{m, "<Down><Right>", 21, 19},
             Case{m, "<Down><Right><Right>", 20, 20},
             Case{s, "<Down><Down><Down><Right><Right>", 20, 22},
             Case{m, "<Down><Down><Down><Right>", 20, 22},  // east/west
             Case{s, "<Down><Down><Down><Down><Right>", 20, 23},
             Case{m, toColumn29, 29, 22},
             Case{s, toColumn29, 29, 23},
             Case{m, toColumn29 + "<Right>", 20, 18},
             Case{s, toColumn29 + "<Right>", 20, 18},
             Case{m, "<End><Right><Right><Left>", 21, 22},
             Case{m, "<Left>", 20, 18},
             Case{m, "<End><Left>", 20, 22},
             // Enter moves down except in the distance cell.
             Case{m, "<Enter><Enter><Enter>", 20, 21},
             Case{s, "<Enter><Enter><Enter><Enter>", 20, 22},
         }) {
        EntryRun r;
        r.mode = c.mode;
        r.edit(c.keys);
        EXPECT_EQ(r.column(), c.column) << c.keys;
        EXPECT_EQ(r.cursorRow(), c.row) << c.keys;
        EXPECT_EQ(r.program.plat.list.count, 0) << c.keys;
    }
}

TEST(CursorMovement, NeverChangesACell) {
    EntryRun r;
    r.edit("N4530E12<Home><Down><Right><Up><End><Left><Left><Up><Up>");
    const EntryCells& c = r.program.entry.cells;
    EXPECT_EQ(c.directionCell, "N");
    EXPECT_EQ(c.degreesCell, "45");
    EXPECT_EQ(c.minutesCell, "30");
    EXPECT_EQ(c.eastWestCell, "E");
    EXPECT_EQ(c.distanceCell, "12        ");
    EXPECT_EQ(r.text(20, 22, 11), "12         ");
    EXPECT_EQ(r.sounds(), "");
}

TEST(ListPaging, WindowArithmetic) {
    struct Case {
        int count, page;
        bool towardEnd;
        int first, newPage;
    };
    for (const auto& c : {
             Case{60, 0, false, 26, 2},
             Case{60, 2, false, 1, 1},
             Case{60, 1, false, 1, 1},  // never before line 1
             Case{60, 1, true, 26, 2},
             Case{60, 2, true, 51, 3},  // the last page, 51 to 60
             Case{60, 0, true, 36, 3},  // the window ends on the last line
             Case{50, 0, false, 1, 1},
             Case{50, 0, true, 26, 2},
             Case{10, 0, false, 1, 1},
             Case{10, 0, true, 1, 2},
             Case{0, 0, false, 1, 0},
         }) {
        const ListWindow w = pageWindow(c.count, c.page, c.towardEnd);
        EXPECT_EQ(w.first, c.first) << c.count << " " << c.page << " " << c.towardEnd;
        EXPECT_EQ(w.listPage, c.newPage) << c.count << " " << c.page << " " << c.towardEnd;
    }
}

TEST(ListPaging, SixtyCourses) {
    EntryRun r;
    r.courses = test::numberedCourses(60);
    std::vector<std::vector<int>> shown;
    auto listed = [&] {
        std::vector<int> lines;
        for (int row = 1; row <= 25; ++row)
            lines.push_back(r.listedLine(row));
        return lines;
    };
    auto lines = [](int first) {
        std::vector<int> out;
        for (int i = 0; i < 25; ++i)
            out.push_back(first + i);
        return out;
    };
    r.runPart("", [&](Program& p) {
        r.prepare(p);
        drawEntryScreen(p);
        // The full drawing leaves 51-60 in rows 1-10, row 11 wiped, 37-50 below.
        auto full = lines(51);
        for (int row = 11; row <= 25; ++row)
            full[row - 1] = row == 11 ? 0 : row + 25;
        EXPECT_EQ(listed(), full);
        handleExtendedKey(p, key::kPgUp);
        EXPECT_EQ(listed(), lines(26));
        EXPECT_EQ(p.entry.listPage, 2);
        handleExtendedKey(p, key::kPgUp);
        EXPECT_EQ(listed(), lines(1));
        EXPECT_EQ(p.entry.listPage, 1);
        handleExtendedKey(p, key::kPgDn);
        EXPECT_EQ(listed(), lines(26));
        EXPECT_EQ(r.text(43, 1, 37), "  26.  N 01 00 E 26" + std::string(18, ' '));
        // A full drawing forgets the page.
        handleExtendedKey(p, key::f(9));
        EXPECT_EQ(p.entry.listPage, 0);
    });
}

TEST(ListPaging, TenCoursesAndThePanelAfterwards) {
    EntryRun r;
    r.courses = test::numberedCourses(10);
    r.edit("N45<PgUp>");
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(r.listedLine(row), row);
    EXPECT_EQ(r.listedLine(11), 0);
    EXPECT_EQ(r.cell(43, 1).fg, 9);
    // The panel is drawn again: the half-typed course is gone.
    EXPECT_EQ(r.text(20, 18, 3), "   ");
    EXPECT_EQ(r.program.entry.cells.directionCell, " ");
    EXPECT_EQ(r.column(), 20);
    EXPECT_EQ(r.cursorRow(), 18);
}

TEST(EntryKeys, ControlF1TogglesFeetAndChains) {
    EntryRun r;
    r.courses = {"N4530E123.45"};
    r.runPart("N4530E1<C-F1>", [&](Program& p) {
        r.prepare(p);
        drawEntryScreen(p);
        editLine(p);
    });
    EXPECT_EQ(r.program.plat.distanceUnit, DistanceUnit::Chains);
    EXPECT_EQ(r.text(1, 22, 30), " Chains  Distance: " + std::string(11, ' '));
    for (int row = 18; row <= 22; ++row)
        EXPECT_EQ(r.text(20, row, 11), std::string(11, ' ')) << row;
    EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E123.45"});
    EXPECT_EQ(r.cursorRow(), 18);

    EntryRun back;
    back.unit = DistanceUnit::Chains;
    back.edit("<C-F1>");
    EXPECT_EQ(back.program.plat.distanceUnit, DistanceUnit::Feet);
    EXPECT_EQ(back.text(1, 22, 19), "  Feet   Distance: ");
}

TEST(EntryKeys, HelpPagesLeaveTheTypedCellsAndCursor) {
    EntryRun r;
    r.edit("N45<A-F3>");
    for (int row = 7; row <= 13; ++row)
        EXPECT_EQ(r.text(1, row, 40), helpLine(3, row, AngleMode::Minutes)) << row;
    EXPECT_EQ(r.text(1, 8, 40), " \"0\" if it is not preceeded by a digit  ");
    EXPECT_EQ(r.text(20, 18, 1), "N");
    EXPECT_EQ(r.text(20, 19, 2), "45");
    EXPECT_EQ(r.program.entry.cells.degreesCell, "45");
    EXPECT_EQ(r.column(), 20);
    EXPECT_EQ(r.cursorRow(), 20);
    EXPECT_EQ(r.program.entry.lastExtendedKey, key::altF(3));
}

TEST(EntryKeys, EveryHelpKey) {
    struct Case {
        const char* keys;
        int page;
    };
    for (const auto& c :
         {Case{"<A-F10>", 0}, Case{"<A-F1>", 1}, Case{"<A-F2>", 2}, Case{"<A-F3>", 3},
          Case{"<A-F4>", 4}, Case{"<A-F5>", 5}, Case{"<A-F6>", 6}, Case{"<A-F2><F10>", -1}}) {
        EntryRun r;
        r.edit(c.keys);
        for (int row = 7; row <= 13; ++row)
            EXPECT_EQ(r.text(1, row, 40), helpLine(c.page, row, AngleMode::Minutes))
                << c.keys << " row " << row;
        EXPECT_EQ(r.text(1, 6, 40), std::string(40, ' '));
        EXPECT_EQ(r.text(1, 14, 40), std::string(40, ' '));
    }
}

TEST(EntryKeys, DueDirectionsPageInBothAngleModes) {
    const std::string blank(40, ' ');
    EntryRun minutes;
    minutes.edit("<A-F5>");
    EXPECT_EQ(minutes.text(1, 10, 40), blank);
    EXPECT_EQ(minutes.text(1, 11, 40), "  E or W     E or W        E        W   ");
    EXPECT_EQ(minutes.text(1, 12, 40), "   (Feet)    (Feet)     (Feet)    (Feet)");
    EXPECT_EQ(minutes.text(1, 13, 40), blank);

    EntryRun seconds;
    seconds.mode = AngleMode::Seconds;
    seconds.unit = DistanceUnit::Chains;  // the page says feet whatever the unit
    seconds.edit("<A-F5>");
    EXPECT_EQ(seconds.text(1, 9, 40), "                          90       90   ");
    EXPECT_EQ(seconds.text(1, 11, 40), blank);
    EXPECT_EQ(seconds.text(1, 12, 40), "  E or W    E or W        E         W   ");
    EXPECT_EQ(seconds.text(1, 13, 40), "   (Feet)    (Feet)     (Feet)    (Feet)");
}

TEST(EntryKeys, EscThenNoRedrawsTheScreen) {
    EntryRun r;
    const auto result = r.edit("N45<Esc>x");
    EXPECT_EQ(result.end, End::ScriptExhausted);
    EXPECT_EQ(r.text(20, 20, 38), "   Confirm intention to exit. (Y/N) : ");
    EXPECT_EQ(r.cell(23, 20).fg, 14);
    EXPECT_EQ(r.cell(23, 20).bg, 0);

    EntryRun no;
    no.edit("N45<Esc>n");
    EXPECT_EQ(no.text(1, 20, 60), " 0 to 59  Minutes: " + std::string(41, ' '));
    EXPECT_EQ(no.text(20, 18, 1), " ");
    EXPECT_EQ(no.text(48, 1, 20), "     VELDORIN       ");
    EXPECT_EQ(no.column(), 20);
    EXPECT_EQ(no.cursorRow(), 18);
}

TEST(EntryKeys, EscThenYesEndsTheProgram) {
    ProgramRun r;
    const auto result = r.run("1aN4530E12<Enter><Esc>y");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(result.code, 0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(r.row(row), std::string(80, ' ')) << row;
}

// Shift-F6 is 0 and 89, the code of "Y": at the exit question it is one key, and not an answer.
TEST(EntryKeys, ShiftF6AtTheExitQuestionDoesNotQuit) {
    ProgramRun r;
    const auto result = r.run("1aN4530E12<Enter><Esc><S-F6><F10>n");
    EXPECT_EQ(result.end, End::ScriptExhausted);
    EXPECT_EQ(r.program.plat.list.count, 1);
    // "N" answered: the entry screen again.
    EXPECT_EQ(r.text(1, 20, 19), " 0 to 59  Minutes: ");
}

TEST(EntryKeys, ShiftF10ReturnsToTheMainMenuInFeet) {
    ProgramRun r;
    const auto result = r.run("1bN4530E12<Enter>N45<S-F10>");
    EXPECT_EQ(result.end, End::ScriptExhausted);
    EXPECT_EQ(r.text(28, 13, 24), "║█ (1) BEGIN NEW PLAT █║");
    EXPECT_EQ(r.program.plat.distanceUnit, DistanceUnit::Feet);
    EXPECT_EQ(r.program.plat.list.count, 0);
    EXPECT_TRUE(r.program.editing.returnToMenu);
}

TEST(EntryKeys, SketchKeysOnAnEmptyPlat) {
    for (const char* keys : {"N45<F3>", "N45<F4>"}) {
        EntryRun r;
        r.edit(keys);
        EXPECT_EQ(r.sounds(), "B P800") << keys;
        const auto& pause = r.io.events().back();
        EXPECT_EQ(pause.screen.rowText(1, 1, 33), "No courses and distances entered.") << keys;
        // Then the whole screen again.
        EXPECT_EQ(r.text(1, 1, 33), std::string(33, ' ')) << keys;
        EXPECT_EQ(r.text(48, 1, 20), "     VELDORIN       ") << keys;
        EXPECT_EQ(r.text(20, 18, 1), " ") << keys;
        EXPECT_EQ(r.cursorRow(), 18) << keys;
    }
}

TEST(EntryKeys, F9RedrawsTheWholeScreen) {
    EntryRun r;
    r.courses = {"N4530E123.45"};
    r.runPart("N45<A-F4><F9>", [&](Program& p) {
        r.prepare(p);
        drawEntryScreen(p);
        writeAt(p.con, 1, 1, "line to close :  N 10 00 00 E 5.000");
        editLine(p);
    });
    EXPECT_EQ(r.text(1, 1, 40), std::string(40, ' '));
    EXPECT_EQ(r.text(1, 7, 40), helpLine(kFunctionKeySummary, 7, AngleMode::Minutes));
    EXPECT_EQ(r.text(20, 18, 3), "   ");
    EXPECT_EQ(r.listedLine(1), 1);
    EXPECT_EQ(r.sounds(), "");
}

TEST(EntryKeys, EveryExtendedKeyIsRecorded) {
    for (auto [keys, code] : {std::pair{"<Ins>", key::kIns}, std::pair{"<A-F7>", key::altF(7)},
                              std::pair{"<Up>", key::kUp}, std::pair{"<F10>", key::f(10)},
                              std::pair{"<C-F3>", key::controlF(3)}}) {
        EntryRun r;
        r.edit(std::string("N45") + keys);
        EXPECT_EQ(r.program.entry.lastExtendedKey, code) << keys;
        EXPECT_EQ(r.sounds(), "") << keys;
    }
    // Keys without a command change nothing.
    EntryRun r;
    r.edit("N45<Ins><A-F7><C-F3><S-F1>");
    EXPECT_EQ(r.program.entry.cells.degreesCell, "45");
    EXPECT_EQ(r.column(), 20);
    EXPECT_EQ(r.cursorRow(), 20);
}

}  // namespace
}  // namespace veldorin
