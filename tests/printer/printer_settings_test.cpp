#include "printer/printer_settings.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::End;
using test::ProgramRun;

const std::string kDefaultFile =
    "15\r\n0\r\n0\r\n0\r\n18\r\n0\r\n0\r\n0\r\n27\r\n65\r\n1\r\n0\r\n27\r\n50\r\n0\r\n0\r\n"
    "27\r\n65\r\n12\r\n0\r\n27\r\n71\r\n0\r\n0\r\n27\r\n72\r\n0\r\n0\r\n"
    "17.1\r\nN\r\n248\r\n8\r\nC\r\n1.0\r\n1.0\r\n";

std::filesystem::path settingsFile(const ProgramRun& r) {
    return r.io.directory() / "PRINTER.DTA";
}

// The file's lines joined by the given line end.
std::string fileOf(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string out;
    for (const auto& l : lines)
        out += l + std::string(end);
    return out;
}

std::vector<std::string> defaultsWith(std::initializer_list<std::pair<int, const char*>> changes) {
    std::vector<std::string> lines = defaultPrinterFileLines();
    for (auto [line, text] : changes)
        lines[static_cast<std::size_t>(line - 1)] = text;
    return lines;
}

std::string shown(const ProgramRun& r, int row) {
    std::string text = r.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(FirstStart, NoticeThenSetupCreatesTheDefaults) {
    ProgramRun r;
    r.withPrinterSettings = false;
    ASSERT_EQ(r.run("").end, End::ScriptExhausted);
    EXPECT_EQ(r.program.con.monitorType, "C");
    const char* notice[] = {"   PRINTER.DTA file not found.",
                            "   Program will create one suitable for an IBM",
                            "   ProPrinter.  You may need to change for your",
                            "   printer.  Use \"SetUp\" to change the", "   printer instructions."};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown(r, 8 + i), notice[i]);
    EXPECT_EQ(shown(r, 15), "PRESS ANY KEY TO CONTINUE");
    EXPECT_FALSE(std::filesystem::exists(settingsFile(r)));
}

TEST(FirstStart, TheFileIsWrittenAndLoaded) {
    ProgramRun r;
    r.withPrinterSettings = false;
    // The key that ends the notice is read by the setup's question and ignored.
    EXPECT_EQ(r.run(" Y").end, End::ScriptExhausted);  // at the main menu
    // A square drawn square on the VGA found: the vertical factor is not the 200-row one.
    EXPECT_EQ(test::readBytes(settingsFile(r)),
              kDefaultFile.substr(0, kDefaultFile.size() - 5) + "2.40\r\n");
    const PrinterSettings& s = r.program.printer;
    EXPECT_EQ(s.commandBytes[0], (std::array<std::int16_t, 4>{15, 0, 0, 0}));
    EXPECT_EQ(s.commandBytes[6], (std::array<std::int16_t, 4>{27, 72, 0, 0}));
    EXPECT_EQ(s.arcPointCount, 8);
    EXPECT_EQ(s.compressedCharsPerInch, "17.1");
    EXPECT_EQ(s.carriage, "N");
    EXPECT_EQ(s.cornerCharacter, "248");
    EXPECT_EQ(s.horizontalScale, "1.0");
    EXPECT_EQ(s.verticalScale, "2.40");
    EXPECT_EQ(r.program.con.monitorType, "C");
    // Colours are in effect for the main menu.
    EXPECT_EQ(r.cell(36, 3).fg, 12);
}

