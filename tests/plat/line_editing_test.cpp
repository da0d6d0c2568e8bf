#include "plat/line_editing.h"

#include <gtest/gtest.h>

#include <fstream>

#include "entry_fixture.h"
#include "plat/entry_screen.h"

namespace veldorin {
namespace {

using test::End;
using test::EntryRun;

const std::vector<std::string> kFive = {"N1000E100", "N2000E200", "N3000E300", "N4000E400",
                                        "N5000E500"};

struct FiveCourses : EntryRun {
    FiveCourses() { courses = kFive; }
};

const std::string kSuffix = "(\"0\" for none): ";

TEST(LineEditing, Prompts) {
    struct Case {
        const char* keys;
        std::string prompt;
    };
    for (const auto& c : {Case{"<S-F9>", "LINE (#) TO CORRECT " + kSuffix},
                          Case{"<C-F9>", "INSERT BEFORE LINE # " + kSuffix},
                          Case{"<A-F9>", "DELETE LINE # " + kSuffix}}) {
        FiveCourses r;
        r.edit(c.keys);
        EXPECT_EQ(kSuffix.size(), 16u);
        EXPECT_EQ(r.text(1, 1, 44), c.prompt + std::string(44 - c.prompt.size(), ' ')) << c.keys;
        EXPECT_EQ(r.cell(1, 1).fg, 10);
        EXPECT_EQ(r.cell(1, 1).bg, 0);
        EXPECT_EQ(r.column(), static_cast<int>(c.prompt.size()) + 1) << c.keys;
        EXPECT_EQ(r.cursorRow(), 1);
    }
}

// A line number beyond the plat is refused with the count, two beeps and a pause, and asked
// again; 0 then cancels.
TEST(LineEditing, LineNumberBeyondThePlat) {
    FiveCourses r;
    r.edit("<S-F9>9<Enter>");
    EXPECT_EQ(r.sounds(), "T1800 P100 S T1800 P100 S P800");
    const auto& pause = r.io.events().back();
    // Written over the prompt, whose end still shows behind it.
    EXPECT_EQ(pause.screen.rowText(1, 1, 27), "Only 5 surveylines entered.");
    const std::string prompt = "LINE (#) TO CORRECT " + kSuffix;
    EXPECT_EQ(r.text(1, 1, 44), prompt + std::string(44 - prompt.size(), ' '));
    EXPECT_EQ(r.column(), 37);

    FiveCourses cancelled;
    cancelled.edit("<S-F9>9<Enter>0<Enter>N4530E1<Enter>");
    EXPECT_FALSE(cancelled.program.editing.correcting);
    EXPECT_EQ(cancelled.program.plat.list.count, 6);
    EXPECT_EQ(cancelled.texts()[1], "N2000E200");
    EXPECT_EQ(cancelled.texts()[5], "N4530E1");
}

TEST(LineEditing, EmptyPlatTakesOnlyZero) {
    EntryRun r;
    r.edit("<S-F9>1<Enter>");
    const auto& pause = r.io.events().back();
    EXPECT_EQ(pause.screen.rowText(1, 1, 27), "Only 0 surveylines entered.");
    EXPECT_TRUE(r.program.editing.correcting);  // still asking

    EntryRun empty;
    empty.edit("<S-F9><Enter>");
    EXPECT_FALSE(empty.program.editing.correcting);
    EXPECT_EQ(empty.sounds(), "");
}

TEST(LineEditing, CorrectionPrefillsTheCells) {
    FiveCourses r;
    r.edit("<S-F9>2<Enter>");
    EXPECT_TRUE(r.program.editing.correcting);
    EXPECT_FALSE(r.program.editing.inserting);
    EXPECT_EQ(r.program.editing.lineNumber, 2);
    EXPECT_EQ(r.text(1, 17, 48), "    Existing : N 20 00 E 200" + std::string(20, ' '));
    EXPECT_EQ(r.cell(5, 17).fg, 10);
    const EntryCells& c = r.program.entry.cells;
    EXPECT_EQ(c.directionCell, "N");
    EXPECT_EQ(c.degreesCell, "20");
    EXPECT_EQ(c.minutesCell, "00");
    EXPECT_EQ(c.eastWestCell, "E");
    EXPECT_EQ(c.distanceCell, "200       ");
    EXPECT_EQ(r.text(20, 18, 11), "N          ");
    EXPECT_EQ(r.text(20, 19, 11), "20         ");
    EXPECT_EQ(r.text(20, 21, 11), "E          ");
    EXPECT_EQ(r.text(20, 22, 11), "200        ");
    EXPECT_EQ(r.column(), 20);
    EXPECT_EQ(r.cursorRow(), 18);
}

TEST(LineEditing, CorrectionInSecondsMode) {
    EntryRun r;
    r.mode = AngleMode::Seconds;
    r.courses = {"N100000E100", "S053015W66.5A"};
    r.edit("<S-F9>2<Enter>");
    const EntryCells& c = r.program.entry.cells;
    EXPECT_EQ(c.secondsCell, "15");
    EXPECT_EQ(c.eastWestCell, "W");
    EXPECT_EQ(c.distanceCell, "66.5A     ");
    EXPECT_EQ(r.text(20, 21, 11), "15         ");
    EXPECT_EQ(r.text(20, 23, 11), "66.5A      ");
    EXPECT_EQ(r.text(1, 17, 35), "    Existing : S 05 30 15 W 66.5A  ");
}

// Only the distance is changed: the bearing stays, one beep, the list comes back with line 2
// highlighted, and the next course starts empty.
TEST(LineEditing, CorrectingTheDistance) {
    FiveCourses r;
    r.edit("<S-F9>2<Enter><End>350<Enter>");
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"N1000E100", "N2000E350", "N3000E300",
                                                   "N4000E400", "N5000E500"}));
    EXPECT_EQ(r.sounds(), "T1800 P100 S");
    EXPECT_FALSE(r.program.editing.correcting);
    EXPECT_EQ(r.text(1, 1, 42), std::string(42, ' '));  // the list follows from column 43
    EXPECT_EQ(r.text(1, 17, 48), std::string(48, ' '));
    EXPECT_EQ(r.text(43, 2, 26), "   2.  N 20 00 E 350      ");
    EXPECT_EQ(r.cell(43, 2).fg, 0);
    EXPECT_EQ(r.cell(43, 2).bg, 7);
    EXPECT_EQ(r.cell(43, 3).bg, 0);
    EXPECT_EQ(r.program.entry.cells.distanceCell, std::string(10, ' '));
    EXPECT_EQ(r.text(20, 22, 11), std::string(11, ' '));
}

