#include <gtest/gtest.h>

#include <cmath>

#include "export/label_placement.h"
#include "export/page_space.h"

namespace veldorin {
namespace {

// A level side across the page at height y, its outside above it, with a label of that length.
LabelSpot levelSide(double x, double y, double length, double textLength) {
    LabelSpot spot;
    spot.atX = {x, x - length / 4, x + length / 4};
    spot.atY = {y, y, y};
    spot.normalX = 0;
    spot.normalY = -1;
    spot.length = length;
    spot.textLength = textLength;
    spot.textHeight = 9;
    spot.numberLength = 12;
    spot.numberHeight = 11;
    return spot;
}

bool overlap(const TextBox& a, const TextBox& b) {
    // Upright boxes only here.
    return std::fabs(a.centreX - b.centreX) < a.halfLength + b.halfLength &&
           std::fabs(a.centreY - b.centreY) < a.halfHeight + b.halfHeight;
}

TEST(LabelPlacement, ALabelGoesOutsideItsSideThenInside) {
    PageSpace space = emptySpace(792, 612, 18);
    takeSegment(space, 200, 300, 400, 300, 0.6);
    const auto placed =
        placeLabels({levelSide(300, 300, 200, 100), levelSide(300, 300, 200, 100)}, space);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].shown, LabelShown::Full);
    EXPECT_EQ(placed[1].shown, LabelShown::Full);
    // Clear of the side by the clearance: above it, then below it.
    EXPECT_DOUBLE_EQ(placed[0].box.centreY, 300 - kLabelClearance - 4.5);
    EXPECT_DOUBLE_EQ(placed[1].box.centreY, 300 + kLabelClearance + 4.5);
}

TEST(LabelPlacement, ALabelThatWouldOverprintAnotherBecomesANumber) {
    PageSpace space = emptySpace(792, 612, 18);
    // Three sides in one place: two labels fit, outside and inside; the third overprints both.
    const auto placed = placeLabels({levelSide(300, 300, 200, 100), levelSide(300, 300, 200, 100),
                                     levelSide(300, 300, 200, 100)},
                                    space);
    EXPECT_EQ(placed[2].shown, LabelShown::Number);
    for (const std::size_t other : {0u, 1u})
        EXPECT_FALSE(overlap(placed[2].box, placed[other].box)) << other;
}

TEST(LabelPlacement, ALabelLongerThanItsSideAllowsBecomesANumber) {
    struct Case {
        double length, textLength;
        LabelShown shown;
    };
    // A label may run past its side's ends by an eighth of the side each way.
    const Case cases[] = {{100, 100, LabelShown::Full},
                          {100, 125, LabelShown::Full},
                          {100, 126, LabelShown::Number},
                          {0, 10, LabelShown::Number}};
    for (const Case& c : cases) {
        PageSpace space = emptySpace(792, 612, 18);
        const auto placed = placeLabels({levelSide(300, 300, c.length, c.textLength)}, space);
        EXPECT_EQ(placed[0].shown, c.shown) << c.length << " " << c.textLength;
    }
}

TEST(LabelPlacement, TheLongestSidesAreLabelledFirst) {
    PageSpace space = emptySpace(792, 612, 18);
    // Both sides' labels would take the same two places; the short side, first in order, loses.
    const auto placed = placeLabels({levelSide(300, 300, 150, 100), levelSide(300, 300, 200, 100),
                                     levelSide(300, 300, 200, 100)},
                                    space);
    EXPECT_EQ(placed[0].shown, LabelShown::Number);
    EXPECT_EQ(placed[1].shown, LabelShown::Full);
    EXPECT_EQ(placed[2].shown, LabelShown::Full);
}

TEST(LabelPlacement, ANumberWithNoRoomAnywhereIsLeftOff) {
    PageSpace space = emptySpace(792, 612, 18);
    takeRectangle(space, 0, 0, 792, 612);
    const auto placed = placeLabels({levelSide(300, 300, 10, 100)}, space);
    EXPECT_EQ(placed[0].shown, LabelShown::NumberLeftOff);
}

TEST(LabelPlacement, NothingIsPutOffThePaper) {
    PageSpace space = emptySpace(792, 612, 18);
    // A side along the top edge: above it is off the paper, so the label goes under it.
    const auto placed = placeLabels({levelSide(300, 20, 200, 100)}, space);
    EXPECT_EQ(placed[0].shown, LabelShown::Full);
    EXPECT_GT(placed[0].box.centreY, 20);
}

}  // namespace
}  // namespace veldorin
