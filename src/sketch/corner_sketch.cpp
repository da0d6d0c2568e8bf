#include "sketch/corner_sketch.h"

#include <string>

#include "console/print_job.h"
#include "core/corner_list.h"
#include "core/number_text.h"
#include "core/printer_file.h"
#include "core/sketch_extents.h"
#include "core/walk.h"
#include "sketch/sketch_measure.h"
#include "state/program.h"

namespace veldorin {

namespace {

constexpr int kHeadingLength = 60;
// What the setting holds by default; taken when it holds no positive number, so the sketch
// never divides by zero nor turns the figure over.
constexpr double kDefaultCharsPerInch = 17.1;

void centredAt(Console& con, int row, const std::string& text) {
    gotoXY(con, 2, row);
    writeCentred(con, text, 78);
}

// The scale typed, or 0 to leave without printing.
long askScale(Program& p, const SketchExtents& extents, double cpi, int columns) {
    Console& con = p.con;
    setForeground(con, 9);
    clearScreen(con);
    centredAt(con, 3, "SCALED PRINTER SKETCH OF PLAT");
    centredAt(con, 5, "Scale should be entered in feet/inch.");
    centredAt(con, 7, "(0 to exit)");
    centredAt(
        con, 9,
        std::string("Type of printer and paper selected is") +
            (columns == kWideCarriageColumns ? " Wide (132 column)." : " Normal (80 column). "));
    centredAt(con, 10,
              "The minimum printable scale is " +
                  formatFixed(cornersSmallestWholeScale(extents, cpi, columns), 6, 0));
    for (;;) {
        writeAt(con, 35, 13, "Scale: ");
        readNumberField(con);
        if (con.inputText == "0" || con.inputText.empty()) return 0;
        const long scale = readWholeNumber(con.inputText);
        if (cornersScaleFits(extents, scale, cpi, columns)) return scale;
        clearScreen(con);
        gotoXY(con, 1, 2);
        writeCentred(con, "Scale is too small.", 40);
        newLines(con, 1);
    }
}

std::string askHeading(Program& p) {
    Console& con = p.con;
    clearScreen(con);
    newLines(con, 4);
    write(con, "           1.  Sketch Heading \"PROPERTY SKETCH\"");
    newLines(con, 2);
    write(con, "           2.  No Heading");
    newLines(con, 2);
    write(con, "           3.  Write a Different Heading");
    newLines(con, 2);
    write(con, "  Select==>");
    const char choice = readKeyInRange(con, '1', '3');
    newLines(con, 2);
    if (choice == '1') return "PROPERTY SKETCH";
    if (choice == '2') return "";
    write(con, "Enter Heading :");
    saveCursor(con);
    setBackground(con, 7);
    write(con, std::string(kHeadingLength, ' '));
    newLines(con, 1);
    gotoXY(con, con.savedColumn + 5, con.savedRow + 1);
    setForeground(con, 10);
    setBackground(con, 0);
    write(con, " Heading can be Up to 60 Characters");
    gotoXY(con, con.savedColumn, con.savedRow);
    setForeground(con, 0);
    setBackground(con, 7);
    return readLine(con, kHeadingLength);
}

CornerCommands cornerCommands(const PrinterSettings& s) {
    return {printerCommandBytes(s, PrinterCommand::compressedPrint),
            printerCommandBytes(s, PrinterCommand::normalPrintSize),
            printerCommandBytes(s, PrinterCommand::lineSpacing72),
            printerCommandBytes(s, PrinterCommand::activateLineSpacing),
            printerCommandBytes(s, PrinterCommand::lineSpacingSixth),
            printerCommandBytes(s, PrinterCommand::doubleStrike),
            printerCommandBytes(s, PrinterCommand::cancelDoubleStrike)};
}

}  // namespace

void printCornerSketch(Program& p) {
    ComputeState& s = p.compute;
    showCalculating(p.con);
    measureSketch(p);
    const SketchExtents& extents = p.sketch.extents;
    double cpi = readReal(p.printer.compressedCharsPerInch);
    if (!(cpi > 0)) cpi = kDefaultCharsPerInch;
    const int columns = cornersColumns(p.printer.carriage);

    CornerSketch sketch;
    sketch.scale = askScale(p, extents, cpi, columns);
    if (sketch.scale == 0) return;
    sketch.heading = askHeading(p);

    resetPosition(s.traverse);
    walkCourses(p.plat, WalkOf::TracedFigure, recordsOf(s), [&](const WalkedCourse&) {
        sketch.corners.push_back({cornersLine(s.traverse.northing, sketch.scale),
                                  cornersColumn(s.traverse.easting, cpi, sketch.scale)});
    });
    sortCorners(sketch.corners);
    sketch.margin = cornersLeftMargin(extents, cpi, sketch.scale, columns);
    sketch.cornerCharacter =
        static_cast<unsigned char>(readWholeNumber(p.printer.cornerCharacter) & 0xFF);
    const std::string bytes = cornerSketchBytes(sketch, cornerCommands(p.printer));
    printJob(p.con, [&] { p.io.printerWrite(PrinterChannel::Device, bytes); });
}

}  // namespace veldorin
