// The corners-only printer sketch: each corner of the figure marked with one character in
// compressed print, the paper moved on in 1/72-inch steps, under a heading and over the scale.
#pragma once

#include <string>
#include <vector>

namespace veldorin {

// A corner's place on paper, relative to the start corner: its printer line in 1/72-inch steps
// (negative to the south) and its compressed-print column (negative to the west).
struct Corner {
    long line = 0;
    long column = 0;
    friend bool operator==(const Corner&, const Corner&) = default;
};

// Northernmost line first; on one line, west to east.
void sortCorners(std::vector<Corner>& corners);

// The configured printer commands the sketch sends, each as its bytes.
struct CornerCommands {
    std::string compressedPrint;
    std::string normalPrintSize;
    std::string lineSpacing72;
    std::string activateLineSpacing;
    std::string lineSpacingSixth;
    std::string doubleStrike;
    std::string cancelDoubleStrike;
};

struct CornerSketch {
    std::vector<Corner> corners;  // sorted
    long margin = 0;              // blanks before relative column 0
    std::string heading;          // at most 60 characters; empty for none
    long scale = 0;               // feet per inch
    unsigned char cornerCharacter = 0;
};

// The whole printout, up to and including the closing form feed. Corners on one line are reached
// by a carriage return with bit 7 set (141) and a fresh count of blanks from the left edge;
// corners further south by that many 1/72-inch line ends.
std::string cornerSketchBytes(const CornerSketch& sketch, const CornerCommands& commands);

}  // namespace veldorin
