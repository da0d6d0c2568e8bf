#include "arcs/arc_solution_screens.h"

#include <gtest/gtest.h>

#include "core/arc_solutions.h"
#include "core/number_text.h"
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

// The screen as it stood at the (only) pause.
const TextScreen& screenAtPause(const ProgramRun& r) {
    for (const auto& e : r.io.events())
        if (e.kind == Kind::Pause) return e.screen;
    ADD_FAILURE() << "no pause";
    return r.io.screen();
}

RunResult chordAndRadius(ProgramRun& r, std::string_view keys) {
    return r.runPart(keys, [](Program& p) { solveFromChordAndRadius(p); });
}
RunResult arcLength(ProgramRun& r, char choice, std::string_view keys) {
    return r.runPart(keys, [choice](Program& p) { solveFromArcLength(p, choice); });
}

TEST(ChordAndRadiusScreen, AreaOnRowSevenFromColumnNine) {
    ProgramRun r;
    ASSERT_EQ(chordAndRadius(r, "90<Enter>60<Enter>").end, End::Exit);
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 3), "     Length of Chord===>90");
    EXPECT_EQ(row(r, 5), "     Length of Radius==>60");
    EXPECT_EQ(r.row(7), "        Area :        0.029 acres" + std::string(21, ' ') +
                            "1267.14 square feet." + std::string(6, ' '));
    EXPECT_EQ(r.text(9, 7, 4), "Area");
    // No central angle and no arc length are shown; the cursor waits two rows further on.
    for (int n : {1, 2, 4, 6, 8, 9, 10})
        EXPECT_EQ(row(r, n), "") << n;
    EXPECT_EQ(r.io.screen().column(), 1);
    EXPECT_EQ(r.io.screen().row(), 10);
    const ArcSolution& arc = r.program.arcs.solution;
    EXPECT_EQ(formatFixed(arc.centralAngle * kArcRadiansToDegrees, 0, 5), "97.18076");
    EXPECT_EQ(arc.chord, 90);
    EXPECT_EQ(arc.radius, 60);
    EXPECT_EQ(formatFixed(arc.segmentAcres, 0, 3), "0.029");
    EXPECT_TRUE(r.io.events().empty());
}

TEST(ChordAndRadiusScreen, InChainsTheAreaIsStillInSquareFeet) {
    ProgramRun r;
    r.program.plat.distanceUnit = DistanceUnit::Chains;
    chordAndRadius(r, "1.5<Enter>1<Enter>");
    EXPECT_EQ(row(r, 7),
              "        Area :        0.035 acres                     1533.24 square feet.");
}

TEST(ChordAndRadiusScreen, ChordAsLongAsTheDiameterIsRefused) {
    ProgramRun r;
    // The key that ends the pause is left for whoever reads next.
    ASSERT_EQ(chordAndRadius(r, "100<Enter>50<Enter>x").end, End::Exit);
    EXPECT_TRUE(r.program.editing.arcAborted);
    EXPECT_EQ(r.io.keysLeft(), 1u);
    EXPECT_EQ(row(r, 3), "     Length of Chord===>100");
    EXPECT_EQ(row(r, 5), "     Length of Radius==>50");
    EXPECT_EQ(row(r, 9), "   Inputs are incorrect.  The relationship between  the");
    EXPECT_EQ(row(r, 10), "   chord and radius cannot be as entered.  Please check");
    EXPECT_EQ(row(r, 11), "   plat information and try again.");
    EXPECT_EQ(row(r, 12), "");
    EXPECT_EQ(row(r, 13), "       The arc has been aborted.");
    EXPECT_EQ(row(r, 16), "PRESS ANY KEY TO CONTINUE");
    EXPECT_TRUE(r.io.pauses().empty());
}

TEST(ChordAndRadiusScreen, ChordJustShorterThanTheDiameter) {
    ProgramRun r;
    chordAndRadius(r, "100<Enter>50.0001<Enter>");
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 7),
              "        Area :        0.090 acres                     3917.01 square feet.");
    EXPECT_NEAR(r.program.arcs.solution.centralAngle * kArcRadiansToDegrees, 179.77, 0.005);
}

