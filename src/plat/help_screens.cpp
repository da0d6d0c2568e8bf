#include "plat/help_screens.h"

#include <array>

#include "state/program.h"

namespace veldorin {

namespace {

using Page = std::array<std::string_view, 7>;

// Pages -1 to 6, rows 7 to 13.
constexpr std::array<Page, 8> kPages = {{
    {" F1: Calculate       F2: Print Results  ", " F3: Screen Plat     F4: Print Plat     ",
     " F5: List Files      F6: Save File      ", " F7: Line to Close   F8: Load File      ",
     " Cntrl F2: Enter Arc                    ", "   Shf F9: Correct Line Entered         ",
     " Cntrl F9: Insert    Alt F9: Delete     "},
    {" HELP SCREENS:                          ", " Alt F1: Clearing and Entering          ",
     " Alt F2: Cursor Movements               ", " Alt F3: Entering Degs, Mins, Secs      ",
     " Alt F4: Line Distances                 ", " Alt F5: Entering Due North, S, E, or W ",
     " Alt F6: Clockwise Direction of Lines   "},
    {" F9 clears entry screen only.  Shf F10  ", " erases memory and returns to Main Menu.",
     "                                        ", " <Enter> or <Return> functions as down  ",
     " except in distance cell.  When pressed ", " in distance cell, the line information ",
     " is entered into memory.                "},
    {" Left, Right, Up and Down arrow keys    ", " are active.  <Return> functions as     ",
     " down arrow key except in last cell.    ", " Home moves cursor to direction cell.   ",
     " PgUp Scrolls lines toward beginning.   ", " PgDn Scrolls lines toward end.         ",
     " End moves cursor to distance cell.     "},
    {" A blank space will  be interpreted as  ", " \"0\" if it is not preceeded by a digit  ",
     " greater than \"0\"; i. e., cell entries  ", " of [ 9], [9 ], or [09] would be read   ",
     " as \"9\".   The program will only accept ", " numbers or null spaces in these cells. ",
     " Trailing zeroes must be entered.       "},
    {"Distance can be in feet or chains. Units", "cannot be mixed in a single plat.  It is",
     "good practice to insure the correct set-", "ting before starting a plat.  It is ess-",
     "ential if ARCS are involved.  For plats ", "without arcs, it is necessary before    ",
     "acreage calculations are attempted.     "},
    // Page 5 as drawn for a plat to minutes; its rows 11 to 13 for seconds are below.
    {"DUE NORTH  DUE SOUTH  DUE EAST  DUE WEST", "     N          S       N or S   N or S ",
     "                          90       90   ", "                                        ",
     "  E or W     E or W        E        W   ", "   (Feet)    (Feet)     (Feet)    (Feet)",
     "                                        "},
    {" Enter  survey  lines  in  a  clockwise ", " direction.   On some plats certain     ",
     " bearings are given counter-clockwise,  ", " especially on sub-division plats where ",
     " the commons lines of adjacent parcels  ", " will be clockwise for one and counter- ",
     " clockwise for the other.               "},
}};

// Page 5 in seconds mode draws the panel one row deeper, as the seconds cell pushes it down.
constexpr std::array<std::string_view, 3> kDueDirectionsSecondsRows = {
    "                                        ",
    "  E or W    E or W        E         W   ",
    "   (Feet)    (Feet)     (Feet)    (Feet)",
};

}  // namespace

std::string_view helpLine(int page, int row, AngleMode mode) {
    if (page < kFunctionKeySummary || page > 6 || row < kHelpBoxFirstRow || row > kHelpBoxLastRow)
        return {};
    if (page == 5 && mode == AngleMode::Seconds && row >= 11)
        return kDueDirectionsSecondsRows[row - 11];
    return kPages[page + 1][row - kHelpBoxFirstRow];
}

void showHelpBox(Program& p, int page) {
    Console& con = p.con;
    setForeground(con, 2);
    setBackground(con, 4);
    const int column = cursorColumn(con);
    const int row = cursorRow(con);
    for (int r = kHelpBoxFirstRow; r <= kHelpBoxLastRow; ++r) {
        const std::string_view line = helpLine(page, r, p.plat.angleMode);
        if (!line.empty()) writeAt(con, 1, r, line);
    }
    gotoXY(con, column, row);
    setForeground(con, 14);
}

}  // namespace veldorin
