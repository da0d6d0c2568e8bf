// What the printer puts on paper, as marks and positions.
#include "printout/printer_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "printed_streams.h"
#include "printout/page_drawing.h"

namespace veldorin {
namespace {

using namespace std::string_literals;

constexpr double kLeftMargin = 0.25;  // inches, the 8-inch line on 8.5-inch paper
constexpr double kHair = 1e-9;

std::string glyphCodes(const PrintedPage& page) {
    std::string out;
    for (const PrintedGlyph& g : page.glyphs)
        out += static_cast<char>(g.code);
    return out;
}

TEST(PrinterStream, TextAtTenToTheInchOnSixthInchLines) {
    const Printout p = printStream("AB\r\nC");
    ASSERT_EQ(p.pages.size(), 1u);
    const auto& g = p.pages[0].glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(g[0].x, kLeftMargin, kHair);
    EXPECT_NEAR(g[1].x, kLeftMargin + 0.1, kHair);
    EXPECT_NEAR(g[1].width, 0.1, kHair);
    EXPECT_NEAR(g[2].x, kLeftMargin, kHair);
    EXPECT_NEAR(g[2].y - g[0].y, 1.0 / 6, kHair);
}

TEST(PrinterStream, CompressedPrintAndBack) {
    const Printout p = printStream(
        "\x0f"
        "AB\x12"
        "C");
    const auto& g = p.pages[0].glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(g[1].x - g[0].x, 1 / 17.1, kHair);
    EXPECT_NEAR(g[2].x - g[1].x, 1 / 17.1, kHair);
    EXPECT_NEAR(g[2].width, 0.1, kHair);
    PaperFormat paper;
    paper.condensedCharsPerInch = 20;
    EXPECT_NEAR(printStream("\x0f"
                            "A",
                            paper)
                    .pages[0]
                    .glyphs[0]
                    .width,
                0.05, kHair);
}

// ESC A n is kept until ESC 2 takes it into use; ESC 3 n is in 1/216 inch at once.
TEST(PrinterStream, LineSpacingCommands) {
    struct Case {
        std::string bytes;
        double feed;  // inches between the two letters
    } cases[] = {
        {"A\x1b"
         "A\x01\nB",
         1.0 / 6},
        {"A\x1b"
         "A\x01\x1b"
         "2\nB",
         1.0 / 72},
        {"\x1b"
         "A\x0c\x1b"
         "2A\nB",
         1.0 / 6},
        {"A\x1b"
         "3\x18\nB",
         1.0 / 9},
        {"A\x1b"
         "3$\nB",
         1.0 / 6},
        {"A\x1b"
         "2\nB",
         1.0 / 6},
        {"A\x1b"
         "J\x6c"
         "B",
         0.5},
    };
    for (const Case& c : cases) {
        const Printout p = printStream(c.bytes);
        ASSERT_EQ(p.pages[0].glyphs.size(), 2u) << c.bytes;
        EXPECT_NEAR(p.pages[0].glyphs[1].y - p.pages[0].glyphs[0].y, c.feed, kHair) << c.bytes;
    }
}

TEST(PrinterStream, CarriageReturnsAndBackspace) {
    // 141 returns the carriage without moving the paper; BS overstrikes at the current pitch.
    const Printout p = printStream(
        "AB\x8d"
        "C  D\bE");
    const auto& g = p.pages[0].glyphs;
    ASSERT_EQ(glyphCodes(p.pages[0]), "ABCDE");
    EXPECT_NEAR(g[2].x, kLeftMargin, kHair);
    EXPECT_NEAR(g[2].y, g[0].y, kHair);
    EXPECT_NEAR(g[4].x, g[3].x, kHair);
    EXPECT_NEAR(printStream("\bA").pages[0].glyphs[0].x, kLeftMargin, kHair);
}

TEST(PrinterStream, SecondImpressions) {
    const auto impressions = [](const std::string& bytes) {
        return printStream(bytes).pages[0].glyphs;
    };
    const auto plain = impressions("A");
    ASSERT_EQ(plain.size(), 1u);
    const auto strike = impressions("\x1bGA\x1bHB");
    ASSERT_EQ(strike.size(), 3u);
    EXPECT_NEAR(strike[1].y - strike[0].y, 1.0 / 216, kHair);
    EXPECT_NEAR(strike[1].x, strike[0].x, kHair);
    const auto bold = impressions(
        "\x1b"
        "EA\x1b"
        "FB");
    ASSERT_EQ(bold.size(), 3u);
    EXPECT_NEAR(bold[1].x - bold[0].x, 1.0 / 120, kHair);
    EXPECT_EQ(impressions("\x1b"
                          "E\x1bGA")
                  .size(),
              4u);
}

// ESC SO and SO widen the rest of one line only.
TEST(PrinterStream, DoubleWidthForOneLine) {
    for (const std::string& bytes : {std::string("\x1b\x0e"
                                                 "AB\r\nC"),
                                     std::string("\x0e"
                                                 "AB\nC")}) {
        const Printout p = printStream(bytes);
        const auto& g = p.pages[0].glyphs;
        ASSERT_EQ(g.size(), 3u);
        EXPECT_NEAR(g[0].width, 0.2, kHair);
        EXPECT_NEAR(g[1].x - g[0].x, 0.2, kHair);
        EXPECT_NEAR(g[2].width, 0.1, kHair);
    }
}

// ESC W takes the byte 1 or the digit "1" for on, 0 or "0" for off, and holds across lines.
TEST(PrinterStream, DoubleWidthOnAndOff) {
    for (const std::string& bytes : {std::string("\x1bW1AB\x1bW0C"),
                                     std::string("\x1bW\x01"
                                                 "AB\x1bW\x00"
                                                 "C",
                                                 9),
                                     std::string("\x1bW1A\r\nB\x1bW0C")}) {
        const Printout p = printStream(bytes);
        ASSERT_EQ(p.pages.size(), 1u);
        const auto& g = p.pages[0].glyphs;
        ASSERT_EQ(glyphCodes(p.pages[0]), "ABC");
        EXPECT_NEAR(g[0].width, 0.2, kHair);
        EXPECT_NEAR(g[1].width, 0.2, kHair);
        EXPECT_NEAR(g[2].width, 0.1, kHair);
    }
}

TEST(PrinterStream, GraphicsColumnsAndPins) {
    // Column 0: the top pin and the bottom pin; column 2: the fourth pin.
    const Printout p =
        printStream(std::string("\x1bK\x03\x00\x81\x00\x10"
                                "A",
                                8));
    const auto& dots = p.pages[0].dots;
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_NEAR(dots[0].x, kLeftMargin + 1.0 / 120, kHair);
    EXPECT_NEAR(dots[1].y - dots[0].y, 7.0 / 72, kHair);
    EXPECT_NEAR(dots[2].x - dots[0].x, 2.0 / 60, kHair);
    EXPECT_NEAR(dots[2].y - dots[0].y, 3.0 / 72, kHair);
    // The data are image bytes, never commands, and the text goes on after them.
    ASSERT_EQ(glyphCodes(p.pages[0]), "A");
    EXPECT_NEAR(p.pages[0].glyphs[0].x, kLeftMargin + 3.0 / 60, kHair);
}

// Bands of 8 dot rows at 1/9-inch spacing meet with neither a gap nor an overlap.
TEST(PrinterStream, CompleteSketchBandsJoin) {
    test::Dots line;
    for (int row = 3; row < 70; ++row)
        line.insert({row, 240});
    const Printout p = printStream(test::completeSketch(line));
    ASSERT_EQ(p.pages.size(), 1u);
    std::vector<double> ys;
    for (const PrintedDot& d : p.pages[0].dots)
        ys.push_back(d.y);
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), line.size());
    for (std::size_t i = 1; i < ys.size(); ++i)
        EXPECT_NEAR(ys[i] - ys[i - 1], 1.0 / 72, kHair) << i;
}