TEST(ArcAndRadiusScreen, CentralAngleShownTwiceChordAndArea) {
    ProgramRun r;
    ASSERT_EQ(arcLength(r, '2', "60<Enter>100<Enter>").end, End::Exit);
    EXPECT_FALSE(r.program.editing.arcAborted);
    const char* expected[] = {"",
                              "",
                              "",
                              "",
                              "   Length of Radius==>60",
                              "",
                              "   Length  of  Arc===>100",
                              "",
                              "",
                              "Central Angle :       95.493",
                              "",
                              "Chord : 88.821   Central Angle : 95.493",
                              "",
                              "        Area :        0.028 acres",
                              "",
                              "                    1208.27 square feet."};
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(row(r, n), expected[n - 1]) << "row " << n;
    EXPECT_EQ(r.io.screen().row(), 17);
    const ArcSolution& arc = r.program.arcs.solution;
    EXPECT_EQ(formatFixed(arc.chord, 0, 3), "88.821");
    EXPECT_EQ(arc.arcLength, 100);
    EXPECT_EQ(formatFixed(arc.segmentArea, 0, 2), "1208.27");
}

TEST(ArcAndRadiusScreen, ArcLongerThanTheCircleIsShownWhenOnlyExamined) {
    ProgramRun r;
    r.program.editing.examineOnly = true;
    arcLength(r, '2', "60<Enter>400<Enter>");
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_FALSE(r.program.arcs.solution.centralAngle < 2 * kArcPi);
    EXPECT_EQ(row(r, 10), "Central Angle :      381.972");
}

// To be entered into the plat, an arc past its whole circle is refused as a chord as long as its
// arc is: its chord would come out negative. A whole circle is still an arc.
TEST(ArcAndRadiusScreen, ArcLongerThanTheCircleIsRefusedForThePlat) {
    ProgramRun r;
    r.program.con.monitorType = "C";
    ASSERT_EQ(arcLength(r, '2', "60<Enter>400<Enter>").end, End::Exit);
    EXPECT_TRUE(r.program.editing.arcAborted);
    EXPECT_EQ(r.io.pauses(), std::vector<int>{1000});
    EXPECT_EQ(bells(r), 1);
    const TextScreen& shown = screenAtPause(r);
    EXPECT_EQ(row(shown, 7), "   Length  of  Arc===>400");
    EXPECT_EQ(row(shown, 9), "  The arc cannot be longer than its circle.");
    EXPECT_EQ(row(shown, 10), "  The arc has been aborted.");
    EXPECT_TRUE(blankScreen(r.io.screen()));
    EXPECT_EQ(r.io.screen().background(), 0);

    ProgramRun whole;
    arcLength(whole, '2', "60<Enter>376.99<Enter>");
    EXPECT_FALSE(whole.program.editing.arcAborted);
    EXPECT_GT(whole.program.arcs.solution.chord, 0);
}

// The whole arc-and-chord screen, rows 1 to 24.
TEST(ArcAndChordScreen, ArcFiveHundredChordFourHundred) {
    ProgramRun r;
    ASSERT_EQ(arcLength(r, '3', "500<Enter>400<Enter>").end, End::Exit);
    EXPECT_FALSE(r.program.editing.arcAborted);
    const std::string header = "     If Ratio Is:   Angle Is:     Degrees     '     \"";
    const std::string expected[] = {"",
                                    "  Arc :    500.000   Chord :    400.000  Ratio :    1.2500000",
                                    "",
                                    "            Ratio       Central Angle",
                                    "        1.2499333               129.6",
                                    "        1.2503847               129.7",
                                    "",
                                    header,
                                    "",
                                    "        1.2499784      129.61         129    36    36",
                                    "        1.2500235      129.62         129    37    12",
                                    "",
                                    header,
                                    "",
                                    "        1.2499964     129.614         129    36    50",
                                    "        1.2500010     129.615         129    36    54",
                                    "",
                                    "  Angle Selected :  129.615",
                                    "",
                                    "  Length of the radius :  221.023.",
                                    "",
                                    "Chord : 400.000   Central Angle : 129.615",
                                    "",
                                    "  Area :    0.837 acres or     36439.630 square feet.",
                                    ""};
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(row(r, n), expected[n - 1]) << "row " << n;
    EXPECT_EQ(r.io.screen().row(), 24);
    EXPECT_EQ(r.io.screen().column(), 54);
    const ArcSolution& arc = r.program.arcs.solution;
    EXPECT_EQ(arc.targetRatio, 1.25);
    EXPECT_EQ(formatFixed(arc.radius, 0, 3), "221.023");
    EXPECT_EQ(formatFixed(arc.centralAngle, 0, 8), formatFixed(129.615 * 0.01745329, 0, 8));
    EXPECT_EQ(formatFixed(arc.segmentArea, 0, 3), "36439.630");
    EXPECT_EQ(arc.segmentAcres, 0);  // this solution leaves the acres alone
}

