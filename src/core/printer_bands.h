// The complete printer sketch on paper: the ordered dots cut into bands of eight dot rows, each
// band run-length coded, and each band sent as one line of 8-pin bit-image graphics.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plot_points.h"

namespace veldorin {

// A band's dot, or the start or end of a run of horizontally adjacent dots in one row.
struct BandEntry {
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    char kind = 'S';  // 'C' a run starts here; 'S' a single dot or the last dot of a run
    friend bool operator==(const BandEntry&, const BandEntry&) = default;
};
// Dots inside a run have no entry; entries are in the dots' order. It grows as a band needs.
using BandTable = std::vector<BandEntry>;

// "01000016C": column and row in four digits each, then the kind.
std::string bandEntryText(const BandEntry& entry);

// Cuts the ordered dots into bands, in print order, from the band of the least row on. Band k
// holds the rows 8k to 8k + 7; a band between two others that holds no dot is an empty table,
// so that the paper moves on by its rows all the same. lastPoint always closes a band.
std::vector<BandTable> codeBands(const std::vector<Dot>& ordered, Dot lastPoint);

// The band's 480 column bytes: each dot on pin (row mod 8), bit 128 the top pin and bit 1 the
// bottom one, so that the rows of successive bands join; a run sets its row's bit in every
// column from its start to its end.
std::string bandColumnBytes(const BandTable& band);

// Fixed Epson bit-image control sequences.
inline constexpr std::string_view kBandLineSpacing{"\x1b\x33\x18", 3};   // 24/216 inch: 8 dot rows
inline constexpr std::string_view kTextLineSpacing{"\x1b\x33\x24", 3};   // 36/216 inch: 1/6 inch
inline constexpr std::string_view kGraphicsLine{"\x1b\x4b\xe0\x01", 4};  // 480 columns follow
inline constexpr std::string_view kEmphasisedOn{"\x1b\x45", 2};
inline constexpr std::string_view kEmphasisedOff{"\x1b\x46", 2};
inline constexpr std::string_view kDoubleWidthLine{"\x1b\x0e", 2};
inline constexpr std::string_view kLineEnd{"\r\n", 2};

// One band as sent: the band line spacing, a line end, the graphics line header and the 480
// column bytes. No line end follows: the next band's (or the final one) moves the paper on.
std::string bandBytes(const BandTable& band);

// Every band of the dots in turn, handed to send one band at a time, then the text line spacing
// and a line end.
void printBands(const std::vector<Dot>& ordered, Dot lastPoint,
                const std::function<void(std::string_view)>& send);
// The same, gathered.
std::string completeSketchBytes(const std::vector<Dot>& ordered, Dot lastPoint);

// The caption under the drawing: emphasised, double width, the scale in feet per inch.
std::string scaleCaptionBytes(long scale);

}  // namespace veldorin
