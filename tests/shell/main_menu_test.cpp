/*
 * Plays scripted keys into the program on a headless console and checks the screen, the recorded
 * pauses and the plat state left behind. A run ends when the program exits or when it wants a key
 * and the script has none left, so the length of a script decides which screen is examined. Most
 * tests go in through the startup title and the main menu; one calls the menu's own functions in
 * turn to look at the units question alone.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::End;
using test::ProgramRun;

TEST(Startup, TitleShowsFor600msThenTheMenu) {
    ProgramRun r;
    r.run("");
    // Each event keeps the screen as it stood at that moment, so the title can be checked although
    // the menu has since replaced it.
    const auto& events = r.io.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, HeadlessEvent::Kind::Pause);
    EXPECT_EQ(events[0].value, 600);
    // Arguments are the row, then first and last column: 25 to 32 are the eight letters of the
    // title.
    EXPECT_EQ(events[0].screen.rowText(9, 25, 32), "VELDORIN");
    EXPECT_EQ(events[0].screen.rowText(9, 1, 24), std::string(24, ' '));
}

TEST(MainMenu, ExitChoices) {
    // 6 ends the program like 5, although the menu box lists only 1 to 5.
    for (const char* choice : {"5", "6"}) {
        ProgramRun r;
        const auto result = r.run(choice);
        EXPECT_EQ(result.end, End::Exit) << choice;
        EXPECT_EQ(result.code, 0) << choice;
        EXPECT_EQ(r.io.keysLeft(), 0u);
    }
}

TEST(MainMenu, OtherKeysAreIgnoredSilently) {
    ProgramRun r;
    // Seven keys outside 1 to 6 come before the 5 that exits. The title's 600 ms must stay the
    // only pause, so a refused key may not cause a delay.
    const auto result = r.run("0789xA 5");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(r.io.pauses(), std::vector<int>{600});
}

// The whole menu screen, written out from its layout: texts, box characters and colours.
TEST(MainMenu, Layout) {
    ProgramRun r;
    // With no keys the run stops at the menu's first read, which leaves the finished menu on the
    // screen.
    r.run("");
    const std::string blank(80, ' ');
    const std::string box[] = {
        "╔══════════════════════╗", "║██████████████████████║", "║█                    █║",
        "║█ (1) BEGIN NEW PLAT █║", "║█ (2) MANAGE FILES   █║", "║█ (3) EXAMINE ARC    █║",
        "║█ (4) SETUP          █║", "║█ (5) EXIT           █║", "║█                    █║",
        "║█   <==SELECT        █║", "║█                    █║", "║██████████████████████║",
        "╚══════════════════════╝"};
    EXPECT_EQ(r.row(1), blank);
    EXPECT_EQ(r.text(33, 2, 14), std::string(14, ' '));
    EXPECT_EQ(r.text(33, 3, 14), "   VELDORIN   ");
    EXPECT_EQ(r.text(1, 6, 80),
              std::string(29, ' ') + "A Program  to Examine" + std::string(30, ' '));
    EXPECT_EQ(r.text(21, 7, 40), "COURSE  AND  DISTANCE LEGAL DESCRIPTIONS");
    EXPECT_EQ(r.text(34, 8, 14), "OF REAL ESTATE");
    // The box fills rows 10 to 22 and columns 28 to 51; the 27 columns to its left must stay
    // blank.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(r.text(28, 10 + i, 24), box[i]) << "row " << 10 + i;
        EXPECT_EQ(r.text(1, 10 + i, 27), std::string(27, ' '));
    }
    EXPECT_EQ(r.text(33, 24, 13), " Version 4.0 ");
    EXPECT_EQ(r.row(25), blank);
    // Colours, as the default settings (a colour display) show them.
    ASSERT_EQ(r.program.con.monitorType, "C");
    // Column 36 is the V of the title: the text starts at column 33 with three blanks.
    EXPECT_EQ(r.cell(36, 3).fg, 12);
    EXPECT_EQ(r.cell(33, 2).bg, 0);
    EXPECT_EQ(r.cell(30, 6).fg, 14);
    EXPECT_EQ(r.cell(28, 10).fg, 2);
    EXPECT_EQ(r.cell(28, 10).bg, 4);
    EXPECT_EQ(r.cell(40, 13).bg, 4);
    // The cursor waits in the blank just left of the arrow, whose "<" is in column 33.
    EXPECT_EQ(r.io.screen().column(), 32);
    EXPECT_EQ(r.io.screen().row(), 19);
}

TEST(MainMenu, UnitsQuestion) {
    ProgramRun r;
    r.run("1");
    EXPECT_EQ(r.row(5).substr(0, 47), "      (A)  Angles to Minutes, Distance in Feet.");
    EXPECT_EQ(r.row(7).substr(0, 49), "      (B)  Angles to Minutes, Distance in Chains.");
    EXPECT_EQ(r.row(9).substr(0, 47), "      (C)  Angles to Seconds, Distance in Feet.");
    EXPECT_EQ(r.row(11).substr(0, 49), "      (D)  Angles to Seconds, Distance in Chains.");
    EXPECT_EQ(r.row(13).substr(0, 21), "             Select: ");
    EXPECT_EQ(r.cell(7, 5).fg, 14);
    // Rows 10, 12 and 14 held parts of the menu box, so blanks there show that the menu was
    // cleared first.
    for (int row : {1, 2, 3, 4, 6, 8, 10, 12, 14})
        EXPECT_EQ(r.row(row), std::string(80, ' '));
    // The prompt is 21 characters long, so the answer is typed in column 22.
    EXPECT_EQ(r.io.screen().column(), 22);
    EXPECT_EQ(r.io.screen().row(), 13);
}

TEST(MainMenu, UnitsChoiceSetsAngleModeAndDistanceUnit) {
    struct Case {
        const char* key;
        AngleMode angle;
        DistanceUnit unit;
    };
    for (auto [key, angle, unit] : {Case{"a", AngleMode::Minutes, DistanceUnit::Feet},
                                    Case{"b", AngleMode::Minutes, DistanceUnit::Chains},
                                    Case{"C", AngleMode::Seconds, DistanceUnit::Feet},
                                    Case{"d", AngleMode::Seconds, DistanceUnit::Chains}}) {
        ProgramRun r;
        // The 1 is taken by the menu read below, and the e, one letter past the last choice, must
        // be passed over before the real answer.
        r.io.type(std::string("1e") + key);
        r.runPart("", [](Program& p) {
            drawMainMenu(p);
            readKeyInRange(p.con, '1', '6');
            clearScreen(p.con);
            askUnits(p);
        });
        EXPECT_EQ(r.program.plat.angleMode, angle) << key;
        EXPECT_EQ(r.program.plat.distanceUnit, unit) << key;
    }
}

// F7 to F10 have the scan codes of "A" to "D": each is one key, and no answer.
TEST(MainMenu, FunctionKeysDoNotAnswerTheUnitsQuestion) {
    ProgramRun r;
    // If F7 counted as an A, the question would end with minutes and feet, not the seconds and
    // chains that d gives.
    r.run("1<F7><F8><F9><F10>d");
    EXPECT_EQ(r.program.plat.angleMode, AngleMode::Seconds);
    EXPECT_EQ(r.program.plat.distanceUnit, DistanceUnit::Chains);
}

TEST(MainMenu, ReturningDiscardsThePlatArcAreaAndChains) {
    ProgramRun r;
    // The four fields set here differ from the values expected at the end, so one left alone would
    // fail the test.
    r.program.plat.distanceUnit = DistanceUnit::Chains;
    r.program.plat.arcAreaTotal = 12.5;
    r.program.editing.correcting = true;
    r.program.editing.lineNumber = 4;
    r.run("4");  // an action, then back to the menu
    EXPECT_EQ(r.program.plat.distanceUnit, DistanceUnit::Feet);
    EXPECT_EQ(r.program.plat.arcAreaTotal, 0);
    EXPECT_FALSE(r.program.editing.correcting);
    EXPECT_EQ(r.program.editing.lineNumber, 0);
    EXPECT_TRUE(r.program.plat.arena.nodes.empty());
}

// The chains setting belongs to the plat: neither the next new plat nor a plat recalled through
// the file-management menu inherits it, whatever units that plat was entered in.
TEST(MainMenu, ChainsDoNotOutliveThePlat) {
    ProgramRun next;
    EXPECT_EQ(next.run("1B<S-F10>1").end, End::ScriptExhausted);
    // The prompt shows that the second plat is still waiting for its units, so the feet below come
    // from the reset and not from an answer.
    EXPECT_EQ(next.row(13).substr(0, 21), "             Select: ");
    EXPECT_EQ(next.program.plat.distanceUnit, DistanceUnit::Feet);

    ProgramRun recalled;
    test::writeBytes(recalled.io.directory() / "LOT1.PLT", "N4530E12.5\r\n");
    // D sets seconds and chains on the first plat, so both expectations on the recalled one differ
    // from what was left behind.
    EXPECT_EQ(recalled.run("1D<S-F10>21LOT1<Enter>").end, End::ScriptExhausted);
    // One course in the list proves that the file was really read, and that the units checked next
    // belong to the recalled plat.
    EXPECT_EQ(recalled.program.plat.list.count, 1);
    EXPECT_EQ(recalled.program.plat.angleMode, AngleMode::Minutes);
    EXPECT_EQ(recalled.program.plat.distanceUnit, DistanceUnit::Feet);
}

}  // namespace
}  // namespace veldorin
