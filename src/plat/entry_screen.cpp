#include "plat/entry_screen.h"

#include "core/number_text.h"
#include "plat/entry_keys.h"
#include "plat/help_screens.h"
#include "plat/line_editing.h"
#include "platform/keys.h"
#include "state/program.h"

namespace veldorin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A two-character angle cell read as the number twoDigitCell makes of it.
int cellValue(std::string_view cell) {
    const std::string t = twoDigitCell(cell);
    if (t.size() != 2 || !isDigit(t[0]) || !isDigit(t[1])) return 0;
    return (t[0] - '0') * 10 + (t[1] - '0');
}

bool accepts(PanelCell cell, char k) {
    switch (cell) {
        case PanelCell::Direction:
            return k == 'N' || k == 'S';
        case PanelCell::Degrees:
        case PanelCell::Minutes:
        case PanelCell::Seconds:
            return isDigit(k);
        case PanelCell::EastWest:
            return k == 'E' || k == 'W';
        case PanelCell::Distance:
            return isDigit(k) || k == '.';
        case PanelCell::None:
            break;
    }
    return false;
}

// A field of a stored course, padded with blanks to its cell's width.
std::string cellField(std::string_view field, PanelCell cell) {
    std::string out(field);
    out.resize(static_cast<std::size_t>(cellWidth(cell)), ' ');
    return out;
}

// The cells of a stored course, by the layout of its angle mode.
EntryCells cellsFromCourse(std::string_view text, AngleMode mode) {
    const CourseFields f = courseFields(text, mode);
    EntryCells c;
    c.directionCell = cellField(f.northSouth, PanelCell::Direction);
    c.degreesCell = cellField(f.degrees, PanelCell::Degrees);
    c.minutesCell = cellField(f.minutes, PanelCell::Minutes);
    if (mode == AngleMode::Seconds) c.secondsCell = cellField(f.seconds, PanelCell::Seconds);
    c.eastWestCell = cellField(f.eastWest, PanelCell::EastWest);
    c.distanceCell = cellField(f.distance, PanelCell::Distance);
    return c;
}

const CourseNode* courseBeingCorrected(const Program& p) {
    if (!p.editing.correcting || p.editing.inserting) return nullptr;
    return lineOf(p.plat.list, p.editing.lineNumber);
}

struct PanelRow {
    PanelCell cell;
    const char* hint;
    const char* label;
    int labelWidth;
};

constexpr PanelRow kPanelRows[] = {
    {PanelCell::Direction, " (N/S)", "Direction: ", 13},
    {PanelCell::Degrees, " 0 to 90", "Degrees: ", 11},
    {PanelCell::Minutes, " 0 to 59", "Minutes: ", 11},
    {PanelCell::Seconds, " 0 to 59", " Seconds: ", 11},
    {PanelCell::EastWest, " (E/W) ", "Deflection: ", 11},
    {PanelCell::Distance, nullptr, " Distance: ", 12},
};

void toNextCell(Program& p) {
    const int row = cursorRow(p.con);
    if (row == lastPanelRow(p.plat.angleMode))
        gotoXY(p.con, kCellColumn, kDirectionRow);
    else
        gotoXY(p.con, kCellColumn, row + 1);
}

void showRefusal(Program& p, const CellRefusal& refusal) {
    Console& con = p.con;
    const std::string message = refusal.message;
    gotoXY(con, 1, 24);
    write(con, "\a" + message);
    p.io.delay(800);
    setBackground(con, 0);
    writeAt(con, 1, 24, std::string(message.size(), ' '));
    gotoXY(con, kCellColumn, refusal.row);
    // Only the improper entry gives the panel's colours back; the angle refusal leaves the
    // background black until the next colour change.
    if (message == "IMPROPER ENTRY") {
        setForeground(con, 2);
        setBackground(con, 4);
    }
}

char upperCase(int k) {
    return static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k);
}

}  // namespace

PanelCell cellAtRow(AngleMode mode, int row) {
    switch (row) {
        case 18:
            return PanelCell::Direction;
        case 19:
            return PanelCell::Degrees;
        case 20:
            return PanelCell::Minutes;
        case 21:
            return mode == AngleMode::Seconds ? PanelCell::Seconds : PanelCell::EastWest;
        case 22:
            return mode == AngleMode::Seconds ? PanelCell::EastWest : PanelCell::Distance;
        case 23:
            return mode == AngleMode::Seconds ? PanelCell::Distance : PanelCell::None;
        default:
            return PanelCell::None;
    }
}

