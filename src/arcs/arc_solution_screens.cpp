#include "arcs/arc_solution_screens.h"

#include <string>

#include "core/arc_solutions.h"
#include "core/number_text.h"
#include "state/program.h"

namespace veldorin {

namespace {

// Light cyan, and light cyan blinking (16 added) for the notice shown while the search runs.
constexpr int kLightCyan = 11;
constexpr int kBlinkingLightCyan = 27;
constexpr int kBlack = 0;

constexpr int kRefusalPauseMs = 1000;

void lineEnd(Console& con) {
    newLines(con, 1);
}

void writeLine(Console& con, std::string_view text) {
    write(con, text);
    lineEnd(con);
}

// Ends a solution that cannot go on: the message stays a second, then a black screen.
void abortAfterPause(Program& p) {
    p.editing.arcAborted = true;
    p.io.delay(kRefusalPauseMs);
    setBackground(p.con, kBlack);
    clearScreen(p.con);
}

// Prompt, numeric field, and the check of what was typed.
bool enterLength(Program& p, std::string_view prompt, double& field) {
    write(p.con, prompt);
    readNumberField(p.con);
    return checkArcEntry(p, field);
}

// One row of a refinement table: ratio, angle with the stage's decimals, and its texts.
std::string refinementRow(const SearchStep& step, int decimals) {
    const AngleTexts texts = angleTexts(step.angle, decimals);
    return formatFixed(step.ratio, 17, 7) + formatFixed(step.angle, 12, decimals) +
           padLeft(texts.degrees, 12) + padLeft(texts.minutes, 6) + padLeft(texts.seconds, 6);
}

}  // namespace

// An empty field counts as "0" and a text that is not a number as 0; only a length above zero
// goes into its field.
bool checkArcEntry(Program& p, double& field) {
    Console& con = p.con;
    const double value = readReal(con.inputText.empty() ? std::string("0") : con.inputText);
    if (!(value > 0)) {
        lineEnd(con);
        writeLine(con, "Radius, chord and arc must have values greater than Zero(0).");
        writeLine(con, "Arc aborted.");
        abortAfterPause(p);
        return false;
    }
    field = value;
    return true;
}

void solveFromChordAndRadius(Program& p) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    clearScreen(con);
    newLines(con, 2);
    if (!enterLength(p, "     Length of Chord===>", arc.chord)) return;
    newLines(con, 2);
    if (!enterLength(p, "     Length of Radius==>", arc.radius)) return;
    newLines(con, 2);
    if (!chordFitsRadius(arc.chord, arc.radius)) {
        newLines(con, 2);
        writeLine(con, "   Inputs are incorrect.  The relationship between  the");
        writeLine(con, "   chord and radius cannot be as entered.  Please check");
        writeLine(con, "   plat information and try again.");
        lineEnd(con);
        writeLine(con, "       The arc has been aborted.");
        pressAnyKey(con);
        p.editing.arcAborted = true;
        return;
    }
    arc.centralAngle = centralAngleFromChordAndRadius(arc.chord, arc.radius);
    arc.segmentArea = segmentArea(arc.centralAngle, arc.radius, p.plat.distanceUnit);
    arc.segmentAcres = arc.segmentArea / kSquareFeetPerAcre;
    write(con, padLeft("Area : ", 15) + formatFixed(arc.segmentAcres, 12, 3) + " acres " +
                   formatFixed(arc.segmentArea, 27, 2) + " square feet.");
    lineEnd(con);
    newLines(con, 2);
}

void solveFromArcLength(Program& p, char choice) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    clearScreen(con);
    arc.arcLength = 0;
    arc.chord = 0;
    arc.radius = 0;
    newLines(con, 2);
    if (choice == '2') {
        newLines(con, 2);
        if (!enterLength(p, "   Length of Radius==>", arc.radius)) return;
    }
    newLines(con, 2);
    if (!enterLength(p, "   Length  of  Arc===>", arc.arcLength)) return;
    newLines(con, 2);
    if (choice == '3') {
        if (!enterLength(p, "   Length of  Chord==>", arc.chord)) return;
        newLines(con, 2);
    }
    // The chord is still 0 for choice 2, so only choice 3 can be refused here.
    if (arc.chord >= arc.arcLength) {
        writeLine(con, "\a  The chord cannot be as long as or longer than the arc.");
        write(con, "  The arc has been aborted.");
        abortAfterPause(p);
        return;
    }
    // Such an arc can be examined, but entered into the plat its negative chord would shorten
    // the traverse and spoil its precision.
    if (choice == '2' && !p.editing.examineOnly && arcLongerThanCircle(arc.arcLength, arc.radius)) {
        writeLine(con, "\a  The arc cannot be longer than its circle.");
        write(con, "  The arc has been aborted.");
        abortAfterPause(p);
        return;
    }
    if (choice == '2')
        solveFromArcAndRadius(p, arc.radius, arc.arcLength);
    else
        searchCentralAngle(p);
}