TEST(SetupScreen, ShowsTheSettings) {
    ProgramRun r;
    r.withPrinterSettings = false;
    ASSERT_EQ(r.run(" ").end, End::ScriptExhausted);
    const std::string rows[] = {
        "Printer Commands:            Compressed Print:   15    0    0    0",
        "                            Normal Print Size:   18    0    0    0",
        "                        Line spacing at 1/72\":   27   65    1    0",
        "                        Activate Line Spacing:   27   50    0    0",
        "                        Line spacing at  1/6\":   27   65   12    0",
        "                   Double Strike (NLQ) (Corr):   27   71    0    0",
        "                         Cancel Double Strike:   27   72    0    0",
        "        Characters per inch in compressed print: 17.1",
        "                (N) Normal or (W) Wide carriage: N",
        "Character for printed plat corners(ASCII value): 248",
        "Number  of   points  to  use  to  describe  arc: 8",
        "          Color (C)  or   Non-Color (M) Monitor: C",
        "        Horizontal Scaling Factor for F3 Sketch: 1.0",
        "          Vertical Scaling Factor for F3 Sketch: 2.40",
        "Are the above correct for desired program operation? (Y/N) :",
    };
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(shown(r, row), row <= 15 ? rows[row - 1] : "") << "row " << row;
    // Labels cyan on black, values white on red, the blanks between them cyan on black.
    for (auto [column, row] : {std::pair{1, 1}, {30, 1}, {52, 1}, {20, 7}, {1, 8}, {1, 15}}) {
        EXPECT_EQ(r.cell(column, row).fg, 11) << column << "," << row;
        EXPECT_EQ(r.cell(column, row).bg, 0) << column << "," << row;
    }
    for (auto [column, row] : {std::pair{49, 1}, {51, 1}, {64, 7}, {50, 8}, {52, 8}, {50, 14}}) {
        EXPECT_EQ(r.cell(column, row).fg, 15) << column << "," << row;
        EXPECT_EQ(r.cell(column, row).bg, 4) << column << "," << row;
    }
    EXPECT_EQ(r.io.screen().column(), 61);
    EXPECT_EQ(r.io.screen().row(), 15);
}

// The values are shown as the file holds them, a control in one as its character.
TEST(SetupScreen, ControlsInTheFileAreShownAsCharacters) {
    ProgramRun r;
    test::writeBytes(settingsFile(r), fileOf(defaultsWith({{1, "\a\b"}, {29, "1\x1b[2J\a"}})));
    EXPECT_EQ(r.runPart("Y", runPrinterSetup).end, End::Exit);
    EXPECT_EQ(r.text(47, 1, 6), "   •◘ ");
    EXPECT_EQ(r.text(50, 8, 7), "1←[2J• ");
    for (const auto& e : r.io.events())
        EXPECT_NE(e.kind, HeadlessEvent::Kind::Bell);
}

TEST(LoadSettings, ValuesAsRead) {
    ProgramRun r;
    const auto lines = defaultsWith({{1, "300"},
                                     {2, "1.5"},
                                     {3, "1234"},
                                     {4, "-1"},
                                     {5, " 7"},
                                     {6, "x"},
                                     {29, std::string(90, '9').c_str()},
                                     {30, "wide"},
                                     {31, "2481"},
                                     {32, "16 points"},
                                     {33, "Mono"},
                                     {34, "123456789"},
                                     {35, ""}});
    test::writeBytes(settingsFile(r), fileOf(lines));
    r.runPart("", [](Program& p) {
        loadPrinterSettings(p);
        sendPrinterCommand(p, PrinterCommand::compressedPrint);
        sendPrinterCommand(p, PrinterCommand::normalPrintSize);
    });
    const PrinterSettings& s = r.program.printer;
    EXPECT_EQ(s.commandBytes[0], (std::array<std::int16_t, 4>{300, 0, 123, -1}));
    EXPECT_EQ(s.commandBytes[1], (std::array<std::int16_t, 4>{7, 0, 0, 0}));
    EXPECT_EQ(r.io.printed(PrinterChannel::Device), std::string("\x2c\0\x7b\xff\x07\0\0\0", 8));
    EXPECT_EQ(s.compressedCharsPerInch, std::string(80, '9'));
    EXPECT_EQ(s.carriage, "w");
    EXPECT_EQ(s.cornerCharacter, "248");
    EXPECT_EQ(s.arcPointsText, "16 point");
    EXPECT_EQ(s.arcPointCount, 0);
    EXPECT_EQ(r.program.con.monitorType, "M");
    EXPECT_EQ(s.horizontalScale, "12345678");
    EXPECT_EQ(s.verticalScale, "");
    EXPECT_EQ(r.row(1), std::string(80, ' '));  // nothing shown
}

