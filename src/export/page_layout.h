// A plat's figure laid out on letter pages in landscape: the sides, with arcs as arcs, at a round
// scale; each side's label, or its number where the label would overprint another or is longer
// than the side; the tables of the numbered calls beside the figure and, where they run on, on
// pages of their own; the dashed gap, the point of beginning, a north arrow, a scale bar, the
// title and the closure and area at the foot.
#pragma once

#include "export/page_items.h"
#include "export/plat_figure.h"

namespace veldorin {

// The page: 11 by 8.5 inches, in points.
constexpr double kPageWidth = 792;
constexpr double kPageHeight = 612;
constexpr double kPointsPerInch = 72;

// The scale the figure is drawn at on a page without a table, in feet per inch: the smallest of
// 1, 2, 3, 4, 5, 6 and 8 times a power of ten at which the figure and its labels fit the page.
double pageScale(const PlatFigure& figure);

// The first page and, when `morePages`, the pages that carry on its tables. A single page lists
// what its tables have room for and says how many calls it leaves out.
PageSet layOutPages(const PlatFigure& figure, bool morePages);

}  // namespace veldorin
