#include "sketch/printer_sketch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>

#include "core/corner_list.h"
#include "core/printer_bands.h"
#include "plat/entry_fixture.h"
#include "plat/entry_screen.h"
#include "printer/printer_settings.h"
#include "support/disk_files.h"
#include "support/paper_dots.h"
#include "support/screen_checks.h"

namespace veldorin {
namespace {

using test::EntryRun;
using test::row;

// A 100-foot square run N, E, S, W from its south-west corner.
const std::vector<std::string> kSquare = {"N0000E100", "N9000E100", "S0000E100", "N9000W100"};

struct SketchRun : EntryRun {
    explicit SketchRun(std::vector<std::string> plat = kSquare) { courses = std::move(plat); }
    std::vector<std::string> settings = defaultPrinterFileLines();

    // The entry editor on the plat with the settings file's values; the keys run out in it.
    void edit(std::string_view keys) {
        runPart(keys, [this](Program& p) {
            prepare(p);
            applyPrinterFile(p, settings);
            runEntryEditor(p);
        });
    }
    std::string device() const { return io.printed(PrinterChannel::Device); }
    std::string raw() const { return io.printed(PrinterChannel::Raw); }
    // The screen at the pause of the given length.
    const TextScreen* atPause(int ms) const {
        for (const auto& e : io.events())
            if (e.kind == HeadlessEvent::Kind::Pause && e.value == ms) return &e.screen;
        return nullptr;
    }
    // Back on the entry screen with the plat as it was entered.
    void expectEntryScreenAndPlat() const {
        EXPECT_EQ(texts(), courses);
        EXPECT_EQ(program.plat.list.count, static_cast<int>(courses.size()));
        EXPECT_EQ(text(2, 18, 17), "(N/S)  Direction:");
        EXPECT_EQ(listedLine(1), 1);
        EXPECT_EQ(cursorRow(), 18);
    }
};

CornerCommands proPrinter() {
    test::ProgramRun r;
    applyPrinterFile(r.program, defaultPrinterFileLines());
    const PrinterSettings& s = r.program.printer;
    return {printerCommandBytes(s, PrinterCommand::compressedPrint),
            printerCommandBytes(s, PrinterCommand::normalPrintSize),
            printerCommandBytes(s, PrinterCommand::lineSpacing72),
            printerCommandBytes(s, PrinterCommand::activateLineSpacing),
            printerCommandBytes(s, PrinterCommand::lineSpacingSixth),
            printerCommandBytes(s, PrinterCommand::doubleStrike),
            printerCommandBytes(s, PrinterCommand::cancelDoubleStrike)};
}

std::size_t count(const std::string& s, const std::string& part) {
    std::size_t n = 0;
    for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size()))
        ++n;
    return n;
}

// --- The F4 menu ---------------------------------------------------------------------------------

TEST(PrinterSketchMenu, OffersBothSketchesAndTakesOnlyAOrB) {
    SketchRun r;
    r.edit("<F4>x1");
    EXPECT_EQ(r.text(20, 10, 25), "A.  Corners only (faster)");
    EXPECT_EQ(r.text(20, 11, 19), "B.  Complete sketch");
    EXPECT_EQ(r.text(16, 12, 3), "==>");
    EXPECT_EQ(r.cell(20, 10).fg, 14);
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_TRUE(r.io.printed().empty());
}

TEST(PrinterSketchMenu, LeavingEitherSketchRestoresThePlatAndTheEntryScreen) {
    for (const char* keys : {"<F4>a0<Enter>", "<F4>b0<Enter>", "<F4>A<Enter>", "<F4>B<Enter>"}) {
        SketchRun r;
        r.edit(keys);
        SCOPED_TRACE(keys);
        r.expectEntryScreenAndPlat();
        EXPECT_TRUE(r.io.printed().empty());
    }
}

// --- The corners sketch --------------------------------------------------------------------------