int rowOfCell(AngleMode mode, PanelCell cell) {
    const int deeper = mode == AngleMode::Seconds ? 1 : 0;
    switch (cell) {
        case PanelCell::Direction:
            return 18;
        case PanelCell::Degrees:
            return 19;
        case PanelCell::Minutes:
            return 20;
        case PanelCell::Seconds:
            return mode == AngleMode::Seconds ? 21 : 0;
        case PanelCell::EastWest:
            return 21 + deeper;
        case PanelCell::Distance:
            return 22 + deeper;
        case PanelCell::None:
            break;
    }
    return 0;
}

int lastPanelRow(AngleMode mode) {
    return mode == AngleMode::Seconds ? 23 : 22;
}

int cellWidth(PanelCell cell) {
    switch (cell) {
        case PanelCell::Direction:
        case PanelCell::EastWest:
            return 1;
        case PanelCell::Degrees:
        case PanelCell::Minutes:
        case PanelCell::Seconds:
            return 2;
        case PanelCell::Distance:
            return 10;
        case PanelCell::None:
            break;
    }
    return 0;
}

std::string& cellText(EntryCells& cells, PanelCell cell) {
    switch (cell) {
        case PanelCell::Direction:
            return cells.directionCell;
        case PanelCell::Degrees:
            return cells.degreesCell;
        case PanelCell::Minutes:
            return cells.minutesCell;
        case PanelCell::Seconds:
            return cells.secondsCell;
        case PanelCell::EastWest:
            return cells.eastWestCell;
        case PanelCell::Distance:
        case PanelCell::None:
            break;
    }
    return cells.distanceCell;
}

CourseText courseTextFromCells(const EntryCells& cells, AngleMode mode) {
    const std::string& d = cells.distanceCell;
    CourseCall call{cells.directionCell.substr(0, 1),
                    twoDigitCell(cells.degreesCell),
                    twoDigitCell(cells.minutesCell),
                    mode == AngleMode::Seconds ? twoDigitCell(cells.secondsCell) : "",
                    cells.eastWestCell.substr(0, 1),
                    d.substr(0, d.find(' '))};
    canonicalLetters(call);
    return courseText(call, mode).substr(0, kCourseTextLength);
}

std::optional<CellRefusal> checkCells(const EntryCells& c, AngleMode mode) {
    const bool seconds = mode == AngleMode::Seconds;
    auto pad = [](const std::string& s) {
        std::string t = s;
        t.resize(2, ' ');
        return t;
    };
    const std::string deg = pad(c.degreesCell);
    const std::string min = pad(c.minutesCell);
    const std::string sec = pad(c.secondsCell);
    auto tooManyTens = [](const std::string& s) { return s[0] > '5' && isDigit(s[1]); };
    constexpr const char* kImproper = "IMPROPER ENTRY";
    constexpr const char* kTooBig = "ANGLE TOO BIG";
    if (c.directionCell != "N" && c.directionCell != "S") return CellRefusal{kImproper, 18};
    if (deg[0] == '9' && deg[1] > '0' && isDigit(deg[1])) return CellRefusal{kImproper, 19};
    if (tooManyTens(min)) return CellRefusal{kImproper, 20};
    if (seconds && tooManyTens(sec)) return CellRefusal{kImproper, 21};
    if (c.eastWestCell != "E" && c.eastWestCell != "W")
        return CellRefusal{kImproper, seconds ? 22 : 21};
    if (readReal(c.distanceCell) < 0) return CellRefusal{kImproper, seconds ? 23 : 22};
    if (cellValue(deg) == 90 && cellValue(min) != 0) return CellRefusal{kTooBig, 20};
    if (seconds && cellValue(deg) == 90 && cellValue(sec) != 0) return CellRefusal{kTooBig, 21};
    return std::nullopt;
}

int listRow(int line) {
    const int r = line % kListRows;
    return r == 0 ? kListRows : r;
}

std::string courseListLine(int line, std::string_view text, AngleMode mode) {
    return formatInteger(line, 4) + ".  " + formatCourse(text, mode) + std::string(7, ' ');
}

