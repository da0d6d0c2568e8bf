#include "arcs/arc_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/number_text.h"
#include "support/disk_files.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

namespace veldorin {
namespace {

using test::End;
using test::ProgramRun;
using test::RunResult;
using Kind = HeadlessEvent::Kind;

using test::bells;
using test::blankScreen;
using test::row;
using test::trimRight;

std::vector<std::string> courseTexts(const Plat& plat) {
    std::vector<std::string> out;
    for (const CourseNode* n = plat.list.head; n; n = n->next)
        out.push_back(n->text);
    return out;
}

RunResult examine(ProgramRun& r, std::string_view keys) {
    return r.runPart(keys, [](Program& p) { examineArc(p); });
}

// A plat in feet and minutes with one course, and 4 points per arc.
void startPlat(ProgramRun& r, AngleMode mode = AngleMode::Minutes) {
    r.program.plat.angleMode = mode;
    r.program.printer.arcPointCount = 4;
    appendCourse(r.program.plat, "N4530E123.45");
}

// Chord 100 and radius 100: central angle 60 degrees, segment 905.86 square feet.
constexpr const char* kChordAndRadius = "1100<Enter>100<Enter>";

TEST(ArcMenu, Layout) {
    ProgramRun r;
    r.program.con.monitorType = "C";
    examine(r, "");
    const char* expected[] = {"",
                              "",
                              "       LINEAR DISTANCES ARE BEING ACCEPTED AS FEET",
                              "",
                              "     Exit and Press Control F1 to Change Linear Units",
                              "",
                              "",
                              "",
                              "",
                              "    PROCEDURE FOR CHECKING ACREAGE OF ARCS IN SURVEYOR PLATS",
                              "",
                              "",
                              "       1.  Chord and radius known",
                              "",
                              "       2.  Arc and radius known",
                              "",
                              "       3.  Arc and chord known (slow)",
                              "",
                              "       4.  Exit",
                              "",
                              "   ===>",
                              "",
                              "",
                              "",
                              ""};
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(row(r, n), expected[n - 1]) << "row " << n;
    EXPECT_EQ(r.text(1, 5, 55), "     Exit and Press Control F1 to Change Linear Units  ");
    EXPECT_EQ(r.io.screen().column(), 8);
    EXPECT_EQ(r.io.screen().row(), 21);
    // Light cyan on black, the whole screen.
    EXPECT_EQ(r.cell(10, 13).fg, 11);
    EXPECT_EQ(r.cell(80, 25).bg, 0);
}

TEST(ArcMenu, ChainsAndTheExamineBanner) {
    ProgramRun r;
    r.program.plat.distanceUnit = DistanceUnit::Chains;
    r.program.editing.examineOnly = true;
    examine(r, "");
    EXPECT_EQ(row(r, 1), " EXAMINING ARC ONLY - WILL NOT BE INSERTED IN PLAT");
    EXPECT_EQ(row(r, 3), "       LINEAR DISTANCES ARE BEING ACCEPTED AS CHAINS");
}

TEST(ArcMenu, ExitLeavesEverythingAndTheMenu) {
    ProgramRun r;
    startPlat(r);
    r.program.plat.arcAreaTotal = 12.5;
    ASSERT_EQ(examine(r, "x0954").end, End::Exit);
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_EQ(courseTexts(r.program.plat), std::vector<std::string>{"N4530E123.45"});
    EXPECT_EQ(r.program.plat.arcAreaTotal, 12.5);
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 19), "       4.  Exit");
    EXPECT_EQ(row(r, 21), "   ===>");
}

TEST(ArcEntry, AcceptedArcDeflectingRight) {
    ProgramRun r;
    startPlat(r);
    r.program.plat.arcAreaTotal = 1000;
    const std::string keys = std::string(kChordAndRadius) + "x" + "N45<Enter>00<Enter>ERY";
    ASSERT_EQ(examine(r, keys).end, End::Exit);
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_FALSE(r.program.editing.arcAborted);
    const std::vector<std::string> expected = {"N4530E123.45",  "N6730E26.105A", "N5230E26.105A",
                                               "N3730E26.105A", "N2230E26.105A", "N4500E100.000C"};
    EXPECT_EQ(courseTexts(r.program.plat), expected);
    const CourseList& list = r.program.plat.list;
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.lastCourse, list.tail);
    EXPECT_EQ(list.current, list.tail);
    EXPECT_EQ(list.tail->text, "N4500E100.000C");
    EXPECT_EQ(formatFixed(r.program.plat.arcAreaTotal, 0, 2), formatFixed(1000 - 905.86, 0, 2));
    EXPECT_EQ(formatFixed(r.program.arcs.solution.segmentArea, 0, 2), "-905.86");
    EXPECT_TRUE(blankScreen(r));
}