TEST(CornerSketch, Dialogue) {
    SketchRun r;
    r.edit("<F4>A");
    EXPECT_EQ(row(r, 3), std::string(25, ' ') + "SCALED PRINTER SKETCH OF PLAT");
    EXPECT_EQ(row(r, 5), std::string(21, ' ') + "Scale should be entered in feet/inch.");
    EXPECT_EQ(row(r, 7), std::string(34, ' ') + "(0 to exit)");
    EXPECT_EQ(row(r, 9),
              std::string(11, ' ') + "Type of printer and paper selected is Normal (80 column).");
    EXPECT_EQ(row(r, 10), std::string(21, ' ') + "The minimum printable scale is     13");
    EXPECT_EQ(row(r, 13), std::string(34, ' ') + "Scale:");
    EXPECT_EQ(r.column(), 42);
    EXPECT_EQ(r.cell(2, 3).fg, 9);
}

TEST(CornerSketch, WideCarriage) {
    SketchRun r;
    r.settings[29] = "W";
    r.edit("<F4>A");
    EXPECT_EQ(row(r, 9),
              std::string(12, ' ') + "Type of printer and paper selected is Wide (132 column).");
    // 100 x 17.1 / 220 = 7.77
    EXPECT_EQ(row(r, 10), std::string(21, ' ') + "The minimum printable scale is      8");
}

TEST(CornerSketch, CharactersPerInchThatAreNoPositiveNumberCountAsTheDefault) {
    for (const char* cpi : {"0", "-3", "x"}) {
        SketchRun r;
        r.settings[28] = cpi;
        r.edit("<F4>A");
        EXPECT_EQ(row(r, 10), std::string(21, ' ') + "The minimum printable scale is     13")
            << cpi;
    }
}

TEST(CornerSketch, TheMinimumShownIsAccepted) {
    // 372 feet across: the least that fits is 48.19 feet to the inch, so 49 is the least whole
    // scale that prints.
    const std::vector<std::string> wide = {"N0000E100", "N9000E372", "S0000E100", "N9000W372"};
    SketchRun r(wide);
    r.edit("<F4>A");
    EXPECT_EQ(row(r, 10), std::string(21, ' ') + "The minimum printable scale is     49");
    SketchRun refused(wide), accepted(wide);
    refused.edit("<F4>A48<Enter>");
    EXPECT_EQ(row(refused, 2), std::string(10, ' ') + "Scale is too small.");
    accepted.edit("<F4>A49<Enter>");
    EXPECT_EQ(row(accepted, 11), "  Select==>");
}

TEST(CornerSketch, TooSmallScalesAreRefused) {
    for (const char* scale : {"12", "12.5", "00"}) {
        SketchRun r;
        r.edit(std::string("<F4>A") + scale + "<Enter>");
        SCOPED_TRACE(scale);
        EXPECT_EQ(row(r, 2), std::string(10, ' ') + "Scale is too small.");
        EXPECT_EQ(row(r, 13), std::string(34, ' ') + "Scale:");
        EXPECT_EQ(row(r, 10), "");  // the texts are not shown again
        EXPECT_EQ(r.column(), 42);
        EXPECT_TRUE(r.io.printed().empty());
    }
}

TEST(CornerSketch, HeadingChoices) {
    SketchRun r;
    r.edit("<F4>A13<Enter>");
    EXPECT_EQ(row(r, 5), "           1.  Sketch Heading \"PROPERTY SKETCH\"");
    EXPECT_EQ(row(r, 7), "           2.  No Heading");
    EXPECT_EQ(row(r, 9), "           3.  Write a Different Heading");
    EXPECT_EQ(row(r, 11), "  Select==>");
    EXPECT_TRUE(r.io.printed().empty());
}

// The square at 13 feet per inch: corners on lines 0 and -554 and in columns 0 and 132, margin 0.
TEST(CornerSketch, SquareAtScale13) {
    SketchRun r;
    r.edit("<F4>A13<Enter>41");
    CornerSketch expected;
    expected.corners = {{0, 0}, {0, 132}, {-554, 0}, {-554, 0}, {-554, 132}};
    expected.margin = 0;
    expected.heading = "PROPERTY SKETCH";
    expected.scale = 13;
    expected.cornerCharacter = 248;
    EXPECT_EQ(r.device(), cornerSketchBytes(expected, proPrinter()));
    EXPECT_EQ(r.device().back(), '\f');
    EXPECT_EQ(count(r.device(), "\x8d"), 3u);
    EXPECT_TRUE(r.raw().empty());
    r.expectEntryScreenAndPlat();
}