TEST(LoadSettings, BareLineFeedsAndMissingLines) {
    ProgramRun r;
    std::vector<std::string> lines = defaultPrinterFileLines();
    lines[31] = "32";
    test::writeBytes(settingsFile(r), fileOf(lines, "\n"));
    r.runPart("", loadPrinterSettings);
    EXPECT_EQ(r.program.printer.arcPointCount, 32);
    EXPECT_EQ(r.program.printer.verticalScale, "1.0");

    ProgramRun shortFile;
    lines.resize(28);
    test::writeBytes(settingsFile(shortFile), fileOf(lines));
    shortFile.program.con.monitorType = "C";
    shortFile.runPart("", loadPrinterSettings);
    const PrinterSettings& s = shortFile.program.printer;
    EXPECT_EQ(s.commandBytes[6], (std::array<std::int16_t, 4>{27, 72, 0, 0}));
    EXPECT_EQ(s.compressedCharsPerInch, "");
    EXPECT_EQ(s.carriage, "");
    EXPECT_EQ(s.arcPointsText, "");
    EXPECT_EQ(s.arcPointCount, 0);
    EXPECT_EQ(shortFile.program.con.monitorType, "");
    EXPECT_EQ(s.verticalScale, "");

    // The last line without its line end.
    ProgramRun noEnd;
    std::string bytes = kDefaultFile;
    bytes.resize(bytes.size() - 2);
    test::writeBytes(settingsFile(noEnd), bytes);
    noEnd.runPart("", loadPrinterSettings);
    EXPECT_EQ(noEnd.program.printer.verticalScale, "1.0");
}

TEST(SendPrinterCommand, FourLowBytesToTheDevice) {
    ProgramRun r;
    r.program.printer.commandBytes[5] = {300, 0, 255, 256};
    r.runPart("", [](Program& p) { sendPrinterCommand(p, PrinterCommand::doubleStrike); });
    EXPECT_EQ(r.io.printed(PrinterChannel::Device), std::string("\x2c\0\xff\0", 4));
    EXPECT_EQ(r.io.printed(PrinterChannel::Report), "");
}

TEST(SetupScreen, YesLeavesTheFileAsItIs) {
    ProgramRun r;
    const std::string bytes = fileOf(defaultsWith({{1, "27"}, {33, "M"}}), "\n");
    test::writeBytes(settingsFile(r), bytes);
    r.program.con.monitorType = "C";
    EXPECT_EQ(r.runPart("y", runPrinterSetup).end, End::Exit);
    EXPECT_EQ(test::readBytes(settingsFile(r)), bytes);
    EXPECT_EQ(r.program.con.monitorType, "M");
    EXPECT_EQ(r.program.printer.commandBytes[0][0], 27);
}