// The 1/72-inch feeds give the sketch its true height.
TEST(PrinterStream, CornersSketchHeight) {
    const Printout p = printStream(test::squareCornersSketch());
    ASSERT_EQ(p.pages.size(), 1u);
    std::vector<PrintedGlyph> corners;
    for (const PrintedGlyph& g : p.pages[0].glyphs)
        if (g.code == 248) corners.push_back(g);
    // Five corners, each struck twice.
    ASSERT_EQ(corners.size(), 10u);
    EXPECT_NEAR(corners[8].y - corners[0].y, 554.0 / 72, kHair);
    EXPECT_NEAR(corners[2].x - corners[0].x, 132 / 17.1, kHair);
    EXPECT_NEAR(corners[0].width, 0.1, kHair);
}

TEST(PrinterStream, PagesEndAtFormFeedAndAtTheBottomOfTheForm) {
    EXPECT_EQ(printStream("A\fB").pages.size(), 2u);
    EXPECT_EQ(printStream("A\f").pages.size(), 1u) << "a blank trailing page is left out";
    EXPECT_EQ(printStream("\f\f").pages.size(), 0u);
    EXPECT_EQ(printStream("A\f\fB").pages.size(), 3u) << "a blank page between is fed out";
    // 66 lines of 1/6 inch fill the form; the next line feed starts a new one.
    std::string bytes = "A" + std::string(65, '\n') + "B\nC";
    const Printout p = printStream(bytes);
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(glyphCodes(p.pages[0]), "AB");
    EXPECT_NEAR(p.pages[0].glyphs[1].y, 65.0 / 6, kHair);
    EXPECT_EQ(glyphCodes(p.pages[1]), "C");
    EXPECT_NEAR(p.pages[1].glyphs[0].y, 0, kHair);
}

