/*
 * Finds a display's sketch mode and pixel limits by driver number in a fixed table, and derives
 * from those limits the vertical factor that keeps squares square.
 */
#include "core/screen_displays.h"

#include <array>

#include "core/number_text.h"
#include "core/sketch_extents.h"
#include "platform/graphics_drivers.h"

namespace veldorin {

namespace {

constexpr std::array<ScreenDisplay, 9> kDisplays = {{
    {graphics::kCga, "CGA", 4, 639, 199},
    {graphics::kMcga, "MCGA", 4, 639, 199},
    {graphics::kEga, "EGA", 1, 639, 349},
    {graphics::kEga64, "EGA64", 1, 639, 349},
    {graphics::kEgaMono, "EGAMono", 3, 639, 349},
    {graphics::kHercMono, "RESERVED", 0, 719, 347},
    {graphics::kAtt400, "ATT400", 5, 639, 399},
    {graphics::kVga, "VGA", 2, 639, 479},
    {graphics::kPc3270, "PC3270", 0, 719, 349},
}};

// The shape of the screens the adapters drove: four wide to three high, whatever the pixels.
constexpr double kScreenWidthToHeight = 4.0 / 3.0;

}  // namespace

ScreenDisplay screenDisplayFor(int driver, int detectedMode) {
    for (const ScreenDisplay& d : kDisplays)
        if (d.driver == driver) return d;
    return {driver, "UNKNOWN", detectedMode, 639, 199};
}

double squareVerticalFactor(const ScreenDisplay& d) {
    // maxX and maxY are highest indices counted from 0, so the pixel counts are one more.
    const double columns = d.maxX + 1;
    const double rows = d.maxY + 1;
    // For 640 by 350: 72.072 / 30.075 is 2.396, times 4/3 is 3.195, times 350 / 640 is 1.747,
    // which the text form gives as "1.75".
    return kScreenDotsPerInchAcross / kScreenDotsPerInchDown * kScreenWidthToHeight * rows /
           columns;
}

std::string squareVerticalFactorText(const ScreenDisplay& d) {
    return formatFixed(squareVerticalFactor(d), 0, 2);
}

}  // namespace veldorin
