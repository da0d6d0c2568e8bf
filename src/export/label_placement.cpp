#include "export/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace veldorin {

namespace {

// The label along its side at its middle: outside the figure if there is room, else inside.
bool placeFull(const LabelSpot& spot, PageSpace& space, LabelPlacement& placed) {
    if (!(spot.textLength <= kLabelOverhang * spot.length)) return false;
    for (const double side : {1.0, -1.0}) {
        const double off = side * (kLabelClearance + spot.textHeight / 2);
        TextBox box{spot.atX[0] + spot.normalX * off, spot.atY[0] + spot.normalY * off,
                    spot.textLength / 2, spot.textHeight / 2, spot.angle};
        if (isFree(space, box)) {
            takeBox(space, box);
            placed.box = box;
            return true;
        }
    }
    return false;
}

// The number, upright, beside the side: at its middle, a quarter or three quarters along it;
// off the side toward the outside or the inside, or turned from those by half or a quarter of a
// right angle (round a corner, past a short side's end); touching its clearance or up to two
// lines farther off.
bool placeNumber(const LabelSpot& spot, PageSpace& space, LabelPlacement& placed) {
    const double halfLength = spot.numberLength / 2, halfHeight = spot.numberHeight / 2;
    // The cosines and sines of 0, 180, 45, -45, 135, -135, 90 and -90 degrees.
    constexpr double h = std::numbers::sqrt2 / 2;
    constexpr std::pair<double, double> kTurns[] = {{1, 0},  {-1, 0},  {h, h}, {h, -h},
                                                    {-h, h}, {-h, -h}, {0, 1}, {0, -1}};
    for (std::size_t at = 0; at < spot.atX.size(); ++at)
        for (const double farther : {0.0, 8.0, 16.0})
            for (const auto& [c, s] : kTurns) {
                const double dx = spot.normalX * c - spot.normalY * s;
                const double dy = spot.normalX * s + spot.normalY * c;
                // How far the box reaches toward the side from its centre.
                const double reach = std::fabs(dx) * halfLength + std::fabs(dy) * halfHeight;
                const double off = kLabelClearance + reach + farther;
                TextBox box{spot.atX[at] + dx * off, spot.atY[at] + dy * off, halfLength,
                            halfHeight, 0};
                if (isFree(space, box)) {
                    takeBox(space, box);
                    placed.box = box;
                    return true;
                }
            }
    return false;
}

}  // namespace

std::vector<LabelPlacement> placeLabels(const std::vector<LabelSpot>& spots, PageSpace& space) {
    std::vector<LabelPlacement> placed(spots.size());
    std::vector<std::size_t> order(spots.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return spots[a].length > spots[b].length;
    });
    for (std::size_t i : order)
        if (!placeFull(spots[i], space, placed[i])) placed[i].shown = LabelShown::Number;
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (placed[i].shown == LabelShown::Number && !placeNumber(spots[i], space, placed[i]))
            placed[i].shown = LabelShown::NumberLeftOff;
    return placed;
}

}  // namespace veldorin