TEST(LineEditing, RefusedCorrectionStaysPending) {
    FiveCourses r;
    r.edit("<S-F9>2<Enter><Down>95<End><Enter>");
    EXPECT_TRUE(r.program.editing.correcting);
    EXPECT_EQ(r.texts()[1], "N2000E200");
    EXPECT_EQ(r.cursorRow(), 19);
}

TEST(LineEditing, InsertingBeforeLineOne) {
    FiveCourses r;
    r.edit("<C-F9>1<Enter>");
    EXPECT_EQ(r.text(1, 17, 40), "Insert before : N 10 00 E 100" + std::string(11, ' '));
    EXPECT_EQ(r.program.entry.cells.directionCell, " ");  // an insertion starts empty
    EXPECT_EQ(r.text(20, 22, 11), std::string(11, ' '));

    FiveCourses done;
    done.edit("<C-F9>1<Enter>S4530W50<Enter>N4530E60<Enter>");
    EXPECT_EQ(done.texts(),
              (std::vector<std::string>{"S4530W50", "N1000E100", "N2000E200", "N3000E300",
                                        "N4000E400", "N5000E500", "N4530E60"}));
    EXPECT_FALSE(done.program.editing.inserting);
    // No beep for the insertion, one for the course appended after it.
    EXPECT_EQ(done.sounds(), "T1800 P100 S");
    EXPECT_EQ(done.text(43, 1, 26), "   1.  S 45 30 W 50       ");
    EXPECT_EQ(done.cell(43, 1).bg, 7);
    EXPECT_EQ(done.listedLine(2), 2);
    EXPECT_EQ(done.text(50, 6, 12), "N 50 00 E 50");
    EXPECT_EQ(done.text(43, 7, 26), "   7.  N 45 30 E 60       ");
}