// Continuous forms: a character printed across the perforation shows on both sides of it.
TEST(PrinterStream, MarksAcrossTheBottomOfTheForm) {
    const Printout p = printStream(std::string(65, '\n') +
                                   "\x1b"
                                   "3\x1e\nX");
    ASSERT_EQ(p.pages.size(), 2u);
    ASSERT_EQ(glyphCodes(p.pages[0]), "X");
    ASSERT_EQ(glyphCodes(p.pages[1]), "X");
    EXPECT_NEAR(p.pages[0].glyphs[0].y, 65.0 / 6 + 30.0 / 216, kHair);
    EXPECT_NEAR(p.pages[1].glyphs[0].y, p.pages[0].glyphs[0].y - 11, kHair);
}

TEST(PrinterStream, LongLinesWrap) {
    const Printout p = printStream(std::string(81, 'X'));
    const auto& g = p.pages[0].glyphs;
    ASSERT_EQ(g.size(), 81u);
    EXPECT_NEAR(g[79].x, kLeftMargin + 7.9, kHair);
    EXPECT_NEAR(g[80].x, kLeftMargin, kHair);
    EXPECT_NEAR(g[80].y - g[0].y, 1.0 / 6, kHair);
    PaperFormat wide;
    wide.wideCarriage = true;
    const Printout w = printStream(std::string(136, 'X'), wide);
    EXPECT_NEAR(w.pageWidth, 14.875, kHair);
    EXPECT_NEAR(w.pages[0].glyphs[135].y, w.pages[0].glyphs[0].y, kHair);
}

// Commands the printer knows but does not need here are passed over with their parameters.
TEST(PrinterStream, UnknownCommandsAreNeverPrinted) {
    const std::string cases[] = {
        "\x1bx1A"s,
        "\x1b-\x01"s + "A",
        "\x1b@A"s,
        "\x1b"
        "C\x00\x0b"s +
            "A",
        "\x1b"
        "B\x05\x0a\x00"s +
            "A",
        "\x1b$\x10\x00"s + "A",
        "\x1b~A"s,
        "\x1b*\x01\x02\x00\x41\x41"s + "A",
        "\x1b^\x00\x01\x00\x41\x41"s + "A",
        "\x07\x00\x7f"s + "A",
    };
    for (const std::string& bytes : cases) {
        const Printout p = printStream(bytes);
        ASSERT_EQ(p.pages.size(), 1u) << testing::PrintToString(bytes);
        EXPECT_EQ(glyphCodes(p.pages[0]), "A") << testing::PrintToString(bytes);
    }
}

TEST(PrinterStream, StreamCutInsideACommand) {
    for (const std::string& bytes : {std::string("AB\x1b"),
                                     std::string("AB\x1b"
                                                 "3"),
                                     std::string("AB\x1bK\x10"),
                                     std::string("AB\x1b"
                                                 "B\x05"),
                                     std::string("AB\x1b*\x01")}) {
        const Printout p = printStream(bytes);
        ASSERT_EQ(p.pages.size(), 1u);
        EXPECT_EQ(glyphCodes(p.pages[0]), "AB");
        EXPECT_TRUE(p.pages[0].dots.empty());
    }
    // A graphics line cut short prints the columns that came.
    const Printout p = printStream(std::string("\x1bK\x10\x00\x80\x80", 6));
    EXPECT_EQ(p.pages.at(0).dots.size(), 2u);
}

TEST(PrinterStream, RandomBytes) {
    std::mt19937 random(14);
    for (int run = 0; run < 200; ++run) {
        std::string bytes(static_cast<std::size_t>(random() % 4000), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 256);
        const Printout p = printStream(bytes);
        std::size_t marks = 0;
        for (const PrintedPage& page : p.pages) {
            marks += page.dots.size() + page.glyphs.size();
            for (const PrintedDot& d : page.dots)
                EXPECT_TRUE(d.y > -kDotDiameter && d.y < p.pageHeight + kDotDiameter);
            for (const PrintedGlyph& g : page.glyphs)
                EXPECT_TRUE(g.y > -kCellHeight && g.y < p.pageHeight);
        }
        // At most 8 dots (and their rest on the next form) or 4 impressions per byte.
        EXPECT_LE(marks, 16 * bytes.size());
        EXPECT_LE(p.pages.size(), bytes.size() + 1);
        if (run < 5 && !p.pages.empty()) {
            const PageImage image = drawPage(p, 0, 36);
            EXPECT_EQ(image.grey.size(), static_cast<std::size_t>(image.width) * image.height);
        }
    }
}

}  // namespace
}  // namespace veldorin
