#include "sketch/screen_sketch.h"

#include <array>
#include <string>

#include "console/console.h"
#include "core/number_text.h"
#include "core/screen_displays.h"
#include "core/sketch_extents.h"
#include "core/walk.h"
#include "platform/graphics_adapter.h"
#include "sketch/sketch_measure.h"
#include "state/program.h"

namespace veldorin {

namespace {

struct LinkedDriver {
    graphics::DriverImage image;
    const char* label;
};
constexpr std::array<LinkedDriver, 5> kLinkedDrivers = {{
    {graphics::DriverImage::Cga, "CGA"},
    {graphics::DriverImage::EgaVga, "EGA/VGA"},
    {graphics::DriverImage::Herc, "Herc"},
    {graphics::DriverImage::Att, "AT&T"},
    {graphics::DriverImage::Pc3270, "PC 3270"},
}};

constexpr int kTextGrey = 7;

// Ends the run with a line on the screen that the user also sees after the terminal is given
// back.
[[noreturn]] void startupFailure(Program& p, const std::string& line) {
    write(p.con, line);
    newLines(p.con, 1);
    throw ProgramExit{1, line};
}

// Initialises with detection; the sketch cannot go on without graphics.
int initialiseOrEnd(GraphicsAdapter& g) {
    int driver = graphics::kDetect;
    int mode = 0;
    g.initGraph(driver, mode, "");
    if (g.graphResult() != graphics::kOk) throw ProgramExit{1};
    return mode;
}

void writePair(Console& con, std::string_view first, const std::string& firstValue,
               std::string_view second, const std::string& secondValue) {
    write(con, padLeft(first, 29) + padLeft(firstValue, 10) + padLeft(second, 27) +
                   padLeft(secondValue, 10));
    newLines(con, 2);
}

}  // namespace

void registerGraphicsDrivers(Program& p) {
    GraphicsAdapter& g = p.io.graphics();
    for (const LinkedDriver& d : kLinkedDrivers)
        if (g.registerDriver(d.image) < 0)
            startupFailure(p,
                           std::string(d.label) + ": " + graphics::errorMessage(g.graphResult()));
    int driver = graphics::kDetect;
    int mode = 0;
    g.initGraph(driver, mode, "");
    if (g.graphResult() != graphics::kOk)
        startupFailure(p, "Graphics init error: " + graphics::errorMessage(driver));
}

void drawScreenSketch(Program& p) {
    Console& con = p.con;
    GraphicsAdapter& g = p.io.graphics();
    // The "CALCULATING" screen is up already: the preparation shows it.

    int driver = graphics::kDetect;
    int detectedMode = 0;
    g.initGraph(driver, detectedMode, "");
    if (g.graphResult() != graphics::kOk) throw ProgramExit{1};
    const ScreenDisplay display = screenDisplayFor(driver, detectedMode);
    g.closeGraph();
    p.io.screen().setForeground(kTextGrey);

    gotoXY(con, 1, 1);
    writePair(con, "Graphics Driver : ", display.label,
              "Graphics Mode : ", std::to_string(display.mode));
    measureSketch(p);
    const SketchExtents& extents = p.sketch.extents;
    ScreenDevice device;
    device.horizontalFactor = screenFactor(readReal(p.printer.horizontalScale));
    device.verticalFactor = screenFactor(readReal(p.printer.verticalScale));
    device.maxX = display.maxX;
    device.maxY = display.maxY;
    writePair(con, "East to West Distance : ", formatFixed(extents.eastWestDistance, 0, 2),
              "North to South Distance: ", formatFixed(extents.northSouthDistance, 0, 2));
    writePair(con, "Horizontal Scaling Factor : ", formatFixed(device.horizontalFactor, 0, 2),
              "Vertical Scaling Factor: ", formatFixed(device.verticalFactor, 0, 2));
    writePair(con, "Graphics Columns : ", std::to_string(display.maxX + 1),
              "Graphics Rows : ", std::to_string(display.maxY + 1));

    const double smallest = screenSmallestScale(extents, device);
    write(con, "SMALLEST PERMISSABLE SCALE :" + formatFixed(smallest, 10, 3) + "  feet per inch.");
    newLines(con, 2);
    write(con, "        Scale in feet/inch :    ");
    const int promptColumn = cursorColumn(con);
    const int promptRow = cursorRow(con);

    double scale = 0;
    for (;;) {
        readNumberField(con);
        const std::string typed = con.inputText.substr(0, 8);
        p.io.screen().setForeground(kTextGrey);
        scale = typed.empty() ? smallest : readReal(typed);
        if (screenScaleAccepted(scale, smallest)) break;
        write(con, "\a  Scale to small.  Try again.");
        p.io.delay(600);
        gotoXY(con, promptColumn, promptRow);
        clearToEndOfLine(con);
        gotoXY(con, promptColumn, promptRow);
    }
    const ScreenPlacement placement = screenPlacement(extents, device, scale);

    initialiseOrEnd(g);
    g.setGraphMode(display.mode);
    g.setTextStyle(0, 0, 1);
    g.outTextXY(0, 0, "Scale : " + trimLeadingBlanks(formatFixed(scale, 0, 0)) + " feet per inch");

    resetPosition(p.compute.traverse);
    g.moveTo(placement.startX, placement.startY);
    const int maxColour = g.getMaxColor();
    const CourseNode* closing = p.compute.closingCourse;
    // The letter of the course drawn before, as the walks before the drawing left it first.
    std::string northSouthBefore = p.compute.parts.northSouth;
    auto setColourFor = [&](std::string_view text) {
        int colour = closing && text == closing->text ? 0 : maxColour;
        // A lone course and its closing course retrace each other; whichever is drawn last
        // must not wipe the course out.
        if (p.plat.list.count == 1 && northSouthBefore == "S") colour = maxColour;
        g.setColor(colour);
    };
    auto draw = [&](const WalkedCourse& c) {
        setColourFor(c.text);
        northSouthBefore = c.fields.northSouth;
        double latitude = c.geometry.latitude;
        double departure = c.geometry.departure;
        if (c.quadrant == Quadrant::NorthWest) {
            departure = -departure;
        } else if (c.quadrant == Quadrant::SouthEast) {
            latitude = -latitude;
        } else if (c.quadrant == Quadrant::SouthWest) {
            latitude = -latitude;
            departure = -departure;
        }
        const PixelStep step = screenStep(placement, latitude, departure);
        g.lineRel(step.dx, step.dy);
    };
    // The chord of an arc is passed over, but takes its colour as every line of the list does.
    walkCourses(p.plat, WalkOf::TracedFigure, recordsOf(p.compute),
                WalkOptions::firstLines(p.plat.list.count + 1), draw,
                [&](int, std::string_view text) { setColourFor(text); });

    g.setColor(maxColour);
    g.line(display.maxX - 15, 1, display.maxX - 15, 60);
    g.line(display.maxX - 14, 2, display.maxX - 1, 20);

    p.io.waitForKey();
    g.closeGraph();
}

}  // namespace veldorin
