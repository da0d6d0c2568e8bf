// Where the label of each side of a drawn figure goes: along its side and clear of everything
// drawn or written before it, or, where it would overprint something or is longer than its side
// at the drawing's scale, as the course's number beside the side, for a table to give the call.
#pragma once

#include <array>
#include <vector>

#include "export/page_space.h"

namespace veldorin {

// A side's label on the page (points, y downward).
struct LabelSpot {
    // The middle of the side (of an arc: the middle of the arc), then the points a quarter and
    // three quarters along it.
    std::array<double, 3> atX{}, atY{};
    double normalX = 0, normalY = -1;  // a unit vector toward the outside of the figure
    double angle = 0;                  // of the text set along the side, kept upright
    double length = 0;                 // of the side, or of an arc's chord
    double textLength = 0;             // its longest line
    double textHeight = 0;             // all its lines
    double numberLength = 0;           // the number's box, upright
    double numberHeight = 0;
};

enum class LabelShown { Full, Number, NumberLeftOff };

struct LabelPlacement {
    LabelShown shown = LabelShown::Full;
    TextBox box;  // where the label or the number goes; nothing for a number left off
};

// Room kept between a side and its label.
constexpr double kLabelClearance = 3;
// A label may run past the ends of its side by an eighth of the side's length each way and still
// be read as that side's; a longer one would stand by a side too short to carry it.
constexpr double kLabelOverhang = 1.25;

// Places the labels in turn, the longest sides first, and then the numbers of those that did not
// fit, in the order of the spots; each takes its room in `space`.
std::vector<LabelPlacement> placeLabels(const std::vector<LabelSpot>& spots, PageSpace& space);

}  // namespace veldorin
