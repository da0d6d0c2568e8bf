#include "core/printer_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/paper_dots.h"

namespace veldorin {
namespace {

std::vector<Dot> ordered(std::vector<Dot> dots) {
    PlotPoints points;
    for (Dot d : dots)
        insertDot(points, d);
    return orderedDots(points);
}

std::vector<std::string> texts(const BandTable& band) {
    std::vector<std::string> out;
    for (const BandEntry& e : band)
        out.push_back(bandEntryText(e));
    return out;
}

unsigned byteAt(const std::string& bytes, int column) {
    return static_cast<unsigned char>(bytes.at(static_cast<std::size_t>(column)));
}

TEST(PrinterBands, LastBandCodesARunAndASingleDot) {
    const auto dots = ordered({{15, 50}, {16, 100}, {16, 101}, {16, 102}, {16, 103}, {17, 104}});
    const auto bands = codeBands(dots, Dot{17, 104});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(texts(bands[0]), std::vector<std::string>{"00500015S"});
    EXPECT_EQ(texts(bands[1]), (std::vector<std::string>{"01000016C", "01030016S", "01040017S"}));
    const std::string bytes = bandColumnBytes(bands[1]);
    ASSERT_EQ(bytes.size(), 480u);
    for (int c = 0; c < 480; ++c) {
        const unsigned expected = c >= 100 && c <= 103 ? 128 : c == 104 ? 64 : 0;
        EXPECT_EQ(byteAt(bytes, c), expected) << c;
    }
}

TEST(PrinterBands, ARunKeepsItsDotWhereAnotherRowHasOne) {
    const auto dots = ordered({{16, 100}, {16, 101}, {16, 102}, {16, 103}, {16, 104}, {18, 102}});
    const auto bands = codeBands(dots, Dot{18, 102});
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(texts(bands[0]), (std::vector<std::string>{"01000016C", "01040016S", "01020018S"}));
    const std::string bytes = bandColumnBytes(bands[0]);
    EXPECT_EQ(byteAt(bytes, 101), 128u);
    EXPECT_EQ(byteAt(bytes, 102), 128u | 32u);
    EXPECT_EQ(byteAt(bytes, 104), 128u);
    EXPECT_EQ(byteAt(bytes, 105), 0u);
}

TEST(PrinterBands, EachRowIsOnItsOwnPinOfItsBand) {
    // A figure that starts in row 14: its first band is rows 8 to 15, and row 14 is on the band's
    // seventh pin, not its top one, so that row 16 on the next band's top pin comes right below
    // row 15.
    const auto dots = ordered({{14, 30}, {15, 31}, {16, 31}});
    const auto bands = codeBands(dots, Dot{16, 31});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(texts(bands[0]), (std::vector<std::string>{"00300014S", "00310015S"}));
    EXPECT_EQ(texts(bands[1]), std::vector<std::string>{"00310016S"});
    EXPECT_EQ(byteAt(bandColumnBytes(bands[0]), 30), 2u);
    EXPECT_EQ(byteAt(bandColumnBytes(bands[0]), 31), 1u);
    EXPECT_EQ(byteAt(bandColumnBytes(bands[1]), 31), 128u);
}

TEST(PrinterBands, TheGreatestDotAloneInItsBandIsOnItsOwnPin) {
    // Row 13 alone in the band of rows 8 to 15: its pin is the sixth.
    const auto dots = ordered({{3, 40}, {13, 41}});
    const auto bands = codeBands(dots, Dot{13, 41});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(texts(bands[1]), std::vector<std::string>{"00410013S"});
    EXPECT_EQ(byteAt(bandColumnBytes(bands[0]), 40), 16u);
    EXPECT_EQ(byteAt(bandColumnBytes(bands[1]), 41), 4u);
}

TEST(PrinterBands, BandsWithoutADotStillMoveThePaper) {
    // Rows 2 and 29: the bands of rows 8 to 15 and 16 to 23 are sent empty, so that row 29 lands
    // 27 rows below row 2.
    const auto dots = ordered({{2, 10}, {29, 11}});
    const auto bands = codeBands(dots, Dot{29, 11});
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_TRUE(bands[1].empty());
    EXPECT_TRUE(bands[2].empty());
    EXPECT_EQ(bandColumnBytes(bands[1]), std::string(480, '\0'));
    EXPECT_EQ(byteAt(bandColumnBytes(bands[0]), 10), 32u);
    EXPECT_EQ(byteAt(bandColumnBytes(bands[3]), 11), 4u);
    EXPECT_EQ(completeSketchBytes(dots, Dot{29, 11}).size(), 4 * (9 + 480) + 5u);
}

TEST(PrinterBands, ABandOfManyEntriesIsPrintedWhole) {
    // 200 single dots in one row: 200 entries in one band.
    std::vector<Dot> dots;
    for (std::uint16_t c = 0; c < 400; c += 2)
        dots.push_back({3, c});
    const auto bands = codeBands(ordered(dots), dots.back());
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].size(), 200u);
    const std::string bytes = bandColumnBytes(bands[0]);
    for (int c = 0; c < 480; ++c)
        EXPECT_EQ(byteAt(bytes, c), c < 400 && c % 2 == 0 ? 16u : 0u) << c;
}

