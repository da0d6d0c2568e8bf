#include "compute/results_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/plats.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::End;
using test::fillPlat;
using test::ProgramRun;

const std::string kBlank(80, ' ');

std::string indented(int blanks, std::string_view text) {
    return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

// The row as shown, blanks after the text dropped.
std::string shown(const ProgramRun& r, int row) {
    std::string text = r.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

struct Results {
    ProgramRun r;
    test::RunResult result;
    Results(const test::Courses& courses, std::string_view keys = "",
            DistanceUnit unit = DistanceUnit::Feet, double arcArea = 0) {
        r.program.con.monitorType = "C";
        fillPlat(r.program.plat, courses, AngleMode::Minutes, unit);
        r.program.plat.arcAreaTotal = arcArea;
        result = r.runPart(keys, showResults);
    }
};

// The screen as it stands while it waits for a key.
TEST(ResultsScreen, Layout) {
    Results f(test::kClockwiseSquare);
    ASSERT_EQ(f.result.end, End::ScriptExhausted);
    const ProgramRun& r = f.r;
    const std::string expected[] = {
        "",
        "",
        indented(28, "RESULTS OF PLAT CHECKING"),
        "",
        " " +
            [] {
                std::string s;
                for (int i = 0; i < 78; ++i)
                    s += "▓";
                return s;
            }(),
        "",
        indented(20, "The easting error  is 0.0000 feet."),
        indented(20, "The northing error is 0.0000 feet."),
        indented(20, "The gap in closure is 0.0000 feet."),
        "",
        indented(20, "The precision of the field survey is"),
        indented(20, "          0.00 per 10,000"),
        "",
        indented(20, "The area computes to be  0.2296  acres."),
        "",
        indented(20, "or 10,000 square feet."),
        "",
        "",
        "",
        "",
        "PRESS ANY KEY TO CONTINUE",
    };
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(shown(r, row), row <= 21 ? expected[row - 1] : "") << "row " << row;
    // Light green on black throughout.
    for (auto [column, row] : {std::pair{29, 3}, {2, 5}, {21, 7}, {45, 14}, {21, 16}}) {
        EXPECT_EQ(r.cell(column, row).fg, 10) << column << "," << row;
        EXPECT_EQ(r.cell(column, row).bg, 0) << column << "," << row;
    }
}

TEST(ResultsScreen, Figures) {
    struct Case {
        test::Courses courses;
        DistanceUnit unit;
        double arcArea;
        int row;
        const char* text;
    };
    const Case cases[] = {
        {test::kCounterClockwiseSquare, DistanceUnit::Feet, 0, 14,
         "The area computes to be  -0.2296  acres."},
        {test::kCounterClockwiseSquare, DistanceUnit::Feet, 0, 16, "or -10,000 square feet."},
        {{"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"},
         DistanceUnit::Feet,
         0,
         7,
         "The easting error  is -0.5000 feet."},
        {{"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"},
         DistanceUnit::Feet,
         0,
         9,
         "The gap in closure is 0.5000 feet."},
        {{"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"},
         DistanceUnit::Feet,
         0,
         12,
         "         12.48 per 10,000"},
        {{"N0000E10", "N9000E10", "S0000E10", "N9000W10"},
         DistanceUnit::Chains,
         0,
         14,
         "The area computes to be  10.0000  acres."},
        {{"N0000E10", "N9000E10", "S0000E10", "N9000W10"},
         DistanceUnit::Chains,
         0,
         16,
         "or 435,600 square feet."},
        {{"N0000E100"}, DistanceUnit::Feet, 0, 8, "The northing error is 100.0000 feet."},
        {{"N0000E100"}, DistanceUnit::Feet, 0, 12, "         10000.00 per 10,000"},
        // An empty plat: nothing but the arc area.
        {{}, DistanceUnit::Feet, 0, 14, "The area computes to be  0.0000  acres."},
        {{}, DistanceUnit::Feet, 0, 16, "or 0 square feet."},
        {{}, DistanceUnit::Feet, 1234567.4, 16, "or 1,234,567 square feet."},
    };
    for (const Case& c : cases) {
        Results f(c.courses, "", c.unit, c.arcArea);
        EXPECT_EQ(shown(f.r, c.row), indented(20, c.text)) << c.text;
    }
}

TEST(ResultsScreen, TheKeyStaysForTheEntryScreen) {
    Results f(test::kClockwiseSquare, "x");
    EXPECT_EQ(f.result.end, End::Exit);
    EXPECT_EQ(f.r.io.keysLeft(), 1u);
    EXPECT_EQ(f.r.row(14), kBlank);
}

TEST(ResultsScreen, MonochromeShowsTheAcreageInGrey) {
    ProgramRun r;
    r.program.con.monitorType = "M";
    fillPlat(r.program.plat, test::kClockwiseSquare);
    r.runPart("", showResults);
    EXPECT_EQ(r.cell(21, 14).fg, 10);  // set directly
    EXPECT_EQ(r.cell(46, 14).fg, 7);   // through the monitor mapping
    // The empty line after the acreage is the indent, written in the mapped colours; the one
    // after the gap is a bare line end.
    EXPECT_EQ(r.cell(20, 15).fg, 7);
    EXPECT_EQ(r.cell(21, 15).fg, 10);
    EXPECT_EQ(r.cell(20, 10).fg, 10);
}

// --- The printed report ----------------------------------------------------------------------

std::string lines(std::initializer_list<std::string_view> texts) {
    std::string out;
    for (std::string_view t : texts)
        out += std::string(t) + "\r\n";
    return out;
}

std::string rule() {
    return "        " + std::string(64, static_cast<char>(205));
}

std::string heading() {
    return lines({rule(), indented(25, "ACREAGE, CLOSURE, AND ERROR OF PLAT"), rule(), "",
                  "        Line #"});
}

const std::string kDegree(1, static_cast<char>(248));

std::string squareTable() {
    return lines({"          1   North   00" + kDegree + "   00'   East      100 feet.",
                  "          2   North   90" + kDegree + "   00'   East      100 feet.",
                  "          3   South   00" + kDegree + "   00'   East      100 feet.",
                  "          4   North   90" + kDegree + "   00'   West      100 feet."});
}

std::string squareFigures() {
    return lines({"", "", indented(17, "The easting error  is 0.0000 feet."),
                  indented(17, "The northing error is 0.0000 feet."),
                  indented(17, "The gap in closure is 0.0000 feet."), "",
                  indented(17, "The precision of the field survey is "),
                  indented(17, "    0.00 feet error per 10,000 feet traverse."), indented(17, ""),
                  indented(17, "The area computes to be 0.230  acres."), indented(17, ""),
                  indented(17, "or 10,000 square feet.")});
}

const std::string kNormalSize("\x12\0\0\0", 4);
const std::string kDoubleStrike("\x1bG\0\0", 4);
const std::string kCancelDoubleStrike("\x1bH\0\0", 4);
const std::string kSixLineEnds = "\r\n\r\n\r\n\r\n\r\n\r\n";

struct Report {
    ProgramRun r;
    test::RunResult result;
    // Before: how the printer behaves, set up before the report runs.
    Report(const test::Courses& courses, std::string_view keys, AngleMode mode = AngleMode::Minutes,
           DistanceUnit unit = DistanceUnit::Feet,
           const std::function<void(HeadlessPlatform&)>& before = {}) {
        if (before) before(r.io);
        r.program.con.monitorType = "C";
        r.program.printer.commandBytes = {{{15, 0, 0, 0},
                                           {18, 0, 0, 0},
                                           {27, 65, 1, 0},
                                           {27, 50, 0, 0},
                                           {27, 65, 12, 0},
                                           {27, 71, 0, 0},
                                           {27, 72, 0, 0}}};
        fillPlat(r.program.plat, courses, mode, unit);
        result = r.runPart(keys, printResults);
    }
    // The report's lines on paper, without the line ends.
    std::vector<std::string> printedLines() const {
        std::vector<std::string> out;
        const std::string& bytes = r.io.printed(PrinterChannel::Report);
        std::size_t start = 0, end;
        while ((end = bytes.find("\r\n", start)) != std::string::npos) {
            out.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
};

TEST(PrintedReport, DestinationQuestion) {
    Report f(test::kClockwiseSquare, "");
    EXPECT_EQ(f.r.text(10, 10, 26), "Console (1)  Printer (2): ");
    EXPECT_EQ(f.r.cell(10, 10).fg, 10);
    EXPECT_EQ(f.r.io.screen().column(), 36);
}

TEST(PrintedReport, DoubleStrikeOnThePrinter) {
    Report f(test::kClockwiseSquare, "3x2qd");
    EXPECT_EQ(f.result.end, End::Exit);
    EXPECT_EQ(f.r.io.printed(), kNormalSize + kDoubleStrike + kSixLineEnds + heading() +
                                    squareTable() + squareFigures() + "\r\n" + kCancelDoubleStrike);
    EXPECT_EQ(f.r.io.printed(PrinterChannel::Device),
              kNormalSize + kDoubleStrike + kCancelDoubleStrike);
    EXPECT_FALSE(f.r.program.compute.printingToPrinter);
    EXPECT_EQ(f.r.io.keysLeft(), 0u);
}

TEST(PrintedReport, SingleStrikeCancelsBeforeOnly) {
    Report f(test::kClockwiseSquare, "2s");
    EXPECT_EQ(f.r.io.printed(), kNormalSize + kCancelDoubleStrike + kSixLineEnds + heading() +
                                    squareTable() + squareFigures() + "\r\n");
}

// F10 is 0 and 68 ("D"), F9 0 and 67 ("C"): neither answers the strike question or the pause.
TEST(PrintedReport, ExtendedKeysAnswerNothing) {
    Report printer(test::kClockwiseSquare, "2<F10>s");
    EXPECT_EQ(printer.r.io.printed(PrinterChannel::Device), kNormalSize + kCancelDoubleStrike);

    const test::Courses seventeen(17, "N0000E100");
    Report console(seventeen, "1<F9>");
    EXPECT_EQ(console.result.end, End::ScriptExhausted);
    EXPECT_EQ(shown(console.r, 23), "Press \"C\" to Continue");
}

TEST(PrintedReport, PrinterScreen) {
    Report f(test::kClockwiseSquare, "2");
    EXPECT_EQ(f.r.text(20, 12, 19), "TURN THE PRINTER ON");
    EXPECT_EQ(shown(f.r, 14), "           Single  (S)  or Double  (D)  Strike? ===>");
    EXPECT_EQ(f.r.cell(20, 12).fg, 10);
    EXPECT_TRUE(f.r.program.compute.printingToPrinter);
    EXPECT_EQ(f.r.io.printed(), "");
}

TEST(PrintedReport, OnTheConsole) {
    Report f(test::kClockwiseSquare, "1");
    ASSERT_EQ(f.result.end, End::ScriptExhausted);  // waiting for a key at the end
    std::vector<std::string> expected;
    for (const std::string& block : {heading(), squareTable(), squareFigures()}) {
        std::size_t start = 0, end;
        while ((end = block.find("\r\n", start)) != std::string::npos) {
            expected.push_back(block.substr(start, end - start));
            start = end + 2;
        }
    }
    expected.insert(expected.end(), {"", "", "PRESS ANY KEY TO CONTINUE"});
    // 5 + 4 + 12 rows, then the pause two line ends further down: all on the screen from row 1.
    ASSERT_EQ(expected.size(), 24u);
    for (int row = 1; row <= 24; ++row) {
        std::string want = expected[static_cast<std::size_t>(row - 1)];
        std::string got;
        for (int c = 1; c <= 80; ++c)
            got += static_cast<char>(f.r.cell(c, row).ch);
        got.erase(got.find_last_not_of(' ') + 1);
        want.erase(want.find_last_not_of(' ') + 1);
        EXPECT_EQ(got, want) << "row " << row;
    }
    EXPECT_EQ(f.r.cell(9, 1).fg, 10);
    EXPECT_EQ(f.r.io.printed(), "");
}

TEST(PrintedReport, TableLines) {
    struct Case {
        AngleMode mode;
        DistanceUnit unit;
        const char* course;
        std::string line;
    };
    const std::string d = kDegree;
    const Case cases[] = {
        {AngleMode::Minutes, DistanceUnit::Feet, "N4530E123.45",
         "          1   North   45" + d + "   30'   East      123.45 feet."},
        {AngleMode::Minutes, DistanceUnit::Feet, "S0000W5.5",
         "          1   South   00" + d + "   00'   West        5.5 feet."},
        {AngleMode::Minutes, DistanceUnit::Feet, "S0000W1234.56",
         "          1   South   00" + d + "   00'   West    1,234.56 feet."},
        {AngleMode::Minutes, DistanceUnit::Feet, "N1000E250",
         "          1   North   10" + d + "   00'   East      250 feet."},
        // A point past the tenth column: no blanks at all.
        {AngleMode::Minutes, DistanceUnit::Feet, "N1000E1234567.5",
         "          1   North   10" + d + "   00'   East1,234,567.5 feet."},
        {AngleMode::Minutes, DistanceUnit::Chains, "N1000E2.5",
         "          1   North   10" + d + "   00'   East        2.5 chains"},
        {AngleMode::Seconds, DistanceUnit::Feet, "S053015W66.5A",
         "          1   South   05" + d + "   30'   15\"   West       66.5 feet.   ARC"},
        {AngleMode::Seconds, DistanceUnit::Feet, "N900000E70.71C",
         "          1   North   90" + d + "   00'   00\"   East       70.71 feet. CHORD"},
        // Letters other than N, S, E and W write no word; an empty distance a blank.
        {AngleMode::Minutes, DistanceUnit::Feet, "n1000x",
         "          1   10" + d + "   00'          feet."},
    };
    for (const Case& c : cases) {
        Report f({c.course}, "2s", c.mode, c.unit);
        const auto printed = f.printedLines();
        ASSERT_GT(printed.size(), 11u);
        EXPECT_EQ(printed[11], c.line) << c.course;
    }
}

// A plat file may hold any byte. A form feed and "ESC K" in a course text once made the printer
// eject the page and take the closure lines for bit-image data; on paper each such byte is a "?",
// on the screen its character.
TEST(PrintedReport, ControlBytesOfACourseTextAreNotSentToThePrinter) {
    const std::string course = std::string("N4\x0c") + "30E\x1bK\x8d\x7f\xe9" + ".5";
    Report printer({course}, "2s");
    const auto printed = printer.printedLines();
    ASSERT_GT(printed.size(), 11u);
    // The separator goes in as the distance's length asks, whatever its characters.
    EXPECT_EQ(printed[11],
              "          1   North   4?" + kDegree + "   30'   East   ?K,??\xe9.5 feet.");
    const std::string& bytes = printer.r.io.printed(PrinterChannel::Report);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        const bool lineEnd = bytes.compare(i, 2, "\r\n") == 0 || (i > 0 && bytes[i - 1] == '\r');
        EXPECT_TRUE(code >= 32 ? (code < 127 || code >= 160) : lineEnd) << "byte " << i;
    }

    Report console({course}, "1");
    EXPECT_EQ(console.r.cell(24, 6).ch, 0x0c);
}

// The report stops where the printer failed, wherever that is; row 1 says why until a key is
// pressed, and the report returns with nothing more printed.
TEST(PrintedReport, APrinterThatFailsStopsTheReportAndSaysWhy) {
    const std::string whole = kNormalSize + kDoubleStrike + kSixLineEnds + heading() +
                              squareTable() + squareFigures() + "\r\n" + kCancelDoubleStrike;
    for (const std::size_t taken :
         {std::size_t{0}, std::size_t{6}, std::size_t{300}, whole.size() - 1}) {
        SCOPED_TRACE(taken);
        const auto failing = [taken](HeadlessPlatform& io) {
            io.failPrinterAfter(taken, "disk full");
        };
        Report waiting(test::kClockwiseSquare, "2d", AngleMode::Minutes, DistanceUnit::Feet,
                       failing);
        EXPECT_EQ(waiting.result.end, End::ScriptExhausted);
        EXPECT_EQ(shown(waiting.r, 1), "Printing stopped (PRINTER.PRN: disk full). Press a key.");
        EXPECT_EQ(waiting.r.io.printed(), whole.substr(0, taken));
        EXPECT_FALSE(waiting.r.io.inPrintJob());

        Report f(test::kClockwiseSquare, "2d<Up>", AngleMode::Minutes, DistanceUnit::Feet, failing);
        EXPECT_EQ(f.result.end, End::Exit);
        EXPECT_EQ(f.r.io.keysLeft(), 0u);
        EXPECT_EQ(shown(f.r, 1), "");
        EXPECT_FALSE(f.r.program.compute.printingToPrinter);
        EXPECT_EQ(f.r.program.plat.list.count, 4);
    }
}

// Real destinations that fail: a full device, and a pipe that no program reads, which is waited
// for (the keys still read) until Esc.
TEST(PrintedReport, RealPrintersThatFail) {
    struct Case {
        std::string destination;
        std::string name;
        const char* keys;
        const char* message;
    };
    const std::string kFarAway =
        "/no/such/place/for/the/printer/output/of/this/county/surveyor/printouts/PRINTER.PRN";
    ProgramRun dir;
    const auto fifo = dir.io.directory() / "FIFO";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& c :
         {Case{"/dev/full", "/dev/full", "2s",
               "Printing stopped (/dev/full: disk full). Press a key."},
          Case{fifo, "FIFO", "2s<Esc>",
               "Printing stopped (FIFO: no program reads it). Press a key."},
          // A long path gives way in its middle, the reason whole.
          Case{kFarAway, kFarAway, "2s",
               "Printing stopped (/no/such/plac.../PRINTER.PRN: no such directory). Press a "
               "key."}}) {
        Report f(test::kClockwiseSquare, c.keys, AngleMode::Minutes, DistanceUnit::Feet,
                 [&](HeadlessPlatform& io) {
                     io.printTo({c.destination, c.name, std::nullopt});
                 });
        EXPECT_EQ(f.result.end, End::ScriptExhausted) << c.destination;
        EXPECT_EQ(shown(f.r, 1), c.message);
        EXPECT_EQ(f.r.io.printed(), "");
        EXPECT_EQ(f.r.io.printerWaits().size(), c.name == "FIFO" ? 1u : 0u);
    }
}

TEST(PrintedReport, ChainsFiguresAreInFeet) {
    Report f({"N0000E10", "N9000E10", "S0000E10", "N9000W10"}, "2s", AngleMode::Minutes,
             DistanceUnit::Chains);
    const auto printed = f.printedLines();
    EXPECT_EQ(printed.end()[-2], indented(17, "or 435,600 square feet."));
    EXPECT_EQ(printed.end()[-4], indented(17, "The area computes to be 10.000  acres."));
}

TEST(PrintedReport, EmptyPlat) {
    Report f({}, "2s");
    const auto printed = f.printedLines();
    ASSERT_EQ(printed.size(), 6u + 5u + 12u + 1u);
    EXPECT_EQ(printed[10], "        Line #");
    EXPECT_EQ(printed[11], "");
    EXPECT_EQ(printed[20], indented(17, "The area computes to be 0.000  acres."));
    EXPECT_EQ(printed[22], indented(17, "or 0 square feet."));
}

TEST(PrintedReport, AFormFeedEveryFortyLinesOnThePrinter) {
    test::Courses courses(80, "N0000E1");
    Report f(courses, "2s");
    const std::string& bytes = f.r.io.printed();
    const std::string line40 =
        "         40   North   00" + kDegree + "   00'   East        1 feet.";
    const std::string line80 =
        "         80   North   00" + kDegree + "   00'   East        1 feet.";
    EXPECT_NE(bytes.find(line40 + "\r\n\f\r\n         41"), std::string::npos);
    EXPECT_NE(bytes.find(line80 + "\r\n\f\r\n\r\n"), std::string::npos);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
}

TEST(PrintedReport, TheConsolePausesEverySeventeenLines) {
    test::Courses courses(17, "N0000E1");
    {
        Report f(courses, "1");
        ASSERT_EQ(f.result.end, End::ScriptExhausted);
        // 5 heading rows and 17 lines, then the pause at the cursor.
        EXPECT_EQ(f.r.text(1, 22, 11), "         17");
        EXPECT_EQ(shown(f.r, 23), "Press \"C\" to Continue");
    }
    {
        Report f(courses, "1xC");
        ASSERT_EQ(f.result.end, End::ScriptExhausted);
        // Cleared, two line ends, then the figures: two line ends more before the first.
        EXPECT_EQ(shown(f.r, 5), indented(17, "The easting error  is 0.0000 feet."));
        EXPECT_EQ(shown(f.r, 6), indented(17, "The northing error is 17.0000 feet."));
        EXPECT_EQ(f.r.io.keysLeft(), 0u);
    }
    {
        Report f(test::Courses(16, "N0000E1"), "1");
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(f.r.row(row).find("Press \"C\""), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace veldorin