TEST(ArcEntry, AcceptedArcDeflectingLeft) {
    ProgramRun r;
    startPlat(r);
    examine(r, std::string(kChordAndRadius) + "x" + "N45<Enter>00<Enter>ELY");
    const std::vector<std::string> expected = {"N4530E123.45",  "N2230E26.105A", "N3730E26.105A",
                                               "N5230E26.105A", "N6730E26.105A", "N4500E100.000C"};
    EXPECT_EQ(courseTexts(r.program.plat), expected);
    EXPECT_EQ(formatFixed(r.program.plat.arcAreaTotal, 0, 2), "905.86");
}

TEST(ArcEntry, SecondsModeCrossingIntoTheSouthEast) {
    ProgramRun r;
    startPlat(r, AngleMode::Seconds);
    examine(r, std::string(kChordAndRadius) + "x" + "S10<Enter>30<Enter>15<Enter>WRY");
    const std::vector<std::string> expected = {"N4530E123.45",    "S330015W26.105A",
                                               "S180015W26.105A", "S030015W26.105A",
                                               "S115945E26.105A", "S103015W100.000C"};
    EXPECT_EQ(courseTexts(r.program.plat), expected);
}

TEST(ArcEntry, OnlyTheConfirmedDeflectionSignsTheArea) {
    ProgramRun r;
    startPlat(r);
    examine(r, std::string(kChordAndRadius) + "x" + "N45<Enter>00<Enter>ERN" +
                   "N45<Enter>00<Enter>ELY");
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_EQ(r.program.plat.list.count, 6);
    EXPECT_EQ(r.program.plat.list.tail->text, "N4500E100.000C");
    EXPECT_EQ(r.program.plat.list.head->next->text, "N2230E26.105A");
    EXPECT_EQ(formatFixed(r.program.plat.arcAreaTotal, 0, 2), "905.86");
}

TEST(ArcEntry, IntoAnEmptyPlat) {
    ProgramRun r;
    r.program.printer.arcPointCount = 4;
    // A plat emptied by deletion may still have a head; a count of 0 means empty.
    appendCourse(r.program.plat, "N4530E123.45");
    deleteCourse(r.program.plat.list, 1);
    examine(r, std::string(kChordAndRadius) + "x" + "N45<Enter>00<Enter>ELY");
    const CourseList& list = r.program.plat.list;
    EXPECT_EQ(list.count, 5);
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->text, "N2230E26.105A");
    EXPECT_EQ(list.firstCourse, list.head);
    EXPECT_EQ(courseTexts(r.program.plat).size(), 5u);
}

TEST(ArcEntry, ArcPointCountBelowOneGivesEight) {
    for (std::int16_t count : {0, -1}) {
        ProgramRun r;
        r.program.printer.arcPointCount = count;
        examine(r, std::string(kChordAndRadius) + "x" + "N45<Enter>00<Enter>ELY");
        EXPECT_EQ(r.program.plat.list.count, 9) << count;
        EXPECT_EQ(r.program.plat.list.head->text, "N1845E13.081A") << count;
    }
}

TEST(ArcEntry, LengthsInChains) {
    ProgramRun r;
    r.program.printer.arcPointCount = 4;
    r.program.plat.distanceUnit = DistanceUnit::Chains;
    examine(r, "11.5<Enter>1<Enter>xN00<Enter>00<Enter>ELY");
    EXPECT_EQ(r.program.plat.list.tail->text, "N0000E1.500C");
    EXPECT_EQ(formatFixed(r.program.plat.arcAreaTotal, 0, 2), "1533.24");
}

