#include "console/console.h"

#include <cctype>

#include "core/number_text.h"
#include "platform/keys.h"
#include "platform/path_in_message.h"

namespace veldorin {

namespace {

bool monochrome(const Console& con) {
    return !con.monitorType.empty() && con.monitorType[0] == 'M';
}
bool colour(const Console& con) {
    return !con.monitorType.empty() && con.monitorType[0] == 'C';
}

char upper(int k) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
}

constexpr unsigned char kDarkShade = 178;
constexpr int kBlinkingWhite = 31;

// What a file name or path may hold; the locale plays no part.
bool nameCharacter(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') || k == '$' ||
           k == '&' || k == '#' || k == '%' || k == '!' || k == ':' || k == '\\' || k == '@';
}

}  // namespace

void setForeground(Console& con, int c) {
    if (colour(con))
        con.io.screen().setForeground(c);
    else if (monochrome(con))
        con.io.screen().setForeground(c <= 4 ? 0 : 7);
}

void setBackground(Console& con, int c) {
    if (colour(con))
        con.io.screen().setBackground(c);
    else if (monochrome(con))
        con.io.screen().setBackground(c <= 3 ? 0 : 7);
}

void textCyanOnBlack(Console& con) {
    setForeground(con, 11);
    setBackground(con, 0);
}

void textWhiteOnRed(Console& con) {
    setForeground(con, con.monitorType == "M" ? 0 : 15);
    setBackground(con, 4);
}

void textYellowOnRed(Console& con) {
    setForeground(con, con.monitorType == "M" ? 0 : 14);
    setBackground(con, 4);
}

void textYellow(Console& con) {
    setForeground(con, con.monitorType == "M" ? 0 : 14);
}

void gotoXY(Console& con, int column, int row) {
    con.io.screen().gotoXY(column & 0xFF, row & 0xFF);
}

void write(Console& con, std::string_view text) {
    con.io.write(text);
}

void writeAt(Console& con, int column, int row, std::string_view text) {
    gotoXY(con, column, row);
    write(con, text);
}

void writeGlyphs(Console& con, std::string_view text) {
    con.io.writeGlyphs(text);
}

void writeGlyphsAt(Console& con, int column, int row, std::string_view text) {
    gotoXY(con, column, row);
    writeGlyphs(con, text);
}

void newLines(Console& con, int count) {
    for (int i = 0; i < (count & 0xFF); ++i)
        write(con, "\r\n");
}

void spaces(Console& con, int count) {
    write(con, std::string(count & 0xFF, ' '));
}

void clearScreen(Console& con) {
    con.io.screen().clearScreen();
}
void clearToEndOfLine(Console& con) {
    con.io.screen().clearToEndOfLine();
}
void textMode(Console& con) {
    con.io.screen().textMode();
    con.io.graphics().textModeSet();
}
int cursorColumn(const Console& con) {
    return con.io.screen().column();
}
int cursorRow(const Console& con) {
    return con.io.screen().row();
}

void showCalculating(Console& con) {
    con.io.screen().setBackground(0);
    clearScreen(con);
    gotoXY(con, 33, 10);
    // White with the blink bit, set directly rather than through the monitor mapping.
    con.io.screen().setForeground(kBlinkingWhite);
    write(con, "CALCULATING");
}

void beep(Console& con) {
    con.io.tone(1800);
    con.io.delay(100);
    con.io.silence();
}

void saveCursor(Console& con) {
    con.savedColumn = cursorColumn(con);
    con.savedRow = cursorRow(con);
}

void writeCentred(Console& con, std::string_view text, int width) {
    text = text.substr(0, 80);
    const int blanks = (width - static_cast<int>(text.size())) / 2;
    if (blanks >= 1) spaces(con, blanks);
    write(con, text);
}

void showCannotSave(Console& con, std::string_view name, std::string_view reason) {
    // Within the row, so that a long name cannot run into row 2 nor hide the reason.
    const std::string message =
        fitPathInMessage("Cannot save ", name, ": " + std::string(reason) + ".");
    writeAt(con, 1, 1, message);
    con.io.delay(1200);
    writeAt(con, 1, 1, std::string(message.size(), ' '));
}

void pressAnyKey(Console& con) {
    newLines(con, 2);
    write(con, "PRESS ANY KEY TO CONTINUE");
    con.io.waitForKey();
}

int readAnswerKey(Console& con) {
    const int k = con.io.readKey();
    if (k != key::kExtended) return k;
    // Shift-F6 is 0 and 89, "Y": its scan code answering a question would quit the program.
    con.io.readKey();
    return key::kExtended;
}

char readYesNo(Console& con) {
    for (;;) {
        const char k = upper(readAnswerKey(con));
        if (k == 'Y' || k == 'N') return k;
    }
}

char readKeyInRange(Console& con, char low, char high) {
    for (;;) {
        const char k = upper(readAnswerKey(con));
        if (k >= low && k <= high) return k;
    }
}

void readNumberField(Console& con) {
    saveCursor(con);
    con.inputText.clear();
    for (;;) {
        gotoXY(con, con.savedColumn + static_cast<int>(con.inputText.size()), con.savedRow);
        const int k = con.io.readKey();
        if (k == key::kEnter) return;
        if ((k >= '0' && k <= '9') || k == '.') {
            if (con.inputText.size() < 80) con.inputText += static_cast<char>(k);
        } else if (k == key::kBackspace) {
            if (!con.inputText.empty()) con.inputText.pop_back();
        }
        gotoXY(con, con.savedColumn, con.savedRow);
        write(con, con.inputText + " ");
    }
}

void readTextField(Console& con, int maxLength) {
    saveCursor(con);
    con.inputText.clear();
    int counter = 0;
    gotoXY(con, con.savedColumn, con.savedRow);
    if (maxLength >= 1) write(con, std::string(maxLength, static_cast<char>(kDarkShade)));
    bool done = false;
    while (!done) {
        setForeground(con, 15);
        setBackground(con, 2);
        gotoXY(con, con.savedColumn + counter, con.savedRow);
        const int k = con.io.readKey();
        if (k == key::kBackspace) {
            if (!con.inputText.empty()) {
                con.inputText.pop_back();
                --counter;
            }
        } else if (k == key::kEnter) {
            done = true;
        } else if (nameCharacter(k)) {
            con.inputText += upper(k);
            ++counter;
            if (counter == maxLength) done = true;
        }
        gotoXY(con, con.savedColumn, con.savedRow);
        write(con, con.inputText + " ");
    }
    beep(con);
}

void trimLeadingBlanks(Console& con, std::string& text) {
    con.inputText = trimLeadingBlanks(text);
    text = con.inputText;
}

std::string readLine(Console& con, int maxLength) {
    std::string line;
    for (;;) {
        const int k = con.io.readKey();
        if (k == key::kEnter) return line;
        if (k == 0) {
            con.io.readKey();  // the scan code of an extended key
        } else if (k == key::kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                write(con, "\b \b");
            }
        } else if (k >= ' ' && k != 127 && static_cast<int>(line.size()) < maxLength) {
            line += static_cast<char>(k);
            write(con, std::string(1, static_cast<char>(k)));
        }
    }
}

}  // namespace veldorin