// The edit form, entry by entry.
TEST(SetupScreen, EditForm) {
    ProgramRun r;
    test::writeBytes(settingsFile(r), kDefaultFile);
    r.program.con.monitorType = "C";
    const std::string keys =
        "N"
        "12345<Enter><Enter>"  // compressed print: 123, then the rest kept
        "<Enter>"              // normal print size kept
        "28<Enter><Enter>"     // line spacing 1/72: 28, then 65 1 0 kept
        "<Enter>"
        "<Enter>"
        "1<Enter>2<Enter>3<Enter>4<Enter>"  // double strike: four values
        "<Enter>"
        "17<Enter>"                  // characters per inch
        "w"                          // carriage: one letter ends the field
        "<Enter>"                    // corner character kept
        "5<Enter>.<Enter>31<Enter>"  // asked again twice, then "3": 16 points
        "m"                          // monochrome
        "2.5<Enter>"                 // horizontal scale
        "<Enter>";                   // vertical scale kept
    EXPECT_EQ(r.runPart(keys, runPrinterSetup).end, End::Exit);
    EXPECT_EQ(r.io.keysLeft(), 0u);
    const auto expected = defaultsWith({{1, "123"},
                                        {9, "28"},
                                        {21, "1"},
                                        {22, "2"},
                                        {23, "3"},
                                        {24, "4"},
                                        {29, "17"},
                                        {30, "W"},
                                        {32, "16"},
                                        {33, "M"},
                                        {34, "2.5"}});
    EXPECT_EQ(test::readBytes(settingsFile(r)), fileOf(expected));
    // In use at once, commands and arc points included.
    const PrinterSettings& s = r.program.printer;
    EXPECT_EQ(s.commandBytes[0], (std::array<std::int16_t, 4>{123, 0, 0, 0}));
    EXPECT_EQ(s.commandBytes[2], (std::array<std::int16_t, 4>{28, 65, 1, 0}));
    EXPECT_EQ(s.commandBytes[5], (std::array<std::int16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(s.arcPointCount, 16);
    EXPECT_EQ(s.carriage, "W");
    EXPECT_EQ(r.program.con.monitorType, "M");
    EXPECT_EQ(s.horizontalScale, "2.5");
    EXPECT_EQ(s.verticalScale, "1.0");
}

TEST(SetupScreen, EditFormRows) {
    ProgramRun r;
    test::writeBytes(settingsFile(r), kDefaultFile);
    r.program.con.monitorType = "C";
    // Stops at the third command's second value.
    r.runPart("N12345<Enter><Enter><Enter>28<Enter>", runPrinterSetup);
    EXPECT_EQ(shown(r, 16), "   Type in the correct command at the cursor and press <ENTER>.");
    EXPECT_EQ(shown(r, 17), "   If no change is to be made, only press <ENTER>.");
    EXPECT_EQ(r.cell(4, 16).fg, 12);
    EXPECT_EQ(shown(r, 18), "           Compressed Print:  123    0");
    EXPECT_EQ(shown(r, 19), "          Normal Print Size:   18");
    EXPECT_EQ(shown(r, 20), "      Line Spacing at 1/72\":   28");
    EXPECT_EQ(r.cell(31, 18).fg, 15);
    EXPECT_EQ(r.cell(31, 18).bg, 4);
    EXPECT_EQ(r.cell(34, 18).bg, 0);
    EXPECT_EQ(r.io.screen().column(), 36);
    EXPECT_EQ(r.io.screen().row(), 20);
}

TEST(SetupScreen, ArcPointChoiceTakesTheFirstCharacter) {
    struct Case {
        const char* entry;
        const char* points;
    };
    for (auto [entry, points] :
         {Case{"1", "4"}, Case{"21", "8"}, Case{"3", "16"}, Case{"4.5", "32"}, Case{"", "8"}}) {
        ProgramRun r;
        test::writeBytes(settingsFile(r), kDefaultFile);
        // Every other entry kept.
        r.io.typeRaw("N" + std::string(8, '\r') + "n\r" + entry + "\rc\r\r");
        EXPECT_EQ(r.runPart("", runPrinterSetup).end, End::Exit) << entry;
        EXPECT_EQ(r.program.printer.arcPointsText, points) << entry;
        EXPECT_EQ(r.program.printer.arcPointCount, readWholeNumber(points)) << entry;
    }
}

// The screen while the first long pause ran.
std::string rowDuringPause(const ProgramRun& r, int row) {
    for (const auto& e : r.io.events())
        if (e.kind == HeadlessEvent::Kind::Pause && e.value == 1200) return e.screen.rowText(row);
    return "no pause";
}

// A settings file that cannot be written says why and changes nothing on disk; what was typed is
// in use all the same for this run.
TEST(SetupScreen, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    ProgramRun r;
    const std::string old = fileOf(defaultsWith({{1, "99"}}));
    test::writeBytes(settingsFile(r), old);
    // Every entry kept but the monitor, which becomes M.
    r.io.typeRaw("N" + std::string(8, '\r') + "n\r\rm\r\r");
    test::RunResult result;
    {
        test::FileSizeLimit limit(16);
        result = r.runPart("", runPrinterSetup);
    }
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(rowDuringPause(r, 1).substr(0, 40),
              std::string("Cannot save PRINTER.DTA: file too large.").substr(0, 40));
    EXPECT_EQ(r.row(1).substr(0, 40), std::string(40, ' '));
    EXPECT_EQ(test::readBytes(settingsFile(r)), old);
    EXPECT_EQ(test::namesIn(r.io.directory()), std::vector<std::string>{"PRINTER.DTA"});
    EXPECT_EQ(r.program.con.monitorType, "M");
    EXPECT_EQ(r.program.printer.commandBytes[0], (std::array<std::int16_t, 4>{99, 0, 0, 0}));
}

// Started where no settings file can be made: the notice, the reason, and the run goes on with
// the defaults.
// The file VELDORIN makes takes the vertical factor that draws a square as a square on the
// adapter found: (72.072 / 30.075) x (4 x rows) / (3 x columns) of the mode the sketch uses.
TEST(FirstStart, TheVerticalFactorSuitsTheAdapter) {
    struct Case {
        Adapter adapter;
        const char* factor;
    };
    for (const Case& c :
         {Case{Adapter::VGA, "2.40"}, Case{Adapter::EGA, "1.75"}, Case{Adapter::EGA64, "1.75"},
          Case{Adapter::EGAMono, "1.75"}, Case{Adapter::Hercules, "1.54"},
          Case{Adapter::PC3270, "1.55"}, Case{Adapter::ATT400, "2.00"}, Case{Adapter::CGA, "1.00"},
          Case{Adapter::MCGA, "1.00"}}) {
        ProgramRun r;
        r.withPrinterSettings = false;
        r.io.graphics().install(c.adapter);
        r.run(" ");  // the setup screen of the first start
        EXPECT_EQ(shown(r, 14),
                  std::string("          Vertical Scaling Factor for F3 Sketch: ") + c.factor)
            << c.factor;
        EXPECT_EQ(shown(r, 13), "        Horizontal Scaling Factor for F3 Sketch: 1.0");
        EXPECT_EQ(printerFileLine(*readPrinterFile(settingsFile(r)), 34, 8), c.factor);
    }
    // A file that is there keeps what it holds.
    ProgramRun kept;
    kept.io.graphics().install(Adapter::EGA);
    test::writeBytes(settingsFile(kept), kDefaultFile);
    kept.run("");
    EXPECT_EQ(kept.program.printer.verticalScale, "1.0");
    EXPECT_EQ(test::readBytes(settingsFile(kept)), kDefaultFile);
}

TEST(FirstStart, ASettingsFileThatCannotBeCreatedLeavesTheDefaultsInUse) {
    ProgramRun r;
    r.withPrinterSettings = false;
    std::filesystem::create_directory(settingsFile(r));
    EXPECT_EQ(r.run(" Y").end, End::ScriptExhausted);  // at the main menu
    EXPECT_EQ(rowDuringPause(r, 1).substr(0, 51),
              "Cannot save PRINTER.DTA: a directory has that name.");
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile(r)));
    const PrinterSettings& s = r.program.printer;
    EXPECT_EQ(s.commandBytes[0], (std::array<std::int16_t, 4>{15, 0, 0, 0}));
    EXPECT_EQ(s.arcPointCount, 8);
    EXPECT_EQ(s.cornerCharacter, "248");
    EXPECT_EQ(r.program.con.monitorType, "C");
}

}  // namespace
}  // namespace veldorin