TEST(ArcEntry, AbortAtTheAcceptQuestion) {
    for (const char* key : {"A", "a"}) {
        ProgramRun r;
        startPlat(r);
        r.program.plat.arcAreaTotal = 7;
        examine(r, std::string(kChordAndRadius) + key);
        EXPECT_EQ(r.io.keysLeft(), 0u) << key;
        EXPECT_TRUE(r.program.editing.arcAborted) << key;
        EXPECT_EQ(courseTexts(r.program.plat), std::vector<std::string>{"N4530E123.45"}) << key;
        EXPECT_EQ(r.program.plat.arcAreaTotal, 7) << key;
        EXPECT_TRUE(r.io.pauses().empty()) << key;
        EXPECT_TRUE(blankScreen(r)) << key;
    }
}

// Del is 0 and 83, the code of "S": it accepts the arc as any key does, and is no answer to the
// chord's North or South that follows.
TEST(ArcEntry, AnExtendedKeyAcceptsWholeAtTheAcceptQuestion) {
    ProgramRun r;
    startPlat(r);
    examine(r, std::string(kChordAndRadius) + "<Del>" + "N45<Enter>00<Enter>ERY");
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(r.program.plat.list.tail->text, "N4500E100.000C");
}

TEST(ArcEntry, AcceptQuestionBelowTheSolution) {
    ProgramRun r;
    startPlat(r);
    examine(r, kChordAndRadius);
    EXPECT_EQ(row(r, 7),
              "        Area :        0.021 acres                      905.86 square feet.");
    EXPECT_EQ(row(r, 12), "  Press \"A\" to Abort Arc -  Any Other Key to Accept");
}

TEST(ArcEntry, RefusedEntryLeavesThePlat) {
    for (const char* keys : {"1100<Enter>0<Enter>", "1100<Enter>50<Enter>x",
                             "3100<Enter>100<Enter>", "2<Enter>", "260<Enter>400<Enter>"}) {
        ProgramRun r;
        startPlat(r);
        r.program.plat.arcAreaTotal = 3;
        ASSERT_EQ(examine(r, keys).end, End::Exit) << keys;
        EXPECT_TRUE(r.program.editing.arcAborted) << keys;
        EXPECT_EQ(courseTexts(r.program.plat), std::vector<std::string>{"N4530E123.45"}) << keys;
        EXPECT_EQ(r.program.plat.list.count, 1) << keys;
        EXPECT_EQ(r.program.plat.arcAreaTotal, 3) << keys;
    }
}

TEST(ArcEntry, ExamineOnlyPausesAndChangesNothing) {
    ProgramRun r;
    startPlat(r);
    r.program.plat.arcAreaTotal = 3;
    r.program.editing.examineOnly = true;
    ASSERT_EQ(examine(r, "190<Enter>60<Enter>z").end, End::Exit);
    EXPECT_EQ(r.io.keysLeft(), 1u);  // the key that ended the pause is still waiting
    EXPECT_FALSE(r.program.editing.examineOnly);
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 7),
              "        Area :        0.029 acres                     1267.14 square feet.");
    EXPECT_EQ(row(r, 14), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(courseTexts(r.program.plat), std::vector<std::string>{"N4530E123.45"});
    EXPECT_EQ(r.program.plat.arcAreaTotal, 3);
}

// The settings file as the program creates it, so that start-up goes straight to the menu.
void writeDefaultSettings(const ProgramRun& r) {
    std::string lines;
    for (const char* line : {"15", "0",  "0", "0", "18",   "0",  "0",   "0", "27", "65",  "1",  "0",
                             "27", "50", "0", "0", "27",   "65", "12",  "0", "27", "71",  "0",  "0",
                             "27", "72", "0", "0", "17.1", "N",  "248", "8", "C",  "1.0", "1.0"})
        lines += std::string(line) + "\r\n";
    test::writeBytes(r.io.directory() / "PRINTER.DTA", lines);
}

