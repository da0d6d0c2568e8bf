#include "plat/entry_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "entry_fixture.h"
#include "plat/entry_keys.h"
#include "platform/keys.h"
#include "shell/entry_dispatch.h"
#include "shell/main_menu.h"

namespace veldorin {
namespace {

using test::End;
using test::EntryRun;
using test::ProgramRun;

std::vector<std::string> golden(const std::string& name) {
    std::ifstream in(std::string(VELDORIN_TEST_DATA) + "/" + name);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with('#')) rows.push_back(line.substr(0, line.rfind('|')));
    return rows;
}

// The screen a new plat opens on, from the main menu, in both angle modes.
TEST(EntryScreen, EmptyScreenLayout) {
    for (auto [keys, file] : {std::pair{"1a", "entry_screen_minutes.txt"},
                              std::pair{"1c", "entry_screen_seconds.txt"}}) {
        ProgramRun r;
        EXPECT_EQ(r.run(keys).end, End::ScriptExhausted);
        const auto rows = golden(file);
        ASSERT_EQ(rows.size(), 25u) << file;
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(r.row(row), rows[row - 1]) << file << " row " << row;
        EXPECT_EQ(r.io.screen().column(), 20);
        EXPECT_EQ(r.io.screen().row(), 18);
    }
}

TEST(EntryScreen, Colours) {
    EntryRun r;
    r.edit("");
    auto colours = [&](int column, int row) {
        const Cell& c = r.cell(column, row);
        return std::pair{int{c.fg}, int{c.bg}};
    };
    using C = std::pair<int, int>;
    EXPECT_EQ(colours(48, 1), (C{2, 4}));  // name box
    EXPECT_EQ(colours(67, 2), (C{2, 4}));
    EXPECT_EQ(colours(1, 2), (C{0, 7}));  // legend
    EXPECT_EQ(colours(40, 5), (C{0, 7}));
    EXPECT_EQ(colours(41, 5), (C{7, 0}));  // the line end wrote nothing past the legend
    EXPECT_EQ(colours(1, 15), (C{0, 7}));
    EXPECT_EQ(colours(40, 16), (C{0, 7}));
    EXPECT_EQ(colours(45, 25), (C{0, 7}));
    EXPECT_EQ(colours(1, 7), (C{2, 4}));  // help box
    EXPECT_EQ(colours(40, 13), (C{2, 4}));
    EXPECT_EQ(colours(2, 18), (C{2, 4}));    // hint
    EXPECT_EQ(colours(10, 18), (C{14, 4}));  // label
    EXPECT_EQ(colours(25, 22), (C{14, 4}));  // value field
    EXPECT_EQ(colours(31, 22), (C{7, 0}));
    EXPECT_EQ(colours(1, 23), (C{7, 0}));
    EXPECT_EQ(r.io.screen().foreground(), 14);
    EXPECT_EQ(r.io.screen().background(), 4);
}

TEST(EntryScreen, ChainsLabelAndNoNameBoxOnceThereAreCourses) {
    EntryRun r;
    r.unit = DistanceUnit::Chains;
    r.courses = {"N4530E123.45"};
    r.edit("");
    EXPECT_EQ(r.text(1, 22, 30), " Chains  Distance: " + std::string(11, ' '));
    EXPECT_EQ(r.text(43, 1, 37), "   1.  N 45 30 E 123.45" + std::string(14, ' '));
    EXPECT_EQ(r.text(43, 2, 38), std::string(38, ' '));
}

TEST(CellEditing, ExampleCourseIsStoredAndListed) {
    ProgramRun r;
    r.run("1aN4530E123.45<Enter>");
    ASSERT_NE(r.program.plat.list.head, nullptr);
    EXPECT_EQ(r.program.plat.list.count, 1);
    EXPECT_EQ(r.program.plat.list.head->text, "N4530E123.45");
    EXPECT_EQ(r.text(43, 1, 38), "   1.  N 45 30 E 123.45" + std::string(15, ' '));
    // The panel is empty again for the next course.
    for (int row = 18; row <= 22; ++row)
        EXPECT_EQ(r.text(20, row, 11), std::string(11, ' ')) << row;
    EXPECT_EQ(r.io.screen().column(), 20);
    EXPECT_EQ(r.io.screen().row(), 18);
}

TEST(CellEditing, StoredCourseBeepsAndIsListedInLightBlue) {
    EntryRun r;
    r.edit("n4530e12<Enter>");
    EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E12"});
    EXPECT_EQ(r.sounds(), "T1800 P100 S");
    EXPECT_EQ(r.cell(43, 1).fg, 9);
    EXPECT_EQ(r.cell(43, 1).bg, 0);
    EXPECT_EQ(r.cell(79, 1).bg, 0);
}

TEST(CellEditing, TypedCharactersShowInYellowOnRed) {
    EntryRun r;
    r.edit("N45");
    EXPECT_EQ(r.text(20, 18, 1), "N");
    EXPECT_EQ(r.text(20, 19, 2), "45");
    EXPECT_EQ(r.cell(21, 19).fg, 14);
    EXPECT_EQ(r.cell(21, 19).bg, 4);
    EXPECT_EQ(r.program.entry.cells.degreesCell, "45");
    EXPECT_EQ(r.column(), 20);
    EXPECT_EQ(r.cursorRow(), 20);
}

TEST(CellEditing, SecondsModeCourse) {
    EntryRun r;
    r.mode = AngleMode::Seconds;
    r.edit("S053015W66.5<Enter>");
    EXPECT_EQ(r.texts(), std::vector<std::string>{"S053015W66.5"});
    EXPECT_EQ(r.text(43, 1, 30), "   1.  S 05 30 15 W 66.5      ");
}

// The 26th course is written over the first and wipes the stale second one below it; a full
// redraw then shows the newest lines in their rows.
TEST(CellEditing, TwentySixthCourseWritesOverRowOne) {
    EntryRun r;
    r.courses = test::numberedCourses(24);
    r.edit("N<Down><Down>E25<Enter>N<Down><Down>E26<Enter>");
    EXPECT_EQ(r.program.plat.list.count, 26);
    EXPECT_EQ(r.listedLine(25), 25);
    EXPECT_EQ(r.text(43, 1, 37), "  26.  N 00 00 E 26" + std::string(18, ' '));
    EXPECT_EQ(r.text(43, 2, 38), std::string(38, ' '));
    EXPECT_EQ(r.listedLine(3), 3);

    EntryRun full;
    full.courses = test::numberedCourses(27);
    full.edit("");
    EXPECT_EQ(full.listedLine(1), 26);
    EXPECT_EQ(full.listedLine(2), 27);
    EXPECT_EQ(full.listedLine(3), 0);
    EXPECT_EQ(full.listedLine(4), 4);
    EXPECT_EQ(full.listedLine(25), 25);
}

// Bearings of exactly 0 and 90 degrees get one text whichever letter was typed.
TEST(CellEditing, CanonicalLetters) {
    struct Case {
        AngleMode mode;
        const char* keys;
        const char* stored;
    };
    for (const auto& c : {
             Case{AngleMode::Minutes, "S0000W10<Enter>", "S0000E10"},
             Case{AngleMode::Minutes, "S9000W10<Enter>", "N9000W10"},
             Case{AngleMode::Minutes, "S9000E<Enter>", "N9000E"},
             Case{AngleMode::Minutes, "N0001W10<Enter>", "N0001W10"},
             Case{AngleMode::Minutes, "S8959W10<Enter>", "S8959W10"},
             Case{AngleMode::Seconds, "S000000W5<Enter>", "S000000E5"},
             Case{AngleMode::Seconds, "S900000W5<Enter>", "N900000W5"},
             Case{AngleMode::Seconds, "S000001W5<Enter>", "S000001W5"},
         }) {
        EntryRun r;
        r.mode = c.mode;
        r.edit(c.keys);
        EXPECT_EQ(r.texts(), std::vector<std::string>{c.stored}) << c.keys;
    }
}

TEST(CellEditing, TwoDigitCell) {
    for (auto [cell, value] : {std::pair{"  ", "00"}, std::pair{" 9", "09"}, std::pair{"9 ", "09"},
                               std::pair{"09", "09"}, std::pair{"45", "45"}}) {
        EXPECT_EQ(twoDigitCell(cell), value) << '"' << cell << '"';
    }
}

// "9 " and " 9" typed in the degrees cell, and minutes left empty, are stored as 09 and 00.
TEST(CellEditing, SingleDigitsAndEmptyCellsAreStoredWithLeadingZeros) {
    for (const char* keys : {"N9<Right><Down>E1<Enter>", "N<Right>9<Down>E1<Enter>"}) {
        EntryRun r;
        r.edit(keys);
        EXPECT_EQ(r.texts(), std::vector<std::string>{"N0900E1"}) << keys;
    }
}

TEST(CellEditing, SkippedFirstDistancePositionStoresNoDistance) {
    EntryRun r;
    r.edit("N4530E<Right>12<Enter>");
    EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E"});
}

// Every check of a completed line: its message on row 24 after the bell, kept 800 ms, then wiped;
// the cursor on the offending row; nothing stored and the cells as typed.
TEST(CellEditing, RefusedLines) {
    struct Case {
        AngleMode mode;
        const char* keys;
        const char* message;
        int row;
    };
    const char* improper = "IMPROPER ENTRY";
    const char* tooBig = "ANGLE TOO BIG";
    for (const auto& c : {
             Case{AngleMode::Minutes, "<Down>4530E1<Enter>", improper, 18},
             Case{AngleMode::Minutes, "N9530E1<Enter>", improper, 19},
             Case{AngleMode::Minutes, "N4560E1<Enter>", improper, 20},
             Case{AngleMode::Seconds, "N453075E1<Enter>", improper, 21},
             Case{AngleMode::Minutes, "N4530<Down>1<Enter>", improper, 21},
             Case{AngleMode::Seconds, "N453000<Down>1<Enter>", improper, 22},
             Case{AngleMode::Minutes, "N90<Right>5E1<Enter>", tooBig, 20},
             Case{AngleMode::Seconds, "N900030E1<Enter>", tooBig, 21},
             // The checks run in order: a bad direction is found before a bad angle.
             Case{AngleMode::Minutes, "<Down>9560<Down><End><Enter>", improper, 18},
             Case{AngleMode::Minutes, "N9060<Down><End><Enter>", improper, 20},
         }) {
        EntryRun r;
        r.mode = c.mode;
        r.edit(c.keys);
        const std::string what = c.keys;
        EXPECT_EQ(r.program.plat.list.count, 0) << what;
        EXPECT_EQ(r.sounds(), "B P800") << what;
        const auto& pause = r.io.events().back();
        const std::string message = c.message;
        EXPECT_EQ(pause.screen.rowText(24, 1, 14), (message + "  ").substr(0, 14)) << what;
        EXPECT_EQ(r.text(1, 24, 80), std::string(80, ' ')) << what;
        EXPECT_EQ(r.cell(1, 24).bg, 0) << what;
        EXPECT_EQ(r.column(), 20) << what;
        EXPECT_EQ(r.cursorRow(), c.row) << what;
        // The angle refusal leaves the background black; the others give the panel's back.
        EXPECT_EQ(r.io.screen().background(), message == improper ? 4 : 0) << what;
        if (message == improper) {
            EXPECT_EQ(r.io.screen().foreground(), 2) << what;
        }
    }
}

TEST(CellEditing, RefusedLineKeepsTheCellsAndCanBeMended) {
    EntryRun r;
    r.edit("N9530E12<Enter>4<End><Enter>");
    EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E12"});
}

TEST(CellEditing, CheckOfANegativeDistance) {
    EntryCells cells;
    cells.directionCell = "N";
    cells.eastWestCell = "E";
    cells.distanceCell = "-5";
    const auto refusal = checkCells(cells, AngleMode::Minutes);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_STREQ(refusal->message, "IMPROPER ENTRY");
    EXPECT_EQ(refusal->row, 22);
    cells.distanceCell = "12.5.3    ";  // not a number: read as 0, accepted
    EXPECT_FALSE(checkCells(cells, AngleMode::Minutes).has_value());
}

TEST(CellEditing, MalformedDistanceIsStoredAsTyped) {
    EntryRun r;
    r.edit("N4530E12.5.3<Enter>");
    EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E12.5.3"});
}

// A key the cell does not take buzzes, except in the direction cell, and changes nothing.
TEST(CellEditing, RefusedKeys) {
    struct Case {
        AngleMode mode;
        const char* keys;
        const char* sounds;
    };
    for (const auto& c : {
             Case{AngleMode::Minutes, "X", ""},
             Case{AngleMode::Minutes, " 5E", ""},
             Case{AngleMode::Minutes, "N ", "T200 P150 S"},
             Case{AngleMode::Minutes, "NA", "T200 P150 S"},
             Case{AngleMode::Minutes, "N4530N", "T200 P150 S"},
             Case{AngleMode::Minutes, "N4530EW", "T200 P150 S"},
             Case{AngleMode::Seconds, "N4530.", "T200 P150 S"},
             Case{AngleMode::Seconds, "N4530155", "T200 P150 S"},
             // Characters outside the cell keys are ignored without a sound.
             Case{AngleMode::Minutes, "N<Tab>{~", ""},
         }) {
        EntryRun r;
        r.mode = c.mode;
        r.edit(c.keys);
        EXPECT_EQ(r.sounds(), c.sounds) << c.keys;
    }
    EntryRun r;
    r.edit("N4 ");
    EXPECT_EQ(r.program.entry.cells.degreesCell, "4 ");
    EXPECT_EQ(r.text(20, 19, 2), "4 ");
    EXPECT_EQ(r.column(), 21);
}

TEST(CellEditing, BackspaceAndDelete) {
    {
        EntryRun r;  // Backspace in a cell's first position deletes nothing
        r.edit("N4<Down><BS>");
        EXPECT_EQ(r.program.entry.cells.minutesCell, "  ");
        EXPECT_EQ(r.column(), 20);
        EXPECT_EQ(r.cursorRow(), 20);
    }
    {
        EntryRun r;
        r.edit("N4530E12<BS>");
        EXPECT_EQ(r.program.entry.cells.distanceCell, "1         ");
        EXPECT_EQ(r.text(20, 22, 11), std::string(11, ' ').replace(0, 1, "1"));
        EXPECT_EQ(r.column(), 21);
    }
    {
        EntryRun r;  // Del takes the character under the cursor and pulls the rest left
        r.edit("N4530E12345<Left><Left><Left><Left><Del>");
        EXPECT_EQ(r.program.entry.cells.distanceCell, "1345      ");
        EXPECT_EQ(r.text(20, 22, 11), "1345       ");
        EXPECT_EQ(r.column(), 21);
        EXPECT_EQ(r.sounds(), "");
    }
    {
        EntryRun r;
        r.edit("N4530E12345<Left><Left><Left><Left><Del><Enter>");
        EXPECT_EQ(r.texts(), std::vector<std::string>{"N4530E1345"});
    }
}

TEST(CourseList, HighlightAndItsPause) {
    {
        EntryRun r;
        r.courses = test::numberedCourses(10);
        r.runPart("", [&](Program& p) {
            r.prepare(p);
            drawCourseList(p, 3);
        });
        EXPECT_EQ(r.cell(43, 3).fg, 0);
        EXPECT_EQ(r.cell(43, 3).bg, 7);
        EXPECT_EQ(r.cell(67, 3).bg, 7);  // the line and its 7 blanks
        EXPECT_EQ(r.cell(68, 3).bg, 0);
        EXPECT_EQ(r.cell(43, 4).fg, 9);
        EXPECT_EQ(r.listedLine(4), 4);
    }
    {
        // Line 28 is about to be written over line 3: the list waits for a key first, without
        // reading it.
        EntryRun r;
        r.courses = test::numberedCourses(30);
        const auto result = r.runPart("", [&](Program& p) {
            r.prepare(p);
            drawCourseList(p, 3);
        });
        EXPECT_EQ(result.end, End::ScriptExhausted);
        EXPECT_EQ(r.text(43, 4, 25), "Press Any Key to Continue");
        EXPECT_EQ(r.cell(43, 4).fg, 9);
    }
    {
        EntryRun r;
        r.courses = test::numberedCourses(30);
        const auto result = r.runPart("x", [&](Program& p) {
            r.prepare(p);
            drawCourseList(p, 3);
        });
        EXPECT_EQ(result.end, End::Exit);
        EXPECT_EQ(r.io.keysLeft(), 1u);
        EXPECT_EQ(r.listedLine(3), 28);
        EXPECT_EQ(r.listedLine(4), 29);
    }
    {
        // The pause's bound: up to two lines past the last one of the last round of 25.
        EntryRun r;
        r.courses = test::numberedCourses(30);
        const auto result = r.runPart("", [&](Program& p) {
            r.prepare(p);
            drawCourseList(p, 7);
        });
        EXPECT_EQ(result.end, End::ScriptExhausted);
        EXPECT_EQ(r.text(43, 8, 25), "Press Any Key to Continue");
    }
    // No pause in row 25, which has no row below it, nor when no later line lands on the
    // highlighted one.
    for (auto [count, highlight] : {std::pair{50, 25}, std::pair{30, 10}, std::pair{30, 8}}) {
        EntryRun r;
        r.courses = test::numberedCourses(count);
        const auto result = r.runPart("", [&](Program& p) {
            r.prepare(p);
            drawCourseList(p, highlight);
        });
        EXPECT_EQ(result.end, End::Exit) << count << " " << highlight;
        EXPECT_EQ(r.listedLine(1), 26) << count << " " << highlight;
        EXPECT_EQ(r.listedLine(25), 25 * (count / 25)) << count << " " << highlight;
    }
}

// The line to close that F7 left on row 1 is wiped by the next stored course, but only when F7
// was the last extended key (a cursor key on the way counts as one).
TEST(CellEditing, LineToCloseIsWipedAfterF7) {
    for (bool otherKeyAfter : {false, true}) {
        EntryRun r;
        r.runPart("N4530E5<Enter>", [&](Program& p) {
            r.prepare(p);
            drawEntryScreen(p);
            handleExtendedKey(p, key::f(7));
            if (otherKeyAfter) handleExtendedKey(p, key::kHome);
            writeAt(p.con, 1, 1, "line to close :  N 10 00 00 E 5.000");
            editLine(p);
        });
        EXPECT_EQ(r.program.plat.list.count, 1);
        const std::string expected =
            otherKeyAfter ? "line to close :  N 10 00 00 E 5.000" : std::string(35, ' ');
        EXPECT_EQ(r.text(1, 1, 35), expected);
    }
}

}  // namespace
}  // namespace veldorin