TEST(CornerSketch, NoHeadingPrintsFortyBlanks) {
    SketchRun r;
    r.edit("<F4>A20<Enter>2");
    EXPECT_EQ(r.device().substr(0, 6 + 4 + 40 + 2),
              std::string("\r\n\r\n\r\n\x1bG\0\0", 10) + std::string(40, ' ') + "\r\n");
}

TEST(CornerSketch, TypedHeading) {
    const std::string sixty = "SMITH TRACT, LOT 7 - BLOCK 12 (REVISED) " + std::string(20, 'x');
    ASSERT_EQ(sixty.size(), 60u);
    SketchRun r;
    // Typed with a slip taken back, an arrow key and five characters too many.
    r.edit("<F4>A20<Enter>3Q<BS>" + sixty.substr(0, 10) + "<Left>" + sixty.substr(10) + "yyyyy");
    // The bar and the hint, before Enter.
    EXPECT_EQ(r.text(1, 13, 15), "Enter Heading :");
    EXPECT_EQ(r.text(16, 13, 60), sixty);
    EXPECT_EQ(r.cell(16, 13).bg, 7);
    EXPECT_EQ(r.cell(16, 13).fg, 0);
    EXPECT_EQ(r.text(21, 14, 35), " Heading can be Up to 60 Characters");
    EXPECT_EQ(r.cell(21, 14).fg, 10);
    EXPECT_TRUE(r.io.printed().empty());

    SketchRun again;
    again.edit("<F4>A20<Enter>3" + sixty + "yyyyy<Enter>");
    const std::string& bytes = again.device();
    EXPECT_EQ(bytes.substr(10, 72), std::string(10, ' ') + sixty + "\r\n");  // columns 11 to 70
    again.expectEntryScreenAndPlat();
}

TEST(CornerSketch, AnArcGivesItsTracingCornersAndNotItsChord) {
    // The east side of the square bowed out by two tracing courses, with its chord.
    const std::vector<std::string> arc = {"N0000E100", "S4500E7.071A", "S4500W7.071A", "S0000E10C",
                                          "N9000E100", "S0000E100",    "N9000W100"};
    // The same courses as plain courses.
    const std::vector<std::string> noChord = {"N0000E100", "S4500E7.071", "S4500W7.071",
                                              "N9000E100", "S0000E100",   "N9000W100"};
    SketchRun r(arc), plain(noChord);
    r.edit("<F4>A20<Enter>1");
    plain.edit("<F4>A20<Enter>1");
    ASSERT_FALSE(r.device().empty());
    EXPECT_EQ(r.device(), plain.device());
    EXPECT_EQ(count(r.device(), "\xf8\x08"), 7u);  // six courses and the closing course
}

// --- The complete sketch -------------------------------------------------------------------------

TEST(CompleteSketch, PrinterNoticeStaysASecond) {
    SketchRun r;
    r.edit("<F4>B");
    const TextScreen* notice = r.atPause(1000);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(test::row(*notice, 13), std::string(25, ' ') + "INSURE THAT THE PRINTER IS ONE");
    EXPECT_EQ(row(r, 1), "                   The minimum printable scale is 13.");
    EXPECT_EQ(row(r, 2), "");
    EXPECT_EQ(row(r, 3), "                     Select a scale (0 to exit) :");
    EXPECT_EQ(r.cell(20, 1).fg, 14);
}