const CourseNode* lineOf(const CourseList& list, int line) {
    if (line < 1) return nullptr;
    const CourseNode* node = list.head;
    for (int i = 1; i < line && node; ++i)
        node = node->next;
    return node;
}

void drawEntryScreen(Program& p) {
    Console& con = p.con;
    setBackground(con, 0);
    clearScreen(con);
    if (p.plat.list.count == 0) {
        setForeground(con, 2);
        setBackground(con, 4);
        writeAt(con, 48, 1, "     VELDORIN       ");
        writeAt(con, 48, 2, "   Version  2.0     ");
    }
    textYellowOnRed(con);
    setForeground(con, 0);
    setBackground(con, 7);
    gotoXY(con, 1, 2);
    for (const char* line :
         {"      Return: Enter Data                ", "          F9: Clear Entry Screen        ",
          "         F10: Main Help Menu            ", "     Alt F10: Help Screen Menus         "}) {
        write(con, line);
        newLines(con, 1);
    }
    writeAt(con, 1, 15, "  Shf F10: Clear Screen and Memory      ");
    writeAt(con, 1, 16, "      ESC:  Exit VELDORIN               ");
    writeAt(con, 1, 25, "     Control F1: Toggle Feet and Chains      ");
    showHelpBox(p, kFunctionKeySummary);
    drawCourseList(p, 0);
    drawPanel(p);
}

void drawCourseList(Program& p, int highlight) {
    Console& con = p.con;
    const int count = p.plat.list.count;
    p.entry.listPage = 0;
    setForeground(con, 9);
    setBackground(con, 0);
    int n = 0;
    for (const CourseNode* node = p.plat.list.head; node; node = node->next) {
        ++n;
        const int r = listRow(n);
        const std::string line = courseListLine(n, node->text, p.plat.angleMode);
        if (n != highlight) {
            writeGlyphsAt(con, kListColumn, r, line);
            // Wipes what an earlier round of 25 left in the row below the newest line.
            if (r < kListRows) {
                gotoXY(con, kListColumn, r + 1);
                clearToEndOfLine(con);
            }
            continue;
        }
        setForeground(con, 0);
        setBackground(con, 7);
        writeGlyphsAt(con, kListColumn, r, line);
        setForeground(con, 9);
        setBackground(con, 0);
        // A later course is about to be written over the highlighted one: let it be seen first.
        if (r != kListRows && n / kListRows <= count / kListRows - 1 &&
            n % kListRows <= count % kListRows + 2) {
            writeAt(con, kListColumn, r + 1, "Press Any Key to Continue");
            p.io.waitForKey();
        }
    }
}

void drawPanel(Program& p) {
    Console& con = p.con;
    const AngleMode mode = p.plat.angleMode;
    const CourseNode* corrected = courseBeingCorrected(p);
    p.entry.cells = corrected ? cellsFromCourse(corrected->text, mode) : EntryCells{};
    if (con.monitorType == "M") setForeground(con, 0);
    setBackground(con, 4);
    for (const PanelRow& row : kPanelRows) {
        const int r = rowOfCell(mode, row.cell);
        if (r == 0) continue;
        const char* hint = row.hint;
        if (row.cell == PanelCell::Distance)
            hint = p.plat.distanceUnit == DistanceUnit::Chains ? " Chains" : "  Feet ";
        gotoXY(con, 1, r);
        setForeground(con, 2);
        write(con, hint);
        textYellow(con);
        write(con, padLeft(row.label, row.labelWidth));
        writeGlyphs(con, padRight(cellText(p.entry.cells, row.cell), 11));
    }
    setForeground(con, 2);
    gotoXY(con, kCellColumn, kDirectionRow);
    textYellow(con);
}

EntryKey readCourseKeys(Program& p) {
    for (;;) {
        p.entry.atCourseKey = true;
        const char k = upperCase(p.io.readKey());
        p.entry.atCourseKey = false;
        const auto code = static_cast<unsigned char>(k);
        if (code == key::kExtended) {
            return {EntryKey::Kind::Extended, p.io.readKey()};
        } else if (code == key::kEsc) {
            return {EntryKey::Kind::Escape, 0};
        } else if (code >= 32 && code <= 122) {
            textYellowOnRed(p.con);
            typeCharacter(p, k);
        } else if (code == key::kEnter) {
            if (pressEnter(p)) return {EntryKey::Kind::Stored, 0};
        } else if (code == key::kBackspace) {
            deleteInCell(p, true);
        }
    }
}

