// The entry screen: legend, help box, course list and the cell panel, and the editing of one
// course in the cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/course_list.h"
#include "core/course_text.h"
#include "state/entry_state.h"

namespace veldorin {

struct Program;

// The panel's cells, found from the cursor's row; every cell starts at column 20.
enum class PanelCell { None, Direction, Degrees, Minutes, Seconds, EastWest, Distance };
constexpr int kCellColumn = 20;
constexpr int kDirectionRow = 18;
constexpr int kDistanceEndColumn = 29;
constexpr int kListColumn = 43;
constexpr int kListRows = 25;

PanelCell cellAtRow(AngleMode mode, int row);
int rowOfCell(AngleMode mode, PanelCell cell);
// The distance row, the panel's last: 22 to minutes, 23 to seconds.
int lastPanelRow(AngleMode mode);
int cellWidth(PanelCell cell);
std::string& cellText(EntryCells& cells, PanelCell cell);

// The course the cells describe: two-digit angle fields, the distance up to its first blank, and
// the letters of a bearing of exactly 0 or 90 degrees made canonical.
CourseText courseTextFromCells(const EntryCells& cells, AngleMode mode);

struct CellRefusal {
    const char* message;
    int row;
};
// The checks of a completed line, in order; the first that fails, or none.
std::optional<CellRefusal> checkCells(const EntryCells& cells, AngleMode mode);

// Line n of the course list lives in row n mod 25 (25 for 0).
int listRow(int line);
// A line of the course list as written from column 43.
std::string courseListLine(int line, std::string_view text, AngleMode mode);
// The course at a line (1..count), or none; moves nothing.
const CourseNode* lineOf(const CourseList& list, int line);

void drawEntryScreen(Program& program);
// Draws the list; the line given (0 for none) is highlighted.
void drawCourseList(Program& program, int highlight);
// Empties the cells, or fills them from the course a pending correction is about, and draws them.
void drawPanel(Program& program);
// What ended the keys of a course in the cells: the course stored, or a key for the editor's
// dispatch (an extended key, its scan code read, or Esc).
struct EntryKey {
    enum class Kind { Stored, Extended, Escape };
    Kind kind;
    int scanCode;
};
// The keys the cells take, until one of the above.
EntryKey readCourseKeys(Program& program);

void typeCharacter(Program& program, char key);
void deleteInCell(Program& program, bool backspace);
// Returns true when a completed course was stored.
bool pressEnter(Program& program);
bool validateLine(Program& program);
// Writes the cells as a course into the node that current designates.
void storeCellsAsCourse(Program& program);

// The buzz of a key a cell does not take.
void buzz(Program& program);

}  // namespace veldorin
