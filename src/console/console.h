// The console operations every screen is drawn and read with: colours that adapt to a monochrome
// display, cursor placement, blanks and line ends, the beep, centred text, single-key answers, and
// the two input fields.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace veldorin {

// The console's shared state; one per program.
struct Console {
    explicit Console(Platform& platform) : io(platform) {}
    Platform& io;
    // "M" monochrome, "C" colour; anything else (empty until the settings are read) makes colour
    // requests change nothing.
    std::string monitorType;
    int savedColumn = 1;
    int savedRow = 1;
    // What the last input field read; also trimLeadingBlanks' working text.
    std::string inputText;
};

// Colours through the monitor mapping.
void setForeground(Console& con, int colour);
void setBackground(Console& con, int colour);
void textCyanOnBlack(Console& con);
void textWhiteOnRed(Console& con);
void textYellowOnRed(Console& con);
void textYellow(Console& con);

// Writing and placing; coordinates are taken as unsigned 8-bit values and a place outside the
// screen leaves the cursor where it is.
void gotoXY(Console& con, int column, int row);
void write(Console& con, std::string_view text);
void writeAt(Console& con, int column, int row, std::string_view text);
// Text from outside the program (file names, the lines of plat and settings files): every byte
// is shown as its code page 437 character, never taken as a control.
void writeGlyphs(Console& con, std::string_view text);
void writeGlyphsAt(Console& con, int column, int row, std::string_view text);
void newLines(Console& con, int count);
void spaces(Console& con, int count);
void clearScreen(Console& con);
void clearToEndOfLine(Console& con);
// 80-column, 25-row colour text mode: clears the screen, colours back to light grey on black.
void textMode(Console& con);
int cursorColumn(const Console& con);
int cursorRow(const Console& con);

// The blinking "CALCULATING" screen shown while a walk runs.
void showCalculating(Console& con);

// 1800 Hz for 100 ms, then silence.
void beep(Console& con);
void saveCursor(Console& con);
// Writes (width - length) / 2 blanks, truncated toward zero, then the text (cut to 80).
void writeCentred(Console& con, std::string_view text, int width);

// "Cannot save NAME: reason." at column 1 of row 1 for 1200 ms, then wiped, as the file
// messages are shown.
void showCannotSave(Console& con, std::string_view name, std::string_view reason);

// Two line ends, "PRESS ANY KEY TO CONTINUE", then waits for a key without reading it.
void pressAnyKey(Console& con);
// One key for a single-key answer: an extended key is read whole and comes back as 0, never as
// the letter or digit its scan code would be.
int readAnswerKey(Console& con);
// Reads keys until the upper-cased key is Y or N; extended keys are dropped whole.
char readYesNo(Console& con);
// Reads keys until the upper-cased key lies in low..high; extended keys are dropped whole.
char readKeyInRange(Console& con, char low, char high);
// The console's form of trimLeadingBlanks: the text is trimmed in place, and inputText holds the
// trimmed text afterwards.
void trimLeadingBlanks(Console& con, std::string& text);
// A numeric field at the cursor (digits and "."); the result is left in inputText.
void readNumberField(Console& con);
// A name or path field at the cursor of at most maxLength characters, upper-cased; the result is
// left in inputText. Leaves the colours at white on green.
void readTextField(Console& con, int maxLength);
// A line typed at the cursor with echo in the current colours: any character from 32 on is taken
// (at most maxLength of them), Backspace takes the last one back, Enter ends; extended keys are
// ignored. Returns the line.
std::string readLine(Console& con, int maxLength);

}  // namespace veldorin