// A plat of 32,767 courses takes no course more, typed or inserted, and says so; a correction
// replaces a course and still goes in.
TEST(LineEditing, AFullPlatRefusesACourseMoreAndKeepsItsCourses) {
    struct Case {
        const char* keys;
        const char* first;
        const char* last;
    };
    for (const auto& c : {Case{"S4530W50<Enter>", "N1000E100", "N5000E500"},
                          Case{"<C-F9>1<Enter>S4530W50<Enter>", "N1000E100", "N5000E500"},
                          Case{"<S-F9>1<Enter>S4530W999<Enter>", "S4530W999", "N5000E500"}}) {
        EntryRun r;
        r.courses.assign(32766, "N1000E100");
        r.courses.push_back("N5000E500");
        const auto result = r.edit(c.keys);
        EXPECT_EQ(result.end, End::ScriptExhausted) << c.keys;
        const CourseList& list = r.program.plat.list;
        EXPECT_EQ(list.count, 32767) << c.keys;
        EXPECT_EQ(list.head->text, c.first) << c.keys;
        EXPECT_EQ(list.tail->text, c.last) << c.keys;
    }
    EntryRun r;
    r.courses.assign(32767, "N1000E100");
    r.edit("S4530W50<Enter>");
    const auto refusal = std::find_if(r.io.events().begin(), r.io.events().end(),
                                      [](const HeadlessEvent& e) { return e.value == 800; });
    ASSERT_NE(refusal, r.io.events().end());
    EXPECT_EQ(refusal->screen.rowText(24, 1, 35), "A PLAT HOLDS AT MOST 32,767 COURSES");
    EXPECT_EQ(r.text(1, 24, 35), std::string(35, ' '));
    EXPECT_EQ(r.program.entry.cells.directionCell, "S");  // the cells keep what was typed
}

TEST(LineEditing, InsertingBeforeLineThree) {
    FiveCourses r;
    r.edit("<C-F9>3<Enter>S4530W50<Enter>N4530E60<Enter>");
    EXPECT_EQ(r.texts(),
              (std::vector<std::string>{"N1000E100", "N2000E200", "S4530W50", "N3000E300",
                                        "N4000E400", "N5000E500", "N4530E60"}));
    EXPECT_EQ(r.listedLine(7), 7);
}

TEST(LineEditing, InsertionCancelledByDeleteWithZero) {
    FiveCourses r;
    r.edit("<C-F9>3<Enter><A-F9>0<Enter>S4530W50<Enter>");
    EXPECT_EQ(r.program.plat.list.count, 6);
    EXPECT_EQ(r.texts()[2], "N3000E300");
    EXPECT_EQ(r.texts()[5], "S4530W50");
    EXPECT_FALSE(r.program.editing.correcting);
}

TEST(LineEditing, Deleting) {
    FiveCourses r;
    r.edit("<A-F9>2<Enter>");
    EXPECT_EQ(r.texts(),
              (std::vector<std::string>{"N1000E100", "N3000E300", "N4000E400", "N5000E500"}));
    // The screen is redrawn, renumbered.
    EXPECT_EQ(r.text(43, 2, 26), "   2.  N 30 00 E 300      ");
    EXPECT_EQ(r.listedLine(5), 0);
    EXPECT_EQ(r.text(1, 1, 40), std::string(40, ' '));
}

