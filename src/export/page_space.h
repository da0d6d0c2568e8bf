// Which parts of a page are already taken, by lines drawn and texts set, so that a label is put
// only where it overprints nothing: a grid of one-point cells over the page.
#pragma once

#include <cstdint>
#include <vector>

namespace veldorin {

// A text's box: its centre, half its length along the text and half its height, and the angle
// the text is turned by (radians, clockwise on the page).
struct TextBox {
    double centreX = 0, centreY = 0;
    double halfLength = 0, halfHeight = 0;
    double angle = 0;
};

struct PageSpace {
    int columns = 0;
    int rows = 0;
    // Where a box may lie: inside these page limits.
    double left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::uint8_t> taken;  // row by row
};

// A page of width by height points whose boxes keep `edge` points off its edges.
PageSpace emptySpace(double width, double height, double edge);

// Takes every cell within halfWidth of the segment.
void takeSegment(PageSpace& space, double x0, double y0, double x1, double y1, double halfWidth);
void takeRectangle(PageSpace& space, double left, double top, double right, double bottom);
void takeBox(PageSpace& space, const TextBox& box);

// Whether the box lies within the page's limits over no cell taken.
bool isFree(const PageSpace& space, const TextBox& box);

}  // namespace veldorin
