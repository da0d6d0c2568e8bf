#include "core/corner_list.h"

#include <algorithm>

namespace veldorin {

namespace {

constexpr char kBackspace = 8;
constexpr char kFormFeed = 12;
// A carriage return with bit 7 set: back to the left edge without moving the paper.
constexpr char kReturnOnLine = static_cast<char>(141);
constexpr long kHeadingLineWidth = 80;

std::string lineEnds(long count) {
    std::string s;
    for (long i = 0; i < count; ++i)
        s += "\r\n";
    return s;
}

}  // namespace

void sortCorners(std::vector<Corner>& corners) {
    std::stable_sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) {
        return a.line != b.line ? a.line > b.line : a.column < b.column;
    });
}

std::string cornerSketchBytes(const CornerSketch& s, const CornerCommands& c) {
    std::string out = lineEnds(3);
    out += c.doubleStrike;
    // Right-aligned in a field that centres it on an 80-column line.
    const long length = static_cast<long>(s.heading.size());
    const long field = (kHeadingLineWidth - length) / 2 + length;
    if (field > length) out += std::string(static_cast<std::size_t>(field - length), ' ');
    out += s.heading;
    out += lineEnds(1);
    out += c.cancelDoubleStrike;
    out += lineEnds(4);
    out += c.compressedPrint;
    out += c.lineSpacing72;
    out += c.activateLineSpacing;

    const std::string mark = c.normalPrintSize + c.doubleStrike +
                             static_cast<char>(s.cornerCharacter) + kBackspace +
                             c.cancelDoubleStrike + c.compressedPrint + ' ';
    const Corner* previous = nullptr;
    for (const Corner& corner : s.corners) {
        if (previous) {
            if (corner.line == previous->line)
                out += kReturnOnLine;
            else
                out += lineEnds(previous->line - corner.line);
        }
        const long blanks = s.margin + corner.column;
        if (blanks >= 1) out += std::string(static_cast<std::size_t>(blanks), ' ');
        out += mark;
        previous = &corner;
    }

    out += c.lineSpacingSixth;
    out += c.activateLineSpacing;
    out += c.normalPrintSize;
    out += lineEnds(2);
    out += lineEnds(3);
    out += c.doubleStrike;
    out += "               SCALE: " + std::to_string(s.scale) + " feet per Inch";
    out += lineEnds(1);
    out += c.cancelDoubleStrike;
    out += kFormFeed;
    return out;
}

}  // namespace veldorin