TEST(ArcEntry, ExamineArcFromTheMainMenu) {
    ProgramRun r;
    writeDefaultSettings(r);
    r.run("3190<Enter>60<Enter>");
    EXPECT_TRUE(r.program.editing.examineOnly);  // still in the command, at its pause
    EXPECT_EQ(row(r, 7),
              "        Area :        0.029 acres                     1267.14 square feet.");
    EXPECT_EQ(row(r, 14), "PRESS ANY KEY TO CONTINUE");

    // The menu as the command first showed it.
    ProgramRun m;
    writeDefaultSettings(m);
    m.run("3");
    EXPECT_EQ(row(m, 1), " EXAMINING ARC ONLY - WILL NOT BE INSERTED IN PLAT");
    EXPECT_EQ(row(m, 3), "       LINEAR DISTANCES ARE BEING ACCEPTED AS FEET");
}

// Control-F2 on the entry screen, which comes back with the plat as the arc command left it.
TEST(ArcEntry, FromTheEntryScreen) {
    struct Case {
        const char* arcKeys;
        int count;
    };
    const Case cases[] = {{"1100<Enter>0<Enter>", 1},  // radius refused
                          {"1100<Enter>100<Enter>A", 1},
                          {"1100<Enter>100<Enter>xN45<Enter>00<Enter>ERY", 10}};
    for (const Case& c : cases) {
        ProgramRun r;
        writeDefaultSettings(r);
        r.run(std::string("1AN4530E123.45<Enter><C-F2>") + c.arcKeys);
        EXPECT_EQ(r.program.plat.list.count, c.count) << c.arcKeys;
        EXPECT_EQ(r.text(43, 1, 30), "   1.  N 45 30 E 123.45       ") << c.arcKeys;
        EXPECT_EQ(trimRight(r.text(43, c.count, 30)),
                  c.count == 1 ? "   1.  N 45 30 E 123.45" : "  10.  N 45 00 E 100.000C")
            << c.arcKeys;
        EXPECT_EQ(trimRight(r.text(43, c.count + 1, 30)), "") << c.arcKeys;
        EXPECT_EQ(r.text(1, 2, 24), "      Return: Enter Data") << c.arcKeys;
    }
}

TEST(ChordCourseDialogue, MinutesLayout) {
    ProgramRun r;
    startPlat(r);
    examine(r, std::string(kChordAndRadius) + "x" + "N45<Enter>7<Enter>EL");
    const char* expected[] = {"  Enter the course of the chord.",
                              "",
                              "North (N) or South (S)  : N",
                              "",
                              "        Degrees (0-90)  : 45",
                              "",
                              "45",
                              "        Minutes (0-59)  : 7",
                              "",
                              "07",
                              " East (E) or  West (W)  : E",
                              "",
                              " With reference to the chord does the arc",
                              " deflect to the Left (L) or Right (R) ? : L",
                              "",
                              " Confirm that above data is correct (Y/N) :"};
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(row(r, n), expected[n - 1]) << "row " << n;
    EXPECT_EQ(r.text(1, 1, 33), "  Enter the course of the chord. ");
    EXPECT_EQ(r.io.screen().column(), 45);
    EXPECT_EQ(r.io.screen().row(), 16);
}

TEST(ChordCourseDialogue, SecondsLayout) {
    ProgramRun r;
    startPlat(r, AngleMode::Seconds);
    examine(r, std::string(kChordAndRadius) + "x" + "S10<Enter>30<Enter>15<Enter>WR");
    EXPECT_EQ(row(r, 11), "        Seconds  (0-59) : 15");
    EXPECT_EQ(row(r, 13), "15");
    EXPECT_EQ(row(r, 14), " East (E) or  West (W)  : W");
    EXPECT_EQ(row(r, 16), " With reference to the chord does the arc");
    EXPECT_EQ(row(r, 17), " deflect to the Left (L) or Right (R) ? : R");
    EXPECT_EQ(row(r, 19), " Confirm that above data is correct (Y/N) :");
}

TEST(ChordCourseDialogue, OtherKeysRingTheBell) {
    ProgramRun r;
    startPlat(r);
    examine(r, std::string(kChordAndRadius) + "x" + "q1<Enter>n45<Enter>00<Enter>" + "<F1>e" +
                   "xl" + "zy");
    EXPECT_EQ(r.io.keysLeft(), 0u);
    // q, 1, Enter; F1, one key for all its two codes; x; z.
    EXPECT_EQ(bells(r), 6);
    EXPECT_EQ(r.program.plat.list.tail->text, "N4500E100.000C");
    EXPECT_EQ(r.program.plat.list.head->next->text, "N2230E26.105A");
}