// Closed formulas; nothing limits the arc against the circumference here, so a longer arc (which
// only EXAMINE ARC lets through) gives a central angle above 360 degrees.
void solveFromArcAndRadius(Program& p, double radius, double arcLength) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    lineEnd(con);
    arc.centralAngle = arcLength / radius;
    writeLine(con, padLeft("Central Angle : ", 15) +
                       formatFixed(arc.centralAngle * kArcRadiansToDegrees, 12, 3));
    arc.segmentArea = segmentArea(arc.centralAngle, radius, p.plat.distanceUnit);
    arc.segmentAcres = arc.segmentArea / kSquareFeetPerAcre;
    arc.chord = chordFromAngleAndRadius(arc.centralAngle, radius);
    lineEnd(con);
    writeLine(con, "Chord : " + formatFixed(arc.chord, 6, 3) + "   Central Angle : " +
                       formatFixed(arc.centralAngle * kArcRadiansToDegrees, 5, 3));
    lineEnd(con);
    writeLine(con, padLeft("Area : ", 15) + formatFixed(arc.segmentAcres, 12, 3) + " acres ");
    lineEnd(con);
    writeLine(con, formatFixed(arc.segmentArea, 27, 2) + " square feet.");
}

// Arc and chord known: the central angle is found by stepping it up until its arc-to-chord ratio
// reaches the entered one, by tenths, hundredths and thousandths of a degree.
void searchCentralAngle(Program& p) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    clearScreen(con);
    arc.targetRatio = arc.arcLength / arc.chord;
    lineEnd(con);
    writeLine(con, "  Arc : " + formatFixed(arc.arcLength, 10, 3) +
                       "   Chord : " + formatFixed(arc.chord, 10, 3) +
                       "  Ratio : " + formatFixed(arc.targetRatio, 12, 7));
    lineEnd(con);
    saveCursor(con);
    const int column = con.savedColumn;
    const int row = con.savedRow;
    writeLine(con, "  This procedure involves numerous calculations and will");
    writeLine(con, "  require time directly proportional to the size of the");
    writeLine(con, "  central angle.  Up to a minute may be required on some");
    writeLine(con, "  computers with some angles.");
    newLines(con, 2);
    setForeground(con, kBlinkingLightCyan);
    write(con, "    Now Calculating");
    // The search reads no keys, so show the notice now rather than at the next key.
    p.io.present();

    const auto coarse = coarseBracket(arc.targetRatio);

    gotoXY(con, column, row);
    clearToEndOfLine(con);
    for (int i = 0; i < 6; ++i) {
        lineEnd(con);
        clearToEndOfLine(con);
    }
    setForeground(con, kLightCyan);
    gotoXY(con, column, row);
    if (!coarse) {
        writeLine(con, "\a  The arc and the chord cannot belong to one arc.");
        write(con, "  The arc has been aborted.");
        abortAfterPause(p);
        return;
    }
    writeLine(con, padLeft("Ratio", 17) + padLeft("Central Angle", 20));
    writeLine(con,
              formatFixed(coarse->lower.ratio, 17, 7) + formatFixed(coarse->lower.angle, 20, 1));
    writeLine(con,
              formatFixed(coarse->upper.ratio, 17, 7) + formatFixed(coarse->upper.angle, 20, 1));
    const double middle = refineCentralAngle(p, coarse->lower.angle, 100, 2, 0.02);
    refineCentralAngle(p, middle, 1000, 3, 0.002);
}

// One refinement stage with its table; hands back the lower angle of its bracket. The fine stage
// (3 decimals) also selects the angle and finishes the solution.
double refineCentralAngle(Program& p, double angle, int stepsPerDegree, int decimals,
                          double backStep) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    lineEnd(con);
    writeLine(con, padLeft("If Ratio Is:", 17) + padLeft("Angle Is:", 12) + padLeft("Degrees", 12) +
                       padLeft("'", 6) + padLeft("\"", 6));
    lineEnd(con);
    const SearchBracket bracket = refinedBracket(angle, stepsPerDegree, backStep, arc.targetRatio);
    writeLine(con, refinementRow(bracket.lower, decimals));
    writeLine(con, refinementRow(bracket.upper, decimals));
    if (decimals != 3) return bracket.lower.angle;

    const double selected = selectAngle(bracket, arc.targetRatio);
    lineEnd(con);
    writeLine(con, "  Angle Selected : " + formatFixed(selected, 8, 3));
    arc.centralAngle = selected * kArcDegreesToRadians;
    arc.radius = radiusFromChordAndAngle(arc.chord, selected);
    lineEnd(con);
    writeLine(con, "  Length of the radius : " + formatFixed(arc.radius, 8, 3) + ".");
    arc.chord = chordFromAngleAndRadius(arc.centralAngle, arc.radius);
    arc.segmentArea = segmentArea(arc.centralAngle, arc.radius, p.plat.distanceUnit);
    lineEnd(con);
    writeLine(con, "Chord : " + formatFixed(arc.chord, 6, 3) + "   Central Angle : " +
                       formatFixed(arc.centralAngle * kArcRadiansToDegrees, 5, 3));
    lineEnd(con);
    write(con, "  Area : " + formatFixed(arc.segmentArea / kSquareFeetPerAcre, 8, 3) +
                   " acres or  " + formatFixed(arc.segmentArea, 12, 3) + " square feet.");
    return bracket.lower.angle;
}

}  // namespace veldorin
