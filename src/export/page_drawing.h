// A plat's figure on letter pages, as SVG, PDF or PNG bytes (see page_layout.h for what a page
// shows). The PDF carries on the tables of numbered calls on as many pages as they need; SVG and
// PNG are one page each.
#pragma once

#include <cstddef>
#include <string>

#include "export/page_layout.h"
#include "export/plat_figure.h"

namespace veldorin {

// A PNG has this many pixels per point (108 to the inch), and says so in its header, so that
// it prints at the scale it is drawn at.
constexpr double kPngPixelsPerPoint = 1.5;

struct Drawing {
    std::string bytes;
    // Calls the drawing numbers but has no room to list: a PDF lists them all.
    std::size_t unlistedCalls = 0;
};

Drawing svgOf(const PlatFigure& figure);
Drawing pdfOf(const PlatFigure& figure);
Drawing pngOf(const PlatFigure& figure);

// Gives back what cairo and fontconfig keep for the whole process (fonts found, glyphs), when no
// more drawings are to be made; a later drawing finds them again.
void releaseDrawingCaches();

}  // namespace veldorin
