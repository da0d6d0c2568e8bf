#include "plat/help_screens.h"

#include <gtest/gtest.h>

#include "entry_fixture.h"

namespace veldorin {
namespace {

TEST(HelpPages, EveryLineIsFortyCharacters) {
    for (AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds})
        for (int page = -1; page <= 6; ++page)
            for (int row = 7; row <= 13; ++row)
                EXPECT_EQ(helpLine(page, row, mode).size(), 40u) << page << " " << row;
}

TEST(HelpPages, OutsideTheTableThereIsNothing) {
    EXPECT_TRUE(helpLine(7, 7, AngleMode::Minutes).empty());
    EXPECT_TRUE(helpLine(-2, 7, AngleMode::Minutes).empty());
    EXPECT_TRUE(helpLine(1, 6, AngleMode::Minutes).empty());
    EXPECT_TRUE(helpLine(1, 14, AngleMode::Minutes).empty());
}

TEST(HelpPages, OnlyPageFiveDependsOnTheAngleMode) {
    for (int page = -1; page <= 6; ++page)
        for (int row = 7; row <= 13; ++row) {
            const bool differs =
                helpLine(page, row, AngleMode::Minutes) != helpLine(page, row, AngleMode::Seconds);
            EXPECT_EQ(differs, page == 5 && row >= 11) << page << " " << row;
        }
}

TEST(HelpBox, DrawsInGreenOnRedAndPutsTheCursorBack) {
    test::EntryRun r;
    r.runPart("", [&](Program& p) {
        r.prepare(p);
        gotoXY(p.con, 33, 21);
        showHelpBox(p, 6);
    });
    EXPECT_EQ(r.text(1, 7, 40), " Enter  survey  lines  in  a  clockwise ");
    EXPECT_EQ(r.text(1, 13, 40), " clockwise for the other.               ");
    EXPECT_EQ(r.cell(1, 7).fg, 2);
    EXPECT_EQ(r.cell(40, 13).bg, 4);
    EXPECT_EQ(r.column(), 33);
    EXPECT_EQ(r.cursorRow(), 21);
    EXPECT_EQ(r.io.screen().foreground(), 14);
    EXPECT_EQ(r.io.screen().background(), 4);
}

TEST(HelpBox, APageOutsideTheTableWritesNothing) {
    test::EntryRun r;
    r.runPart("", [&](Program& p) {
        r.prepare(p);
        showHelpBox(p, 7);
    });
    for (int row = 7; row <= 13; ++row)
        EXPECT_EQ(r.row(row), std::string(80, ' '));
}

}  // namespace
}  // namespace veldorin
