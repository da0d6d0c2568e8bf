// What the screen sketch uses of each adapter that detection can report, and the vertical
// scaling factor that draws a square as a square on it.
#pragma once

#include <string>

namespace veldorin {

// maxX and maxY are the highest pixel column and row of the mode the sketch selects.
struct ScreenDisplay {
    int driver = 0;
    const char* label = "";
    int mode = 0;
    int maxX = 639;
    int maxY = 199;
};

// A driver number not in the table keeps the mode detection chose, on 640 by 200 pixels.
ScreenDisplay screenDisplayFor(int driver, int detectedMode);

// The vertical factor under which a square comes out square on the display, a screen of 4:3:
// the screen rule's dots to the inch (72.072 across, 30.075 down) suit 200 rows, so a mode of
// more rows needs (72.072 / 30.075) x (4 x rows) / (3 x columns).
double squareVerticalFactor(const ScreenDisplay& display);
// The same as PRINTER.DTA holds it: two decimals ("2.40" on a VGA, "1.00" on a CGA).
std::string squareVerticalFactorText(const ScreenDisplay& display);

}  // namespace veldorin
