// Byte streams as the program sends them to the printer, built for the printout tests.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace veldorin::test {

inline const std::string kNormalSize("\x12\0\0\0", 4);
inline const std::string kCompressed("\x0f\0\0\0", 4);
inline const std::string kSpacing72(
    "\x1b"
    "A\x01\0",
    4);
inline const std::string kActivateSpacing(
    "\x1b"
    "2\0\0",
    4);
inline const std::string kSpacingSixth(
    "\x1b"
    "A\x0c\0",
    4);
inline const std::string kDoubleStrike("\x1bG\0\0", 4);
inline const std::string kCancelDoubleStrike("\x1bH\0\0", 4);
inline const std::string kLineEnd = "\r\n";

inline std::string lineEnds(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += kLineEnd;
    return out;
}

// The corners sketch of a 100-foot square at 13 feet to the inch, compressed print of 17.1 to
// the inch: two corners on its top line and, 554/72 inch lower, three on its bottom line.
inline std::string squareCornersSketch() {
    const std::string mark =
        kNormalSize + kDoubleStrike + "\xf8\b" + kCancelDoubleStrike + kCompressed + " ";
    const std::string blanks132(132, ' ');
    std::string out = lineEnds(3) + kDoubleStrike;
    const std::string heading = "PROPERTY SKETCH";
    out += std::string((80 - heading.size()) / 2, ' ') + heading + kLineEnd + kCancelDoubleStrike;
    out += lineEnds(4) + kCompressed + kSpacing72 + kActivateSpacing;
    out += mark + "\x8d" + blanks132 + mark;
    out += lineEnds(554) + mark + "\x8d" + mark + "\x8d" + blanks132 + mark;
    out += kSpacingSixth + kActivateSpacing + kNormalSize + lineEnds(2);
    out += lineEnds(3) + kDoubleStrike + "               SCALE: 13 feet per Inch" + kLineEnd +
           kCancelDoubleStrike + "\f";
    return out;
}

using Dots = std::set<std::pair<int, int>>;  // (row, column), 72 rows and 60 columns an inch

// A complete sketch's bands: 1/9-inch spacing, each band of 8 dot rows one graphics line of 480
// columns (the top row on the top pin), then 1/6-inch spacing and a line end.
inline std::string completeSketch(const Dots& dots) {
    std::string out;
    if (dots.empty()) return out;
    const int lastRow = dots.rbegin()->first;
    for (int top = dots.begin()->first / 8 * 8; top <= lastRow; top += 8) {
        std::string columns(480, '\0');
        bool any = false;
        for (const auto& [row, column] : dots)
            if (row >= top && row < top + 8) {
                columns[static_cast<std::size_t>(column)] = static_cast<char>(
                    static_cast<unsigned char>(columns[static_cast<std::size_t>(column)]) |
                    (0x80 >> (row - top)));
                any = true;
            }
        if (!any) continue;
        out += std::string(
                   "\x1b"
                   "3\x18") +
               kLineEnd + "\x1bK\xe0\x01" + columns;
    }
    out += std::string(
               "\x1b"
               "3$") +
           kLineEnd;
    return out;
}

// The outline of a square and its diagonal, 2 inches across, centred on the line.
inline Dots squareWithDiagonal() {
    Dots dots;
    for (int i = 0; i <= 120; ++i) {
        dots.insert({0, 180 + i});
        dots.insert({144, 180 + i});
    }
    for (int row = 0; row <= 144; ++row) {
        dots.insert({row, 180});
        dots.insert({row, 300});
        dots.insert({row, 180 + (row * 120 + 72) / 144});
    }
    return dots;
}

}  // namespace veldorin::test