TEST(ArcAndChordScreen, SelectedAngleRadiusAndArea) {
    struct Case {
        const char* keys;
        const char *angle, *radius, *area;
    };
    const Case cases[] = {
        {"100<Enter>90<Enter>", "  Angle Selected :   90.147", "  Length of the radius :   63.558.",
         "1158.093 square feet."},
        {"157.0796<Enter>100<Enter>", "  Angle Selected :  180.000",
         "  Length of the radius :   50.000.", "3926.990 square feet."},
    };
    for (const Case& c : cases) {
        ProgramRun r;
        arcLength(r, '3', c.keys);
        EXPECT_EQ(row(r, 18), c.angle);
        EXPECT_EQ(row(r, 20), c.radius);
        EXPECT_TRUE(row(r, 24).ends_with(c.area)) << row(r, 24);
    }
}

// A middle stage whose first step already reaches the ratio goes back two steps: it ends with its
// start angle as the lower row.
TEST(ArcAndChordScreen, StageWhoseFirstStepReachesTheRatio) {
    ProgramRun r;
    // 1.24995 lies between the ratios of 129.60 and 129.61 degrees.
    arcLength(r, '3', "124.995<Enter>100<Enter>");
    EXPECT_EQ(r.text(24, 10, 30), "129.60         129    36     0");
    EXPECT_EQ(r.text(24, 11, 30), "129.61         129    36    36");
}

TEST(ArcAndChordScreen, RatioReachedAtTheFirstTenthOfADegree) {
    ProgramRun r;
    arcLength(r, '3', "100.00002<Enter>100<Enter>");
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 5), "        1.0000000                 0.0");
    EXPECT_EQ(row(r, 6), "        1.0000003                 0.1");
}

// A ratio at or below that of the first hundredth of a degree: the later stages start from 0,
// and the angle 0, which would be no arc, is never selected.
TEST(ArcAndChordScreen, RatioReachedAtTheFirstHundredthOfADegree) {
    ProgramRun r;
    arcLength(r, '3', "100.000001<Enter>100<Enter>");
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 5), "        1.0000000                 0.0");
    EXPECT_EQ(row(r, 10), "        1.0000000        0.00           0     0     0");
    EXPECT_EQ(row(r, 11), "        1.0000001        0.01           0     0    36");
    EXPECT_EQ(row(r, 15), "        1.0000000       0.000           0     0     0");
    EXPECT_EQ(row(r, 16), "        1.0000001       0.001           0     0     4");
    EXPECT_EQ(row(r, 18), "  Angle Selected :    0.001");
    EXPECT_TRUE(row(r, 20).starts_with("  Length of the radius : 5729")) << row(r, 20);
    EXPECT_EQ(r.program.arcs.solution.centralAngle, 0.001 * kArcDegreesToRadians);
}

// The ratio at 360 degrees is about 6.9 million; an arc 7 million times its chord is no arc.
TEST(ArcAndChordScreen, RatioBeyondTheWholeCircleIsRefused) {
    ProgramRun r;
    ASSERT_EQ(arcLength(r, '3', "7000000<Enter>1<Enter>").end, End::Exit);
    EXPECT_TRUE(r.program.editing.arcAborted);
    EXPECT_EQ(r.io.pauses(), std::vector<int>{1000});
    EXPECT_EQ(bells(r), 1);
    const TextScreen& shown = screenAtPause(r);
    EXPECT_EQ(row(shown, 2), "  Arc : 7000000.000   Chord :      1.000  Ratio : 7000000.0000000");
    EXPECT_EQ(row(shown, 4), "  The arc and the chord cannot belong to one arc.");
    EXPECT_EQ(row(shown, 5), "  The arc has been aborted.");
    for (int n = 6; n <= 10; ++n)
        EXPECT_EQ(row(shown, n), "") << n;
    EXPECT_TRUE(blankScreen(r.io.screen()));
}

// A target between the ratios at 359.9 and 360 degrees is found like any other.
TEST(ArcAndChordScreen, ArcAlmostTheWholeCircle) {
    ProgramRun r;
    ASSERT_EQ(arcLength(r, '3', "3598<Enter>1<Enter>").end, End::Exit);
    EXPECT_FALSE(r.program.editing.arcAborted);
    EXPECT_EQ(row(r, 5), "     3597.1312714               359.9");
    EXPECT_EQ(row(r, 6), "  6926065.5678042               360.0");
    EXPECT_EQ(row(r, 18), "  Angle Selected :  359.900");
    EXPECT_EQ(row(r, 20), "  Length of the radius :  572.660.");
    const ArcSolution& arc = r.program.arcs.solution;
    EXPECT_EQ(formatFixed(arc.radius, 0, 3), "572.660");
    EXPECT_EQ(formatFixed(arc.centralAngle * kArcRadiansToDegrees, 0, 3), "359.900");
}

