#include "printer/printer_settings.h"

#include <array>

#include "core/number_text.h"
#include "core/screen_displays.h"
#include "platform/disk.h"
#include "state/program.h"

namespace veldorin {

namespace {

constexpr int kValuesPerCommand = kValuesPerPrinterCommand;
constexpr int kCommandLines = kPrinterCommandLines;

std::filesystem::path settingsFile(const Program& p) {
    return p.io.currentDirectory() / kPrinterFileName;
}

std::string first(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

// The labels of the seven commands on the settings screen and, with two capitals changed, on the
// edit form.
const char* const kShownLabels[kPrinterCommandCount] = {
    "          Compressed Print:  ",  "         Normal Print Size:  ",
    "     Line spacing at 1/72\":  ", "     Activate Line Spacing:  ",
    "     Line spacing at  1/6\":  ", "Double Strike (NLQ) (Corr):  ",
    "      Cancel Double Strike:  "};
const char* const kEditLabels[kPrinterCommandCount] = {
    "          Compressed Print:  ",  "         Normal Print Size:  ",
    "     Line Spacing at 1/72\":  ", "     Activate Line Spacing:  ",
    "     Line Spacing at  1/6\":  ", "Double Strike (NLQ) (Corr):  ",
    "      Cancel Double Strike:  "};

// What the setup screen works on: the command values as texts (at most 3 characters each), the
// rest straight in the settings.
using CommandTexts = std::array<std::string, kCommandLines>;

// Lines 1-35 as the settings hold them now.
std::vector<std::string> fileLines(const Program& p, const CommandTexts& commands) {
    return printerFileLines(commands, p.printer, p.con.monitorType);
}

// The values are the file's lines as read.
void showValue(Console& con, std::string_view value) {
    textWhiteOnRed(con);
    writeGlyphs(con, value);
}

void showSettings(Program& p, const CommandTexts& commands) {
    Console& con = p.con;
    for (int c = 0; c < kPrinterCommandCount; ++c) {
        textCyanOnBlack(con);
        write(con, c == 0 ? "Printer Commands: " : std::string(18, ' '));
        write(con, padLeft(kShownLabels[c], 30));
        for (int v = 0; v < kValuesPerCommand; ++v) {
            showValue(con, padLeft(commands[static_cast<std::size_t>(c * 4 + v)], 3));
            textCyanOnBlack(con);
            write(con, "  ");
        }
        newLines(con, 1);
    }
    const PrinterSettings& s = p.printer;
    const std::pair<const char*, std::string> rows[] = {
        {"        Characters per inch in compressed print: ", s.compressedCharsPerInch},
        {"                (N) Normal or (W) Wide carriage: ", s.carriage},
        {"Character for printed plat corners(ASCII value): ", s.cornerCharacter},
        {"Number  of   points  to  use  to  describe  arc: ", s.arcPointsText},
        {"          Color (C)  or   Non-Color (M) Monitor: ", p.con.monitorType},
        {"        Horizontal Scaling Factor for F3 Sketch: ", s.horizontalScale},
        {"          Vertical Scaling Factor for F3 Sketch: ", s.verticalScale}};
    for (const auto& [label, value] : rows) {
        textCyanOnBlack(con);
        write(con, label);
        showValue(con, value);
        newLines(con, 1);
    }
    textCyanOnBlack(con);
    write(con, "Are the above correct for desired program operation? (Y/N) :");
}

// The command rows of the edit form: an empty entry keeps its value and ends the row.
void editCommands(Console& con, CommandTexts& commands) {
    for (int c = 0; c < kPrinterCommandCount; ++c) {
        write(con, padLeft(kEditLabels[c], 30));
        for (int v = 0; v < kValuesPerCommand; ++v) {
            std::string& value = commands[static_cast<std::size_t>(c * 4 + v)];
            readNumberField(con);
            const bool empty = con.inputText.empty();
            if (!empty) value = first(con.inputText, 3);
            gotoXY(con, con.savedColumn, con.savedRow);
            showValue(con, padLeft(value, 3));
            textCyanOnBlack(con);
            write(con, "  ");
            if (empty) break;
        }
        newLines(con, 1);
    }
}

// A numeric field whose empty entry leaves the setting and writes it.
void editNumber(Console& con, std::string& setting, std::size_t length) {
    readNumberField(con);
    if (con.inputText.empty())
        writeGlyphs(con, setting);
    else
        setting = first(con.inputText, length);
}

void editLetter(Console& con, std::string& setting) {
    readTextField(con, 1);
    if (con.inputText.empty())
        writeGlyphs(con, setting);
    else
        setting = con.inputText;
}

void editSettings(Program& p, CommandTexts& commands) {
    Console& con = p.con;
    PrinterSettings& s = p.printer;
    newLines(con, 1);
    setForeground(con, 12);
    write(con, "   Type in the correct command at the cursor and press <ENTER>.");
    newLines(con, 1);
    write(con, "   If no change is to be made, only press <ENTER>.");
    newLines(con, 1);
    textCyanOnBlack(con);
    editCommands(con, commands);

    write(con, "    Characters per inch in compressed print: ");
    textWhiteOnRed(con);
    editNumber(con, s.compressedCharsPerInch, 80);
    newLines(con, 1);
    textCyanOnBlack(con);

    write(con, "            (N) Normal or (W) Wide carriage: ");
    readTextField(con, 1);
    textCyanOnBlack(con);
    if (con.inputText.empty())
        writeGlyphs(con, s.carriage);
    else
        s.carriage = con.inputText;
    newLines(con, 1);

    write(con, "   Character for plat corners (ASCII value): ");
    textWhiteOnRed(con);
    editNumber(con, s.cornerCharacter, 3);
    textCyanOnBlack(con);
    newLines(con, 1);

    write(con, "   Number of points to use to describe arc.");
    newLines(con, 1);
    for (const char* option : {"                              1.   4 points",
                               "                              2.   8 points",
                               "                              3.  16 points",
                               "                              4.  32 points"}) {
        write(con, option);
        newLines(con, 1);
    }
    write(con, "                            Select 1-4 ==> ");
    for (;;) {
        readNumberField(con);
        if (con.inputText.empty()) {
            writeGlyphs(con, s.arcPointsText);
            break;
        }
        const char choice = con.inputText[0];
        if (choice >= '1' && choice <= '4') {
            static const char* const kPoints[] = {"4", "8", "16", "32"};
            s.arcPointsText = kPoints[choice - '1'];
            break;
        }
        gotoXY(con, con.savedColumn, con.savedRow);
    }
    textCyanOnBlack(con);
    newLines(con, 1);

    write(con, "       (C) Color  or  (M) Non-Color Monitor: ");
    editLetter(con, p.con.monitorType);
    newLines(con, 1);

    write(con, "    Horizontal Scaling Factor for F3 Sketch: ");
    textCyanOnBlack(con);
    editNumber(con, s.horizontalScale, 8);
    newLines(con, 1);

    write(con, "      Vertical Scaling Factor for F3 Sketch: ");
    textCyanOnBlack(con);
    editNumber(con, s.verticalScale, 8);
    newLines(con, 1);
}

}  // namespace

void applyPrinterFile(Program& p, const std::vector<std::string>& lines) {
    applyPrinterFile(p.printer, p.con.monitorType, lines);
}

namespace {

// A file that cannot be written is reported on row 1; the settings stay in use for this run and
// the old file, if any, as it was.
void savePrinterFile(Program& p, const std::filesystem::path& file,
                     const std::vector<std::string>& lines) {
    try {
        writePrinterFile(file, lines);
    } catch (const RuntimeError& e) {
        if (e.code != kDiskWriteError) throw;
        showCannotSave(p.con, kPrinterFileName, e.reason);
    }
}

}  // namespace

void loadPrinterSettings(Program& p) {
    Console& con = p.con;
    if (!readPrinterFile(settingsFile(p))) {
        clearScreen(con);
        con.monitorType = "C";
        gotoXY(con, 1, 8);
        for (const char* line :
             {"   PRINTER.DTA file not found.", "   Program will create one suitable for an IBM ",
              "   ProPrinter.  You may need to change for your",
              "   printer.  Use \"SetUp\" to change the", "   printer instructions."}) {
            write(con, line);
            newLines(con, 1);
        }
        pressAnyKey(con);
        runPrinterSetup(p);
    }
    // A file that could not be created leaves the settings the setup screen put in use.
    if (const auto lines = readPrinterFile(settingsFile(p))) applyPrinterFile(p, *lines);
}

void runPrinterSetup(Program& p) {
    Console& con = p.con;
    textCyanOnBlack(con);
    clearScreen(con);
    const auto file = settingsFile(p);
    auto lines = readPrinterFile(file);
    if (!lines) {
        // The sketch on the display found draws a square as a square, not the 200-row default.
        const ScreenDisplay display = screenDisplayFor(p.io.graphics().detectedDriver(), 0);
        lines = defaultPrinterFileLines(squareVerticalFactorText(display));
        savePrinterFile(p, file, *lines);
    }
    CommandTexts commands;
    for (int i = 0; i < kCommandLines; ++i)
        commands[static_cast<std::size_t>(i)] = printerFileLine(*lines, i, 3);
    applyPrinterTextLines(p.printer, p.con.monitorType, *lines);

    showSettings(p, commands);
    if (readYesNo(con) == 'N') {
        editSettings(p, commands);
        savePrinterFile(p, file, fileLines(p, commands));
    }
    // The commands and the arc points shown are the ones in use from now on, not only from the
    // next start.
    applyPrinterFile(p, fileLines(p, commands));
}

void sendPrinterCommand(Program& p, PrinterCommand command) {
    p.io.printerWrite(PrinterChannel::Device, printerCommandBytes(p.printer, command));
}

}  // namespace veldorin
