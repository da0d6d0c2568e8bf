/*
 * Keeps a grid of page cells marked as taken and tests whether a turned box would fall on one.
 * Segments and rectangles are first made into boxes, so marking and testing share one cell walk
 * and agree on what a box covers. The grid has to come from emptySpace, since cell indexes rest on
 * its rows and columns. Testing marks nothing: a caller that places a text must also take its box,
 * or later tests won't see it.
 */
#include "export/page_space.h"

#include <algorithm>
#include <cmath>

namespace veldorin {

namespace {

// The cell a coordinate falls in, held to the page's cells.
int cellOf(double at, int cells) {
    // The negated test sends NaN to cell 0 as well. Limiting before the cast keeps huge values
    // within int: of 792 cells, 800 gives 791.
    if (!(at > 0)) return 0;
    return static_cast<int>(std::min(std::floor(at), static_cast<double>(cells - 1)));
}

// The cells a box covers, visited until `visit` answers false; false then.
// The cosine and sine of a box's angle; most boxes stand upright.
void turnOf(const TextBox& box, double& c, double& s) {
    if (box.angle == 0) {
        c = 1;
        s = 0;
        return;
    }
    c = std::cos(box.angle);
    s = std::sin(box.angle);
}

template <typename Visit>
bool eachCell(const PageSpace& space, const TextBox& box, Visit visit) {
    double c, s;
    turnOf(box, c, s);
    // Half the extent of the turned box across and down the page.
    const double spanX = std::fabs(c) * box.halfLength + std::fabs(s) * box.halfHeight;
    // A box with halves 40 and 5 turned a quarter spans 5 across and 40 down.
    const double spanY = std::fabs(s) * box.halfLength + std::fabs(c) * box.halfHeight;
    const int x0 = cellOf(box.centreX - spanX, space.columns);
    const int x1 = cellOf(box.centreX + spanX, space.columns);
    const int y0 = cellOf(box.centreY - spanY, space.rows);
    const int y1 = cellOf(box.centreY + spanY, space.rows);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The cell's middle, in the box's own terms.
            const double dx = x + 0.5 - box.centreX, dy = y + 0.5 - box.centreY;
            const double along = dx * c + dy * s, across = -dx * s + dy * c;
            // The half cell counts cells the box only partly covers: upright, centred at 10 with
            // half length 3, it takes columns 7 to 13. Cells that were merely clamped to the
            // page's edge fail here, so a box off the page visits none.
            if (std::fabs(along) > box.halfLength + 0.5 || std::fabs(across) > box.halfHeight + 0.5)
                continue;
            if (!visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(space.columns) +
                       static_cast<std::size_t>(x)))
                return false;
        }
    return true;
}

}  // namespace

PageSpace emptySpace(double width, double height, double edge) {
    PageSpace space;
    space.columns = static_cast<int>(std::ceil(width));
    space.rows = static_cast<int>(std::ceil(height));
    space.left = edge;
    space.top = edge;
    space.right = width - edge;
    space.bottom = height - edge;
    space.taken.assign(
        static_cast<std::size_t>(space.columns) * static_cast<std::size_t>(space.rows), 0);
    return space;
}

void takeSegment(PageSpace& space, double x0, double y0, double x1, double y1, double halfWidth) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!std::isfinite(length)) return;
    TextBox box;
    box.centreX = (x0 + x1) / 2;
    box.centreY = (y0 + y1) / 2;
    // Lengthened at both ends too, so a segment of no length still takes a small square.
    box.halfLength = length / 2 + halfWidth;
    box.halfHeight = halfWidth;
    box.angle = length > 0 ? std::atan2(y1 - y0, x1 - x0) : 0;
    takeBox(space, box);
}

void takeRectangle(PageSpace& space, double left, double top, double right, double bottom) {
    takeBox(space,
            {(left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, 0});
}

void takeBox(PageSpace& space, const TextBox& box) {
    eachCell(space, box, [&](std::size_t cell) {
        space.taken[cell] = 1;
        return true;
    });
}

bool isFree(const PageSpace& space, const TextBox& box) {
    double c, s;
    turnOf(box, c, s);
    const double spanX = std::fabs(c) * box.halfLength + std::fabs(s) * box.halfHeight;
    const double spanY = std::fabs(s) * box.halfLength + std::fabs(c) * box.halfHeight;
    // Negated so that a NaN position counts as not free; touching a limit is allowed.
    if (!(box.centreX - spanX >= space.left && box.centreX + spanX <= space.right &&
          box.centreY - spanY >= space.top && box.centreY + spanY <= space.bottom))
        return false;
    // Where the page is crowded the middle is the likeliest cell to be taken.
    const auto middle = static_cast<std::size_t>(cellOf(box.centreY, space.rows)) *
                            static_cast<std::size_t>(space.columns) +
                        static_cast<std::size_t>(cellOf(box.centreX, space.columns));
    if (space.taken[middle] != 0) return false;
    return eachCell(space, box, [&](std::size_t cell) { return space.taken[cell] == 0; });
}

}  // namespace veldorin