TEST(LineEditing, AnswersThatAreNotALineDeleteNothing) {
    for (const char* keys : {"<A-F9>00<Enter>", "<A-F9>1.5<Enter>", "<A-F9><Enter>"}) {
        FiveCourses r;
        r.edit(keys);
        EXPECT_EQ(r.texts(), kFive) << keys;
        EXPECT_EQ(r.sounds(), "") << keys;
    }
}

TEST(LineEditing, DeletingTheOnlyCourseShowsTheNameBoxAgain) {
    EntryRun r;
    r.courses = {"N4530E123.45"};
    r.edit("<A-F9>1<Enter>");
    EXPECT_EQ(r.program.plat.list.count, 0);
    EXPECT_EQ(r.program.plat.list.head, nullptr);
    EXPECT_EQ(r.text(48, 1, 20), "     VELDORIN       ");
    EXPECT_EQ(r.text(48, 2, 20), "   Version  2.0     ");
    EXPECT_EQ(r.text(43, 1, 5), "     ");
}

// Commands that draw the panel again refill it from the course being corrected and keep the
// correction pending; for an insertion they leave it empty.
TEST(LineEditing, PendingLineAcrossPanelAndScreenRedraws) {
    for (const char* keys : {"<S-F9>2<Enter>S<Down>7<PgUp>", "<S-F9>2<Enter>S<Down>7<C-F1>",
                             "<S-F9>2<Enter>S<Down>7<PgDn>", "<S-F9>2<Enter>S<Down>7<F9>"}) {
        FiveCourses r;
        r.edit(keys);
        EXPECT_TRUE(r.program.editing.correcting) << keys;
        EXPECT_EQ(r.program.entry.cells.directionCell, "N") << keys;
        EXPECT_EQ(r.program.entry.cells.degreesCell, "20") << keys;
        EXPECT_EQ(r.text(20, 18, 1), "N") << keys;
        EXPECT_EQ(r.text(20, 19, 2), "20") << keys;
    }
    {
        FiveCourses r;
        r.edit("<S-F9>2<Enter><C-F1><End>9<Enter>");
        EXPECT_EQ(r.texts()[1], "N2000E900");
        EXPECT_EQ(r.program.plat.list.count, 5);
    }
    {
        FiveCourses r;
        r.edit("<C-F9>2<Enter>S<PgUp>");
        EXPECT_TRUE(r.program.editing.inserting);
        EXPECT_EQ(r.program.entry.cells.directionCell, " ");
    }
    {
        // The whole screen drawn again: still pending, row 17 no longer says so.
        FiveCourses r;
        r.edit("<S-F9>2<Enter><F9><End>9<Enter>");
        EXPECT_EQ(r.texts()[1], "N2000E900");
    }
}

TEST(LineEditing, NewCorrectionReplacesThePendingOne) {
    FiveCourses r;
    r.edit("<C-F9>2<Enter><S-F9>4<Enter><End>9<Enter>");
    EXPECT_EQ(r.program.plat.list.count, 5);
    EXPECT_EQ(r.texts()[3], "N4000E900");
}

// Loading a plat forgets the pending line, whose number meant a line of the plat before.
TEST(LineEditing, LoadingCancelsAPendingCorrection) {
    {
        FiveCourses r;
        r.edit("<S-F9>2<Enter><F8><Enter>S4530W50<Enter>");
        EXPECT_FALSE(r.program.editing.correcting);
        EXPECT_EQ(r.program.plat.list.count, 6);
        EXPECT_EQ(r.texts()[1], "N2000E200");
        EXPECT_EQ(r.texts()[5], "S4530W50");
    }
    {
        FiveCourses r;
        std::ofstream(r.io.directory() / "LOT.PLT") << "N1500E10\r\nN2500E20\r\n";
        r.edit("<C-F9>2<Enter><F8>LOT<Enter>S4530W50<Enter>");
        EXPECT_FALSE(r.program.editing.correcting);
        EXPECT_FALSE(r.program.editing.inserting);
        EXPECT_EQ(r.texts(), (std::vector<std::string>{"N1500E10", "N2500E20", "S4530W50"}));
    }
}

}  // namespace
}  // namespace veldorin
