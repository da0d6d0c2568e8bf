#include "compute/results_report.h"

#include <cctype>
#include <string>

#include "compute/calculating.h"
#include "console/print_job.h"
#include "core/closure.h"
#include "core/course_geometry.h"
#include "core/number_text.h"
#include "core/printer_file.h"
#include "core/results_lines.h"
#include "state/program.h"

namespace veldorin {

namespace {

constexpr char kDarkShade = static_cast<char>(178);
constexpr char kFormFeed = 12;
constexpr int kLightGreen = 10;
// The printer starts a new page every 40 lines; the console waits every 17.
constexpr int kLinesPerPage = 40;
constexpr int kLinesPerScreen = 17;

// The square feet as the figures show them; the console form of the trimming leaves the trimmed
// number in inputText, as it always has.
std::string squareFeet(Console& con, double area) {
    std::string text = formatFixed(area, 12, 0);
    trimLeadingBlanks(con, text);
    return squareFeetText(area);
}

// Where a report goes: the console ("CON") or the printer ("PRN"). Line ends are the disk
// operating system's carriage return and line feed.
struct ReportDestination {
    Program& p;
    bool toPrinter;

    // The table lines carry the fields of the course texts as the file gave them.
    void text(std::string_view s) const {
        if (toPrinter)
            p.io.printerWrite(PrinterChannel::Report, s);
        else
            writeGlyphs(p.con, s);
    }
    void lineEnd() const {
        if (toPrinter)
            p.io.printerWrite(PrinterChannel::Report, "\r\n");
        else
            write(p.con, "\r\n");
    }
    void line(std::string_view s) const {
        text(s);
        lineEnd();
    }
};

void sendCommand(Program& p, PrinterCommand command) {
    p.io.printerWrite(PrinterChannel::Device, printerCommandBytes(p.printer, command));
}

// The heading, the table and the figures.
void writeReportText(Program& p, const ReportDestination& out) {
    Console& con = p.con;
    ComputeState& s = p.compute;
    for (const std::string& text : reportHeading())
        out.line(text);

    int line = 0;
    for (const CourseNode* node = p.plat.list.head; node; node = node->next) {
        ++line;
        splitCourse(s.parts, node->text, p.plat.angleMode);
        // A course text read from a file may hold any byte; on paper, a form feed or an escape
        // in it would be obeyed. The screen shows each as its character.
        const std::string text =
            reportCourseLine(s.parts, node->text, line, p.plat.angleMode, p.plat.distanceUnit);
        out.line(out.toPrinter ? printableOnPrinter(text) : text);
        if (out.toPrinter && line % kLinesPerPage == 0) {
            out.text(std::string(1, kFormFeed));
            out.lineEnd();
        }
        if (!out.toPrinter && line % kLinesPerScreen == 0) {
            write(con, "Press \"C\" to Continue");
            while (std::toupper(readAnswerKey(con)) != 'C') {
            }
            clearScreen(con);
            newLines(con, 2);
        }
    }

    squareFeet(con, s.result.areaSquareFeet);
    for (const std::string& text : reportFigures(s.result))
        out.line(text);
}

void writeReport(Program& p, const ReportDestination& out) {
    Console& con = p.con;
    ComputeState& s = p.compute;
    textMode(con);
    setForeground(con, kLightGreen);
    setBackground(con, 0);
    clearScreen(con);

    if (!out.toPrinter) {
        writeReportText(p, out);
        pressAnyKey(con);
        s.printingToPrinter = false;
        return;
    }

    s.printingToPrinter = true;
    gotoXY(con, 20, 12);
    write(con, "TURN THE PRINTER ON");
    newLines(con, 2);
    write(con, "           Single  (S)  or Double  (D)  Strike? ===> ");
    for (;;) {
        const int k = std::toupper(readAnswerKey(con));
        if (k == 'S' || k == 'D') {
            s.strikeChoice = static_cast<char>(k);
            break;
        }
    }
    // From the first command to the last, one job: a printer that fails stops it and says so.
    printJob(con, [&] {
        sendCommand(p, PrinterCommand::normalPrintSize);
        sendCommand(p, s.strikeChoice == 'S' ? PrinterCommand::cancelDoubleStrike
                                             : PrinterCommand::doubleStrike);
        for (int i = 0; i < 6; ++i)
            out.lineEnd();
        writeReportText(p, out);
        out.lineEnd();
        if (s.strikeChoice == 'D') sendCommand(p, PrinterCommand::cancelDoubleStrike);
    });
    s.printingToPrinter = false;
}

}  // namespace

void showResults(Program& p) {
    Console& con = p.con;
    computeResults(p);
    // Set directly: light green on black whatever the monitor.
    p.io.screen().setForeground(kLightGreen);
    p.io.screen().setBackground(0);
    clearScreen(con);
    newLines(con, 2);
    writeCentred(con, "RESULTS OF PLAT CHECKING", 80);
    newLines(con, 2);
    spaces(con, 1);
    write(con, std::string(78, kDarkShade));
    newLines(con, 2);

    const TraverseResult& r = p.compute.result;
    auto line = [&](std::string_view text) {
        spaces(con, 20);
        write(con, text);
        newLines(con, 1);
    };
    line("The easting error  is " + formatFixed(r.eastingError, 5, 4) + " feet.");
    line("The northing error is " + formatFixed(r.northingError, 5, 4) + " feet.");
    line("The gap in closure is " + formatFixed(r.gapInClosure, 5, 4) + " feet.");
    newLines(con, 1);
    line("The precision of the field survey is ");
    line("         " + formatFixed(r.errorRatio * 10000, 5, 2) + " per 10,000");
    // Only the first empty line goes without the indent.
    line("");
    spaces(con, 20);
    write(con, "The area computes to be  ");
    setForeground(con, kLightGreen);
    setBackground(con, 0);
    write(con, formatFixed(r.areaAcres, 5, 4) + " " + " acres.");
    newLines(con, 1);
    line("");
    line("or " + squareFeet(con, r.areaSquareFeet) + " square feet.");
    newLines(con, 2);
    pressAnyKey(con);
    clearScreen(con);
}

void printResults(Program& p) {
    Console& con = p.con;
    computeResults(p);
    setForeground(con, kLightGreen);
    setBackground(con, 0);
    clearScreen(con);
    newLines(con, 2);

    clearScreen(con);
    gotoXY(con, 10, 10);
    write(con, "Console (1)  Printer (2): ");
    const char choice = readKeyInRange(con, '1', '2');
    writeReport(p, ReportDestination{p, choice == '2'});
}

}  // namespace veldorin