TEST(CompleteSketch, SidesAreContinuousWhateverRowTheFigureStartsOn) {
    // A lot of 50 by 140 feet typed from its north-east corner, its north side left to the
    // closing course. The steps past the ends of the two south courses leave the north side in
    // dot row 1, so the first band holds rows 1 to 7 and the next one rows 8 to 15.
    SketchRun r({"S0000E60.05", "S0000E80.05", "N9000W50", "N0000E140.09"});
    r.edit("<F4>B20<Enter>N");
    const auto dots = test::paperDots(r.raw());
    ASSERT_FALSE(dots.empty());
    const int top = dots.begin()->first;
    const int bottom = dots.rbegin()->first;
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 217 + 289);  // the steps down the two south courses
    // Each of the two sides has a dot in every row from the north side to the south side.
    for (int row = top; row <= bottom; ++row) {
        int inRow = 0;
        for (auto it = dots.lower_bound({row, 0}); it != dots.end() && it->first == row; ++it)
            ++inRow;
        EXPECT_GE(inRow, 2) << "row " << row;
    }
}

TEST(CompleteSketch, TooSmallScalesAreRefused) {
    SketchRun r;
    r.edit("<F4>B12.5<Enter>12<Enter>");
    EXPECT_EQ(row(r, 1), "          12 is too small.");
    EXPECT_EQ(row(r, 2), "                   The minimum printable scale is 13.");
    EXPECT_EQ(row(r, 4), "                     Select a scale (0 to exit) :");
    SketchRun decimal;
    decimal.edit("<F4>B12.5<Enter>");
    EXPECT_EQ(row(decimal, 1), "          0 is too small.");
    EXPECT_TRUE(r.io.printed().empty());
}

TEST(CompleteSketch, TooTallScaleIsRefused) {
    // 20,000 feet tall, 10 wide: 10 is wide enough, but 145 feet per inch is the least that
    // keeps the height within the dot rows.
    SketchRun r({"N0000E20000", "N9000E10", "S0000E20000", "N9000W10"});
    r.edit("<F4>B144<Enter>");
    EXPECT_EQ(row(r, 1), "          144 is too small.  The height needs a scale of 145.");
    EXPECT_EQ(row(r, 2), "                   The minimum printable scale is 2.");
    EXPECT_TRUE(r.io.printed().empty());
    SketchRun fits({"N0000E20000", "N9000E10", "S0000E20000", "N9000W10"});
    fits.edit("<F4>B145<Enter>N");
    EXPECT_FALSE(fits.raw().empty());
    fits.expectEntryScreenAndPlat();
}

TEST(CompleteSketch, PointsCalculatedAndTheCaption) {
    SketchRun r;
    r.edit("<F4>B13<Enter>");
    // 462 steps along each of the east and west courses, 554 along the north and south ones, and
    // one for the closing course of length 0.
    EXPECT_EQ(row(r, 5), "       Points Calculated:  2033");
    EXPECT_EQ(row(r, 8), "            Print Scale on Plat Sketch? (Y/N) :");
    const std::string bands = r.raw();
    EXPECT_EQ(bands.substr(0, 5), std::string("\x1b\x33\x18\r\n"));
    EXPECT_EQ(bands.substr(bands.size() - 5), std::string("\x1b\x33\x24\r\n"));
    EXPECT_EQ((bands.size() - 5) % 489, 0u);
}

TEST(CompleteSketch, CaptionOnYesOnly) {
    SketchRun yes, no;
    yes.edit("<F4>B13<Enter>y");
    no.edit("<F4>B13<Enter>n");
    EXPECT_EQ(yes.raw(), no.raw() + scaleCaptionBytes(13));
    EXPECT_TRUE(yes.device().empty());
    yes.expectEntryScreenAndPlat();
    no.expectEntryScreenAndPlat();
}

TEST(CompleteSketch, WidthAndMarginAtTheMinimumScale) {
    // 799.6 feet across at 101 feet per inch: 475 dots wide, 2 dots of margin.
    SketchRun r({"N0000E300", "N9000E799.6", "S0000E300", "N9000W799.6"});
    r.edit("<F4>B101<Enter>N");
    const std::string bytes = r.raw();
    ASSERT_GT(bytes.size(), 489u);
    std::size_t least = 480, greatest = 0;
    for (std::size_t band = 0; band + 489 <= bytes.size(); band += 489)
        for (std::size_t c = 0; c < 480; ++c)
            if (bytes[band + 9 + c] != 0)
                least = std::min(least, c), greatest = std::max(greatest, c);
    // The north-east corner (a hair north of the north-west one) starts the walk, in column
    // 2 + 475; the west course's last step lands one dot past the west side, in column 1.
    EXPECT_EQ(greatest, 2u + 475);
    EXPECT_EQ(least, 1u);
}

