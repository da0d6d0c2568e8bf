// A plat's figure on a page, as SVG, PDF or PNG bytes: the sides with their bearings and
// distances, the dashed gap, a north arrow, a scale bar and the closure and area at the foot.
#pragma once

#include <string>

#include "export/plat_figure.h"

namespace veldorin {

// The page: 11 by 8.5 inches, in points.
constexpr double kPageWidth = 792;
constexpr double kPageHeight = 612;
// A PNG has this many pixels per point (108 to the inch).
constexpr double kPngPixelsPerPoint = 1.5;

// The scale the figure is drawn at, in feet per inch: the smallest of 1, 2, 3, 4, 5, 6 and 8
// times a power of ten at which the figure and its labels fit the page.
double pageScale(const PlatFigure& figure);

std::string svgOf(const PlatFigure& figure);
std::string pdfOf(const PlatFigure& figure);
std::string pngOf(const PlatFigure& figure);

// Gives back what cairo and fontconfig keep for the whole process (fonts found, glyphs), when no
// more drawings are to be made; a later drawing finds them again.
void releaseDrawingCaches();

}  // namespace veldorin