// While the search runs the screen shows the warning and a blinking notice; no key is read.
TEST(ArcAndChordScreen, NowCalculatingBlinksWhileTheSearchRuns) {
    struct ShowingPlatform : HeadlessPlatform {
        std::vector<TextScreen> shown;
        void present() override { shown.push_back(screen()); }
    } io;
    Program p{io};
    p.con.monitorType = "C";
    io.type("500<Enter>400<Enter>");
    solveFromArcLength(p, '3');
    ASSERT_EQ(io.shown.size(), 1u);
    const TextScreen& s = io.shown[0];
    EXPECT_EQ(row(s, 4), "  This procedure involves numerous calculations and will");
    EXPECT_EQ(row(s, 5), "  require time directly proportional to the size of the");
    EXPECT_EQ(row(s, 6), "  central angle.  Up to a minute may be required on some");
    EXPECT_EQ(row(s, 7), "  computers with some angles.");
    EXPECT_EQ(row(s, 10), "    Now Calculating");
    for (int c = 5; c <= 19; ++c) {
        EXPECT_TRUE(s.cell(c, 10).blink) << c;
        EXPECT_EQ(s.cell(c, 10).fg, 11) << c;
    }
    EXPECT_FALSE(s.cell(3, 4).blink);
    // The tables afterwards are light cyan, steady.
    EXPECT_EQ(io.screen().cell(13, 4).fg, 11);
    EXPECT_FALSE(io.screen().cell(13, 4).blink);
}

TEST(ArcAndChordScreen, ChordAsLongAsTheArcIsRefused) {
    for (const char* keys : {"100<Enter>100<Enter>", "100<Enter>120<Enter>"}) {
        ProgramRun r;
        r.program.con.monitorType = "C";
        arcLength(r, '3', keys);
        EXPECT_TRUE(r.program.editing.arcAborted);
        EXPECT_EQ(r.io.pauses(), std::vector<int>{1000});
        EXPECT_EQ(bells(r), 1);
        const TextScreen& shown = screenAtPause(r);
        EXPECT_EQ(row(shown, 9), "  The chord cannot be as long as or longer than the arc.");
        EXPECT_EQ(row(shown, 10), "  The arc has been aborted.");
        EXPECT_TRUE(blankScreen(r.io.screen()));
        EXPECT_EQ(r.io.screen().background(), 0);
    }
}

// Every length field refuses an entry that is empty, not a number, or not above zero; nothing
// more is asked.
TEST(ArcEntryCheck, RefusedEntries) {
    struct Field {
        char choice;         // '1' chord and radius, else solveFromArcLength
        const char* before;  // the fields answered before the refused one
        int row;             // where the refused field stands
    };
    const Field fields[] = {{'1', "", 3},          {'1', "90<Enter>", 5}, {'2', "", 5},
                            {'2', "60<Enter>", 7}, {'3', "", 5},          {'3', "500<Enter>", 7}};
    for (const Field& f : fields) {
        for (const char* entry : {"0", "", "0.0", "."}) {
            ProgramRun r;
            r.program.con.monitorType = "C";
            r.program.con.io.screen().setBackground(4);
            const std::string keys = std::string(f.before) + entry + "<Enter>" + "77<Enter>";
            if (f.choice == '1')
                chordAndRadius(r, keys);
            else
                arcLength(r, f.choice, keys);
            const std::string where =
                std::string(1, f.choice) + " '" + entry + "' row " + std::to_string(f.row);
            EXPECT_TRUE(r.program.editing.arcAborted) << where;
            EXPECT_EQ(r.io.keysLeft(), 3u) << where;  // the next field was never asked
            EXPECT_EQ(r.io.pauses(), std::vector<int>{1000}) << where;
            const TextScreen& shown = screenAtPause(r);
            EXPECT_EQ(row(shown, f.row + 1),
                      "Radius, chord and arc must have values greater than Zero(0).")
                << where;
            EXPECT_EQ(row(shown, f.row + 2), "Arc aborted.") << where;
            EXPECT_TRUE(blankScreen(r.io.screen())) << where;
            EXPECT_EQ(r.io.screen().cell(1, 1).bg, 0) << where;
        }
    }
}

TEST(ArcEntryCheck, ArcAndChordFirstZeroTheirLengths) {
    ProgramRun r;
    r.program.arcs.solution = {5, 6, 7, 8, 9, 10, 11};
    arcLength(r, '3', "0<Enter>");
    const ArcSolution& arc = r.program.arcs.solution;
    EXPECT_EQ(arc.radius, 0);
    EXPECT_EQ(arc.arcLength, 0);
    EXPECT_EQ(arc.chord, 0);
    EXPECT_EQ(arc.centralAngle, 8);
}

}  // namespace
}  // namespace veldorin