TEST(CompleteSketch, AnArcIsPrintedAsItsTracingCourses) {
    const std::vector<std::string> arc = {"N0000E100", "S4500E7.071A", "S4500W7.071A", "S0000E10C",
                                          "N9000E100", "S0000E100",    "N9000W100"};
    // The same courses as plain courses.
    const std::vector<std::string> noChord = {"N0000E100", "S4500E7.071", "S4500W7.071",
                                              "N9000E100", "S0000E100",   "N9000W100"};
    SketchRun r(arc), plain(noChord);
    r.edit("<F4>B20<Enter>N");
    plain.edit("<F4>B20<Enter>N");
    ASSERT_FALSE(r.raw().empty());
    EXPECT_EQ(r.raw(), plain.raw());
}

// --- A printer that fails ------------------------------------------------------------------------

// The sketch stops where the printer failed; row 1 says why until a key, then the entry screen
// comes back with the plat in its entered order. A complete sketch that failed offers no scale.
TEST(PrinterFailure, StopsEitherSketchAndTellsWhy) {
    struct Case {
        const char* keys;
        std::size_t taken;
    };
    for (const auto& c : {Case{"<F4>A13<Enter>1", 0}, Case{"<F4>A13<Enter>1", 40},
                          Case{"<F4>B13<Enter>", 0}, Case{"<F4>B13<Enter>", 1000}}) {
        SCOPED_TRACE(std::string(c.keys) + " after " + std::to_string(c.taken));
        SketchRun waiting;
        waiting.io.failPrinterAfter(c.taken, "disk full");
        waiting.edit(c.keys);
        EXPECT_EQ(waiting.text(1, 1, 55),
                  "Printing stopped (PRINTER.PRN: disk full). Press a key.");
        EXPECT_EQ(waiting.io.printed().size(), c.taken);
        EXPECT_EQ(test::bells(waiting), 1);
        EXPECT_FALSE(waiting.io.inPrintJob());
        // Nothing after the failure: no scale is asked for a sketch that was not printed.
        for (int r = 2; r <= 25; ++r)
            EXPECT_EQ(waiting.row(r).find("Print Scale"), std::string::npos);

        SketchRun r;
        r.io.failPrinterAfter(c.taken, "disk full");
        r.edit(std::string(c.keys) + "<F10>");
        r.expectEntryScreenAndPlat();
        EXPECT_EQ(r.io.keysLeft(), 0u);
    }
}

// From the first band to the scale, the sketch is one job: the printer stays this program's while
// the scale is asked, and is given back after it.
TEST(PrinterFailure, TheCompleteSketchAndItsScaleAreOneJob) {
    SketchRun r;
    const auto file = r.io.directory() / "PRINTER.PRN";
    r.io.printTo({file, "PRINTER.PRN", std::nullopt});
    const auto othersMayPrint = [&] {
        const int probe = ::open(file.c_str(), O_WRONLY);
        const bool free = ::flock(probe, LOCK_EX | LOCK_NB) == 0;
        ::close(probe);
        return free;
    };
    std::optional<bool> freeAtTheQuestion;
    r.io.onKeyRead([&] {
        if (r.row(8).find("Print Scale on Plat Sketch?") != std::string::npos && !freeAtTheQuestion)
            freeAtTheQuestion = othersMayPrint();
    });
    r.edit("<F4>B13<Enter>Y");
    ASSERT_TRUE(freeAtTheQuestion);
    EXPECT_FALSE(*freeAtTheQuestion);
    EXPECT_TRUE(othersMayPrint());
    EXPECT_EQ(r.io.printJobs(), 1);
    EXPECT_EQ(test::readBytes(file), r.raw());
    EXPECT_EQ(r.raw().substr(r.raw().size() - scaleCaptionBytes(13).size()), scaleCaptionBytes(13));
}

}  // namespace
}  // namespace veldorin