TEST(PrinterBands, OneDotAloneIsPrinted) {
    const auto bands = codeBands({{5, 9}}, Dot{5, 9});
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(texts(bands[0]), std::vector<std::string>{"00090005S"});
}

TEST(PrinterBands, StreamOfBandsAndTheFinalSpacing) {
    const auto dots = ordered({{15, 50}, {16, 100}, {16, 101}, {17, 104}});
    const std::string bytes = completeSketchBytes(dots, Dot{17, 104});
    const std::string head = std::string("\x1b\x33\x18\r\n\x1b\x4b\xe0\x01", 9);
    ASSERT_EQ(bytes.size(), 2 * (9 + 480) + 5);
    EXPECT_EQ(bytes.substr(0, 9), head);
    EXPECT_EQ(byteAt(bytes, 9 + 50), 1u);  // row 15 alone in its band: its bottom pin
    EXPECT_EQ(bytes.substr(489, 9), head);
    EXPECT_EQ(byteAt(bytes, 498 + 100), 128u);
    EXPECT_EQ(byteAt(bytes, 498 + 104), 64u);
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x1b\x33\x24\r\n"));
}

TEST(PrinterBands, NoDotsGiveOnlyTheFinalSpacing) {
    EXPECT_EQ(completeSketchBytes({}, Dot{}), std::string("\x1b\x33\x24\r\n"));
}

TEST(PrinterBands, ScaleCaption) {
    EXPECT_EQ(scaleCaptionBytes(101),
              std::string("\x1b\x45\r\n\x1b\x0e        Scale : 101 feet per inch.\r\n\x1b\x46"));
}

// A large figure of long straight courses, and the same dots kept in a plain ordered set.
TEST(PrinterBands, LargeFigureMatchesAPlainOrderedSet) {
    constexpr double kDegree = 3.14159265 / 180;
    struct Leg {
        double degrees, feet;
        bool south, west;
    };
    const std::vector<Leg> legs{{90, 790, true, false},  {0, 4000, true, false},
                                {30, 800, true, true},   {90, 390, false, true},
                                {0, 4693, false, false}, {45, 100, false, false},
                                {45, 100, true, true}};
    DotPlotter plotter;
    plotter.scale = 100;
    plotter.startColumn = 3;
    std::set<Dot> plain;
    Dot greatest;
    long steps = 0;
    for (const Leg& leg : legs)
        plotCourse(plotter, {leg.degrees * kDegree, leg.feet, leg.south, leg.west}, [&] {
            ++steps;
            const long r = std::lround(plotter.y), c = 3 + std::lround(plotter.x);
            if (r < 0 || r >= kDotRows || c < 0 || c >= kDotColumns) return;
            const Dot d{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(c)};
            plain.insert(d);
            if (greatest < d) greatest = d;
        });
    ASSERT_GT(plain.size(), 5000u);
    EXPECT_EQ(plotter.points.lastPoint, greatest);
    const std::vector<Dot> reference(plain.begin(), plain.end());
    const std::string bytes =
        completeSketchBytes(orderedDots(plotter.points), plotter.points.lastPoint);
    EXPECT_EQ(bytes, completeSketchBytes(reference, greatest));
    // On paper, every dot plotted and nothing else, each in its row.
    std::set<std::pair<int, int>> expected;
    for (Dot d : plain)
        expected.insert({d.row - plain.begin()->row / 8 * 8, d.column});
    EXPECT_EQ(test::paperDots(bytes), expected);
}

}  // namespace
}  // namespace veldorin
