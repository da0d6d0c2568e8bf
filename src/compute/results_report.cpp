#include "compute/results_report.h"

#include <cctype>
#include <string>

#include "compute/closure.h"
#include "compute/course_geometry.h"
#include "console/number_text.h"
#include "printer/printer_settings.h"
#include "shell/program.h"

namespace veldorin {

namespace {

constexpr char kDarkShade = static_cast<char>(178);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDegreeSign = static_cast<char>(248);
constexpr char kFormFeed = 12;
constexpr int kLightGreen = 10;
// The printer starts a new page every 40 lines; the console waits every 17.
constexpr int kLinesPerPage = 40;
constexpr int kLinesPerScreen = 17;

// Whole square feet: 0 decimals in 12, leading blanks removed, thousands separated.
std::string squareFeet(Console& con, double area) {
    std::string text = formatFixed(area, 12, 0);
    trimLeadingBlanks(con, text);
    return withThousandsSeparators(text);
}

// Where a report goes: the console ("CON") or the printer ("PRN"). Line ends are the disk
// operating system's carriage return and line feed.
struct ReportDestination {
    Program& p;
    bool toPrinter;

    void text(std::string_view s) const {
        if (toPrinter)
            p.io.printerWrite(PrinterChannel::Report, s);
        else
            write(p.con, s);
    }
    void lineEnd() const { text("\r\n"); }
    void line(std::string_view s) const {
        text(s);
        lineEnd();
    }
};

std::string spacesOf(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// One line of the table, from the fields just split.
std::string tableLine(const Program& p, const CourseParts& parts, std::string_view courseText,
                      int line) {
    std::string out = formatInteger(line, 11);
    if (!parts.northSouth.empty() && parts.northSouth[0] == 'N') out += padLeft("North", 8);
    if (!parts.northSouth.empty() && parts.northSouth[0] == 'S') out += padLeft("South", 8);
    out += padLeft(parts.degrees, 5) + kDegreeSign;
    out += padLeft(parts.minutes, 5) + "'";
    if (p.plat.angleMode == AngleMode::Seconds) out += padLeft(parts.seconds, 5) + "\"";
    if (!parts.eastWest.empty() && parts.eastWest[0] == 'E') out += padLeft("East", 7);
    if (!parts.eastWest.empty() && parts.eastWest[0] == 'W') out += padLeft("West", 7);
    // Blanks enough to put every distance's point in the tenth column.
    const std::string distance = withThousandsSeparators(parts.distanceText);
    const auto point = distance.find('.');
    const int at = static_cast<int>(point == std::string::npos ? distance.size() + 1 : point + 1);
    if (10 - at >= 1) out += spacesOf(10 - at);
    out += distance;
    out += p.plat.distanceUnit == DistanceUnit::Chains ? " chains" : " feet.";
    if (tracesArc(courseText)) out += padLeft("ARC", 6);
    if (isChord(courseText)) out += padLeft("CHORD", 6);
    return out;
}

void writeReport(Program& p, const ReportDestination& out) {
    Console& con = p.con;
    ComputeState& s = p.compute;
    textMode(con);
    setForeground(con, kLightGreen);
    setBackground(con, 0);
    clearScreen(con);

    if (out.toPrinter) {
        s.printingToPrinter = true;
        gotoXY(con, 20, 12);
        write(con, "TURN THE PRINTER ON");
        newLines(con, 2);
        write(con, "           Single  (S)  or Double  (D)  Strike? ===> ");
        for (;;) {
            const int k = std::toupper(p.io.readKey());
            if (k == 'S' || k == 'D') {
                s.strikeChoice = static_cast<char>(k);
                break;
            }
        }
        sendPrinterCommand(p, PrinterCommand::normalPrintSize);
        sendPrinterCommand(p, s.strikeChoice == 'S' ? PrinterCommand::cancelDoubleStrike
                                                    : PrinterCommand::doubleStrike);
        for (int i = 0; i < 6; ++i)
            out.lineEnd();
    }

    const std::string rule = spacesOf(8) + std::string(64, kDoubleHorizontal);
    out.line(rule);
    out.line(spacesOf(25) + "ACREAGE, CLOSURE, AND ERROR OF PLAT");
    out.line(rule);
    out.lineEnd();
    out.line(spacesOf(8) + "Line #");

    int line = 0;
    for (const CourseNode* node = p.plat.list.head; node; node = node->next) {
        ++line;
        splitCourse(p, node->text);
        out.line(tableLine(p, s.parts, node->text, line));
        if (out.toPrinter && line % kLinesPerPage == 0) {
            out.text(std::string(1, kFormFeed));
            out.lineEnd();
        }
        if (!out.toPrinter && line % kLinesPerScreen == 0) {
            write(con, "Press \"C\" to Continue");
            while (std::toupper(p.io.readKey()) != 'C') {
            }
            clearScreen(con);
            newLines(con, 2);
        }
    }

    const TraverseResult& r = s.result;
    const std::string indent = spacesOf(17);
    out.lineEnd();
    out.lineEnd();
    out.line(indent + "The easting error  is " + formatFixed(r.eastingError, 5, 4) + " feet.");
    out.line(indent + "The northing error is " + formatFixed(r.northingError, 5, 4) + " feet.");
    out.line(indent + "The gap in closure is " + formatFixed(r.gapInClosure, 5, 4) + " feet.");
    out.lineEnd();
    out.line(indent + "The precision of the field survey is ");
    out.line(indent + formatFixed(r.errorRatio * 10000, 8, 2) +
             " feet error per 10,000 feet traverse.");
    // Only the first empty line of the figures goes without the indent.
    out.line(indent);
    out.line(indent + "The area computes to be " + formatFixed(r.areaAcres, 5, 3) + " " +
             " acres.");
    out.line(indent);
    out.line(indent + "or " + squareFeet(con, r.areaSquareFeet) + " square feet.");

    if (out.toPrinter)
        out.lineEnd();
    else
        pressAnyKey(con);
    if (out.toPrinter && s.strikeChoice == 'D')
        sendPrinterCommand(p, PrinterCommand::cancelDoubleStrike);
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
