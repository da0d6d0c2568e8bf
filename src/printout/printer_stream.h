// What a dot-matrix printer puts on paper for a byte stream: the marks of every page, read from
// the two command dialects the program sends (IBM ProPrinter codes for the report and the
// corners sketch, Epson 9-pin bit images for the complete sketch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
inline constexpr double kFormHeight = 11;  // inches, either carriage

// The width of the forms, in inches.
double formWidth(const PaperFormat& paper);

// Receives each page of a printout in turn; the page is gone once the call returns.
using PageSink = std::function<void(const PrintedPage&)>;

// The most marks a page is drawn with. A page printed solid at the finest density (240 columns
// and 72 pin rows to the inch across the wide carriage) has 2.6 million dots; a page of the
// smallest characters, every one struck four times, some 150,000 impressions. What a stream piles
// onto one page beyond these, over and over the same places, is left out rather than held.
inline constexpr std::size_t kMostDotsOnAPage = 4'000'000;
inline constexpr std::size_t kMostGlyphsOnAPage = 1'000'000;

struct PagesPrinted {
    std::size_t pages = 0;
    std::size_t marksLeftOut = 0;  // beyond the most a page is drawn with
};

// Reads the whole stream as a printer switched on at the top of a form would. A stream cut
// inside a command prints what came before it; unknown commands are passed over with their
// parameters. Each page goes to `page` as soon as the paper has left it and is then forgotten,
// so that however long the stream only one page's marks are held (and the rest of those that
// ran over its bottom). Blank pages between pages with marks are handed over too, none after
// the last.
PagesPrinted printPages(std::string_view bytes, const PaperFormat& paper, const PageSink& page);

// All the pages at once, as printPages hands them over.
Printout printStream(std::string_view bytes, const PaperFormat& paper = {});

}  // namespace veldorin