TEST(ChordCourseDialogue, TwoDigitFields) {
    struct Case {
        const char* typed;
        const char* field;
    };
    const Case cases[] = {{"5", "05"}, {"123", "12"}, {"", "00"}, {"45", "45"}, {"..", ".."}};
    for (const Case& c : cases) {
        ProgramRun r;
        std::string field;
        r.io.screen().gotoXY(10, 4);
        r.runPart(std::string(c.typed) + "<Enter>",
                  [&](Program& p) { field = readTwoDigitField(p.con); });
        EXPECT_EQ(field, c.field) << c.typed;
        EXPECT_EQ(r.text(1, 6, 3), std::string(c.field) + " ") << c.typed;
        EXPECT_EQ(r.io.screen().row(), 7) << c.typed;
        EXPECT_EQ(r.io.screen().column(), 1) << c.typed;
    }
}

// A course text holds 18 characters; an arc whose texts would be longer is refused whole.
TEST(ArcEntry, ArcTooLongForACourseIsRefused) {
    struct Case {
        AngleMode mode;
        const char* keys;
    };
    const Case cases[] = {{AngleMode::Seconds, "1100000<Enter>60000<Enter>x"},
                          {AngleMode::Minutes, "110000000<Enter>6000000<Enter>x"}};
    for (const Case& c : cases) {
        ProgramRun r;
        startPlat(r, c.mode);
        r.program.plat.arcAreaTotal = 3;
        ASSERT_EQ(examine(r, std::string(c.keys) + "N45<Enter>").end, End::Exit) << c.keys;
        EXPECT_EQ(r.io.keysLeft(), 4u) << c.keys;  // the chord course was not asked
        EXPECT_TRUE(r.program.editing.arcAborted) << c.keys;
        EXPECT_EQ(courseTexts(r.program.plat), std::vector<std::string>{"N4530E123.45"});
        EXPECT_EQ(r.program.plat.arcAreaTotal, 3);
        EXPECT_EQ(r.io.pauses(), std::vector<int>{1000});
        EXPECT_EQ(bells(r), 1);
        const TextScreen& shown = r.io.events().back().screen;
        EXPECT_EQ(trimRight(shown.rowText(13)),
                  "  The arc is too long to be entered as courses of the plat.");
        EXPECT_EQ(trimRight(shown.rowText(14)), "  The arc has been aborted.");
        EXPECT_TRUE(blankScreen(r));
    }
}

// Four tracing courses and the chord: five courses, or the arc is refused whole.
TEST(ArcEntry, AnArcNeedsRoomForAllItsCourses) {
    for (const int before : {32762, 32763}) {
        ProgramRun r;
        startPlat(r);
        for (int i = 1; i < before; ++i)
            appendCourse(r.program.plat, "N4530E123.45");
        r.program.plat.arcAreaTotal = 3;
        examine(r, std::string(kChordAndRadius) + "xN45<Enter>00<Enter>ERY");
        const bool fits = before == 32762;
        EXPECT_EQ(r.program.editing.arcAborted, !fits) << before;
        EXPECT_EQ(r.program.plat.list.count, fits ? 32767 : before) << before;
        EXPECT_EQ(r.program.plat.arcAreaTotal != 3, fits) << before;
        if (fits) continue;
        const TextScreen& shown = r.io.events().back().screen;
        EXPECT_EQ(trimRight(shown.rowText(13)),
                  "  The plat has no room for the arc's courses (32,767 at most).");
        EXPECT_EQ(trimRight(shown.rowText(14)), "  The arc has been aborted.");
    }
}

TEST(ArcEntry, LongestArcThatFits) {
    ProgramRun r;
    startPlat(r, AngleMode::Seconds);
    examine(r, "199999.999<Enter>60000<Enter>xN45<Enter>00<Enter>00<Enter>ELY");
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(r.program.plat.list.tail->text, "N450000E99999.999C");
    EXPECT_EQ(r.program.plat.list.count, 6);
}

}  // namespace
}  // namespace veldorin
