#include "core/corner_list.h"

#include <gtest/gtest.h>

#include <tuple>

namespace veldorin {
namespace {

// The default IBM ProPrinter commands.
CornerCommands proPrinter() {
    return {std::string("\x0f\0\0\0", 4),     std::string("\x12\0\0\0", 4),
            std::string("\x1b\x41\x01\0", 4), std::string("\x1b\x32\0\0", 4),
            std::string("\x1b\x41\x0c\0", 4), std::string("\x1b\x47\0\0", 4),
            std::string("\x1b\x48\0\0", 4)};
}

std::string lineEnds(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\r\n";
    return s;
}

TEST(CornerList, SortsNorthernmostFirstThenWestToEast) {
    std::vector<Corner> corners{{0, 132}, {-554, 132}, {-554, 0}, {-554, 0}, {0, 0}, {-3, -7}};
    sortCorners(corners);
    const std::vector<Corner> expected{{0, 0},    {0, 132},  {-3, -7},
                                       {-554, 0}, {-554, 0}, {-554, 132}};
    EXPECT_EQ(corners, expected);
}

// A 100-foot square run N, E, S, W from its south-west corner, at 13 feet per inch, 17.1
// characters per inch: walked from the north-west corner.
TEST(CornerList, SquareAtScale13) {
    const CornerCommands c = proPrinter();
    CornerSketch s;
    s.corners = {{0, 132}, {-554, 132}, {-554, 0}, {-554, 0}, {0, 0}};
    sortCorners(s.corners);
    s.margin = 0;
    s.heading = "PROPERTY SKETCH";
    s.scale = 13;
    s.cornerCharacter = 248;
    const std::string mark = c.normalPrintSize + c.doubleStrike + "\xf8\x08" +
                             c.cancelDoubleStrike + c.compressedPrint + " ";
    const std::string blanks132(132, ' ');
    const std::string expected =
        lineEnds(3) + c.doubleStrike + std::string(32, ' ') + "PROPERTY SKETCH" + lineEnds(1) +
        c.cancelDoubleStrike + lineEnds(4) + c.compressedPrint + c.lineSpacing72 +
        c.activateLineSpacing + mark + "\x8d" + blanks132 + mark + lineEnds(554) + mark + "\x8d" +
        mark + "\x8d" + blanks132 + mark + c.lineSpacingSixth + c.activateLineSpacing +
        c.normalPrintSize + lineEnds(5) + c.doubleStrike +
        "               SCALE: 13 feet per Inch" + lineEnds(1) + c.cancelDoubleStrike + "\x0c";
    EXPECT_EQ(cornerSketchBytes(s, c), expected);
}

std::string headingLine(const std::string& heading) {
    CornerSketch s;
    s.heading = heading;
    s.scale = 1;
    const std::string bytes = cornerSketchBytes(s, proPrinter());
    const std::size_t from = 6 + 4;  // three line ends, then double strike
    return bytes.substr(from, bytes.find('\r', from) - from);
}

TEST(CornerList, HeadingCentredOnAnEightyColumnLine) {
    const std::string sixty(60, 'H');
    EXPECT_EQ(headingLine(sixty), std::string(10, ' ') + sixty);  // columns 11 to 70
    EXPECT_EQ(headingLine(""), std::string(40, ' '));
    EXPECT_EQ(headingLine("AB"), std::string(39, ' ') + "AB");
}

TEST(CornerList, MarginAndColumnsCountBlanksFromTheLeftEdge) {
    CornerSketch s;
    s.corners = {{0, -3}, {-1, 2}};
    s.margin = 5;
    s.scale = 20;
    s.cornerCharacter = '*';
    const CornerCommands c = proPrinter();
    const std::string mark = c.normalPrintSize + c.doubleStrike + "*\x08" + c.cancelDoubleStrike +
                             c.compressedPrint + " ";
    const std::string bytes = cornerSketchBytes(s, c);
    const std::string body = std::string(2, ' ') + mark + lineEnds(1) + std::string(7, ' ') + mark;
    EXPECT_NE(bytes.find(c.activateLineSpacing + body + c.lineSpacingSixth), std::string::npos);
}

// The blanks before a mark are the margin plus the corner's column, however few.
TEST(CornerList, BlanksBeforeEachMark) {
    const CornerCommands c = proPrinter();
    const std::string mark = c.normalPrintSize + c.doubleStrike + "*";
    for (const auto& [margin, column, blanks] :
         {std::tuple{0, 1, 1}, std::tuple{1, 0, 1}, std::tuple{3, -2, 1}, std::tuple{2, 0, 2},
          std::tuple{0, 0, 0}, std::tuple{2, -2, 0}, std::tuple{4, 5, 9}}) {
        CornerSketch s;
        s.corners = {{0, column}};
        s.margin = margin;
        s.cornerCharacter = '*';
        const std::string bytes = cornerSketchBytes(s, c);
        EXPECT_NE(bytes.find(c.activateLineSpacing + std::string(blanks, ' ') + mark),
                  std::string::npos)
            << margin << " + " << column;
        EXPECT_EQ(bytes.find(c.activateLineSpacing + std::string(blanks + 1, ' ')),
                  std::string::npos)
            << margin << " + " << column;
    }
}

TEST(CornerList, NoBlanksBeforeACornerLeftOfTheEdge) {
    CornerSketch s;
    s.corners = {{0, -4}};
    s.margin = 2;
    s.cornerCharacter = '*';
    const CornerCommands c = proPrinter();
    const std::string bytes = cornerSketchBytes(s, c);
    EXPECT_NE(bytes.find(c.activateLineSpacing + c.normalPrintSize + c.doubleStrike + "*"),
              std::string::npos);
}

}  // namespace
}  // namespace veldorin
