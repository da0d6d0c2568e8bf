// What a dot-matrix printer puts on paper for a byte stream: the marks of every page, read from
// the two command dialects the program sends (IBM ProPrinter codes for the report and the
// corners sketch, Epson 9-pin bit images for the complete sketch).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace veldorin {

struct PaperFormat {
    // The wide carriage takes 14 7/8-inch forms with a 13.6-inch line; the normal one 8.5-inch
    // forms with an 8-inch line.
    bool wideCarriage = false;
    // The printer's compressed pitch, as PRINTER.DTA tells it.
    double condensedCharsPerInch = 17.1;
};

// One pin's dot, its centre in inches from the page's top left corner.
struct PrintedDot {
    double x = 0;
    double y = 0;
};

// One impression of a character cell: its top left corner in inches, its width (the pitch, or
// twice it in double width); every cell is 1/6 inch high.
struct PrintedGlyph {
    double x = 0;
    double y = 0;
    double width = 0;
    std::uint8_t code = 0;  // code page 437
};

struct PrintedPage {
    std::vector<PrintedDot> dots;
    std::vector<PrintedGlyph> glyphs;
    bool blank() const { return dots.empty() && glyphs.empty(); }
};

struct Printout {
    double pageWidth = 8.5;  // inches
    double pageHeight = 11;
    std::vector<PrintedPage> pages;  // no blank page at the end
};

inline constexpr double kDotDiameter = 1.0 / 72;
inline constexpr double kCellHeight = 1.0 / 6;

// Reads the whole stream as a printer switched on at the top of a form would. A stream cut
// inside a command prints what came before it; unknown commands are passed over with their
// parameters. The marks grow at most with the length of the stream.
Printout printStream(std::string_view bytes, const PaperFormat& paper = {});

}  // namespace veldorin