void typeCharacter(Program& p, char k) {
    Console& con = p.con;
    const int column = cursorColumn(con);
    const int row = cursorRow(con);
    const PanelCell cell = cellAtRow(p.plat.angleMode, row);
    if (!accepts(cell, k)) {
        if (row != kDirectionRow) buzz(p);
        return;
    }
    std::string& text = cellText(p.entry.cells, cell);
    const int width = cellWidth(cell);
    const int position = column - (kCellColumn - 1);
    if (width == 1)
        text = std::string(1, k);
    else if (position >= 1 && position <= width)
        text[position - 1] = k;
    write(con, std::string(1, k));
    gotoXY(con, column, row);
    const int cellEnd = kCellColumn + width - 1;
    if (column < cellEnd)
        gotoXY(con, column + 1, row);
    else
        toNextCell(p);
}

void deleteInCell(Program& p, bool backspace) {
    Console& con = p.con;
    int column = cursorColumn(con);
    const int row = cursorRow(con);
    const PanelCell cell = cellAtRow(p.plat.angleMode, row);
    if (cell == PanelCell::None) return;
    if (backspace) {
        --column;
        if (column < kCellColumn) {
            gotoXY(con, kCellColumn, row);
            return;
        }
    }
    std::string& text = cellText(p.entry.cells, cell);
    const int position = column - (kCellColumn - 1);
    if (position >= 1 && position <= static_cast<int>(text.size())) {
        text.erase(static_cast<std::size_t>(position - 1), 1);
        text += ' ';
    }
    writeGlyphsAt(con, kCellColumn, row, text + " ");
    gotoXY(con, column, row);
}

bool pressEnter(Program& p) {
    Console& con = p.con;
    if (cursorRow(con) != lastPanelRow(p.plat.angleMode)) {
        moveDown(p);
        return false;
    }
    if (!validateLine(p)) return false;
    // A correction replaces a course; a new or an inserted one needs room in the plat.
    const bool adds = !p.editing.correcting || p.editing.inserting;
    if (adds && !hasRoomFor(p.plat.list, 1)) {
        showRefusal(
            p, CellRefusal{"A PLAT HOLDS AT MOST 32,767 COURSES", lastPanelRow(p.plat.angleMode)});
        return false;
    }
    if (p.editing.correcting) {
        finishPendingLine(p);
        return true;
    }
    appendCourse(p.plat, "");
    storeCellsAsCourse(p);
    beep(con);
    const int count = p.plat.list.count;
    const int r = listRow(count);
    setForeground(con, 9);
    setBackground(con, 0);
    writeGlyphsAt(con, kListColumn, r,
                  courseListLine(count, p.plat.list.current->text, p.plat.angleMode));
    if (count > kListRows && r < kListRows) {
        gotoXY(con, kListColumn, r + 1);
        clearToEndOfLine(con);
    }
    // A line to close shown by F7 belongs to the plat as it was; the new course makes it stale.
    if (p.entry.lastExtendedKey == key::f(7)) {
        saveCursor(con);
        writeAt(con, 1, 1, std::string(42, ' '));
        gotoXY(con, con.savedColumn, con.savedRow);
    }
    drawPanel(p);
    return true;
}

bool validateLine(Program& p) {
    const auto refusal = checkCells(p.entry.cells, p.plat.angleMode);
    if (!refusal) return true;
    showRefusal(p, *refusal);
    return false;
}

void storeCellsAsCourse(Program& p) {
    EntryCells& cells = p.entry.cells;
    cells.degreesCell = twoDigitCell(cells.degreesCell);
    cells.minutesCell = twoDigitCell(cells.minutesCell);
    if (p.plat.angleMode == AngleMode::Seconds) cells.secondsCell = twoDigitCell(cells.secondsCell);
    if (p.plat.list.current)
        replaceCourseText(*p.plat.list.current, courseTextFromCells(cells, p.plat.angleMode));
}

void buzz(Program& p) {
    p.io.tone(200);
    p.io.delay(150);
    p.io.silence();
}

}  // namespace veldorin
