#include "sketch/complete_sketch.h"

#include <string>
#include <vector>

#include "console/print_job.h"
#include "core/number_text.h"
#include "core/plot_points.h"
#include "core/printer_bands.h"
#include "core/sketch_extents.h"
#include "core/walk.h"
#include "sketch/sketch_measure.h"
#include "state/program.h"

namespace veldorin {

namespace {

// Long enough to be read before the dialogue replaces it.
constexpr int kPrinterNoticeMs = 1000;

// The courses drawn, from the head of the turned list to its end (the closing course included),
// chord courses passed over.
std::vector<PlotCourse> drawnCourses(Program& p) {
    ComputeState& s = p.compute;
    std::vector<PlotCourse> courses;
    resetPosition(s.traverse);
    walkCourses(p.plat, WalkOf::TracedFigure, recordsOf(s), [&](const WalkedCourse& c) {
        courses.push_back({c.geometry.bearing, c.geometry.distance, c.fields.northSouth == "S",
                           c.fields.eastWest != "E"});
    });
    resetPosition(s.traverse);
    return courses;
}

// The scale typed, or 0 to leave without printing.
long askScale(Program& p, long minimum, const std::vector<PlotCourse>& courses,
              double northSouthDistance) {
    Console& con = p.con;
    for (;;) {
        write(con,
              "                   The minimum printable scale is " + std::to_string(minimum) + ".");
        newLines(con, 2);
        write(con, "                     Select a scale (0 to exit) :");
        readNumberField(con);
        newLines(con, 1);
        if (con.inputText == "0" || con.inputText.empty()) return 0;
        const long scale = readWholeNumber(con.inputText);
        const bool wideEnough = scale >= minimum;
        if (wideEnough && completeHeightFits(courses, scale)) return scale;
        clearScreen(con);
        write(con, "          " + std::to_string(scale) + " is too small.  ");
        // Wide enough, but the drawing would run past the last dot row.
        if (wideEnough)
            write(con, "The height needs a scale of " +
                           std::to_string(
                               completeHeightMinimumScale(courses, northSouthDistance, scale)) +
                           ".");
        newLines(con, 1);
    }
}

}  // namespace

void printCompleteSketch(Program& p) {
    Console& con = p.con;
    newLines(con, 1);
    writeCentred(con, "INSURE THAT THE PRINTER IS ONE", 80);
    newLines(con, 2);
    p.io.delay(kPrinterNoticeMs);

    clearScreen(con);
    showCalculating(p.con);
    measureSketch(p);
    const SketchExtents& extents = p.sketch.extents;
    clearScreen(con);
    p.io.screen().setForeground(14);
    setBackground(con, 0);
    const std::vector<PlotCourse> courses = drawnCourses(p);
    const long scale =
        askScale(p, completeMinimumScale(extents), courses, extents.northSouthDistance);
    if (scale == 0) return;

    newLines(con, 1);
    write(con, "       Points Calculated:  ");
    saveCursor(con);
    long count = 0;
    DotPlotter plotter;
    plotter.scale = scale;
    plotter.startColumn = completePlacement(extents, scale).startColumn;
    const auto step = [&] {
        ++count;
        writeAt(con, con.savedColumn, con.savedRow, std::to_string(count));
    };
    for (const PlotCourse& course : courses)
        plotCourse(plotter, course, step);

    // The sketch and its scale are one job: no other program's printing comes between them, and
    // a sketch the printer failed on is not offered a scale.
    printJob(con, [&] {
        printBands(orderedDots(plotter.points), plotter.points.lastPoint,
                   [&](std::string_view bytes) { p.io.printerWrite(PrinterChannel::Raw, bytes); });

        newLines(con, 3);
        write(con, "            Print Scale on Plat Sketch? (Y/N) :");
        if (readYesNo(con) == 'Y') p.io.printerWrite(PrinterChannel::Raw, scaleCaptionBytes(scale));
    });
}

}  // namespace veldorin
