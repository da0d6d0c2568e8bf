/*
 * Takes the user from the arc menu to a solved arc and, if wanted, to its courses in the plat.
 * examineArc shows the menu and lets a solver fill the program's ArcSolution, then either pauses
 * for an examination or asks for acceptance and calls enterArcIntoPlat, which asks for the chord's
 * course and appends the courses. The steps share their data through Program, and arcAborted is
 * how a step that refuses tells examineArc to stop, so it is tested after the solver and again
 * after the entry.
 */
#include "arcs/arc_entry.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "arcs/arc_solution_screens.h"
#include "console/console.h"
#include "core/arc_courses.h"
#include "core/course_text.h"
#include "state/program.h"

namespace veldorin {

namespace {

constexpr int kLightCyan = 11;
constexpr int kBlack = 0;
constexpr int kRefusalPauseMs = 1000;

// The cast to unsigned char comes first because toupper is undefined for negative values other
// than EOF.
char upper(int k) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
}

void lineEnd(Console& con) {
    newLines(con, 1);
}

// Asks the chord course until the user confirms it.
void askChordCourse(Program& p) {
    Console& con = p.con;
    ChordCourse& chord = p.arcs.chordCourse;
    // In minutes mode the seconds are not asked for, so chord.seconds keeps what it held before
    // the dialogue; enterArcIntoPlat resets the chord course first for that reason.
    const bool seconds = p.plat.angleMode == AngleMode::Seconds;
    // N at the confirmation asks for the whole course again from a cleared screen; each pass
    // overwrites the answers of the last.
    do {
        clearScreen(con);
        write(con, "  Enter the course of the chord. ");
        newLines(con, 2);
        write(con, "North (N) or South (S)  : ");
        chord.northSouth = readOneOfTwoKeys(con, 'N', 'S');
        newLines(con, 2);
        // The ranges in the prompts are not enforced.
        write(con, "        Degrees (0-90)  : ");
        chord.degrees = readTwoDigitField(con);
        write(con, "        Minutes (0-59)  : ");
        chord.minutes = readTwoDigitField(con);
        if (seconds) {
            write(con, "        Seconds  (0-59) : ");
            chord.seconds = readTwoDigitField(con);
        }
        write(con, " East (E) or  West (W)  : ");
        chord.eastWest = readOneOfTwoKeys(con, 'E', 'W');
        newLines(con, 2);
        write(con, " With reference to the chord does the arc ");
        lineEnd(con);
        write(con, " deflect to the Left (L) or Right (R) ? : ");
        chord.deflection = readOneOfTwoKeys(con, 'L', 'R');
        newLines(con, 2);
        write(con, " Confirm that above data is correct (Y/N) : ");
    } while (readOneOfTwoKeys(con, 'Y', 'N') == 'N');
}

}  // namespace

// The letters a and b must be given in upper case: the key is upper-cased before it is compared,
// so a lower-case one would never match and the loop could not end on it.
char readOneOfTwoKeys(Console& con, char a, char b) {
    for (;;) {
        const char k = upper(readAnswerKey(con));
        if (k == a || k == b) {
            write(con, std::string(1, k));
            return k;
        }
        write(con, "\a");
    }
}

std::string readTwoDigitField(Console& con) {
    readNumberField(con);
    const std::string text = twoDigitAnswer(con.inputText);
    newLines(con, 2);
    write(con, text);
    lineEnd(con);
    return text;
}

void showArcMenu(Program& p) {
    Console& con = p.con;
    clearScreen(con);
    if (p.editing.examineOnly)
        writeAt(con, 1, 1, " EXAMINING ARC ONLY - WILL NOT BE INSERTED IN PLAT");
    writeAt(con, 1, 3,
            std::string("       LINEAR DISTANCES ARE BEING ACCEPTED AS ") +
                (p.plat.distanceUnit == DistanceUnit::Chains ? "CHAINS" : "FEET"));
    writeAt(con, 1, 5, "     Exit and Press Control F1 to Change Linear Units  ");
    writeAt(con, 1, 10, "    PROCEDURE FOR CHECKING ACREAGE OF ARCS IN SURVEYOR PLATS");
    writeAt(con, 1, 13, "       1.  Chord and radius known");
    writeAt(con, 1, 15, "       2.  Arc and radius known  ");
    writeAt(con, 1, 17, "       3.  Arc and chord known (slow) ");
    writeAt(con, 1, 19, "       4.  Exit");
    writeAt(con, 1, 21, "   ===>");
    // The position just behind the arrow is saved and restored after the line feeds, so the cursor
    // waits at the prompt while the choice is read.
    saveCursor(con);
    newLines(con, 4);
    gotoXY(con, con.savedColumn, con.savedRow);
}

void enterArcIntoPlat(Program& p) {
    Console& con = p.con;
    ArcSolution& arc = p.arcs.solution;
    const int pointCount = arcPointsInUse(p.printer.arcPointCount);
    const bool fits = arcCoursesFit(arc, pointCount, p.plat.angleMode);
    // The tracing courses and the chord.
    const bool room = hasRoomFor(p.plat.list, pointCount + 1);
    // Both tests come before the first question, so a refused arc leaves the chord course and the
    // list of courses as they were. When both fail, the message about the arc's length is the one
    // shown.
    if (!fits || !room) {
        lineEnd(con);
        write(con, fits ? "\a  The plat has no room for the arc's courses (32,767 at most)."
                        : "\a  The arc is too long to be entered as courses of the plat.");
        lineEnd(con);
        write(con, "  The arc has been aborted.");
        p.editing.arcAborted = true;
        p.io.delay(kRefusalPauseMs);
        setBackground(con, kBlack);
        clearScreen(con);
        return;
    }

    // Starts from a fresh chord course, so that seconds typed for an earlier arc cannot reach this
    // one in minutes mode.
    p.arcs.chordCourse = ChordCourse{};
    if (p.plat.list.count == 0) p.plat.list.head = nullptr;
    askChordCourse(p);
    // Left of the chord adds to a clockwise plat, right takes away.
    if (p.arcs.chordCourse.deflection == 'R') arc.segmentArea = -arc.segmentArea;

    // Comes after the sign is set, so the arc passed on already carries its signed area.
    appendArcCourses(p.plat, p.arcs.chordCourse, arc, pointCount);
}

// Neither this function nor the steps it calls clear arcAborted, so it must be false on entry;
// left true by an earlier arc, it would end this one right after its solution.
void examineArc(Program& p) {
    Console& con = p.con;
    setForeground(con, kLightCyan);
    setBackground(con, kBlack);
    clearScreen(con);
    showArcMenu(p);
    const char choice = readKeyInRange(con, '1', '4');
    if (choice == '4') return;
    if (choice == '1')
        solveFromChordAndRadius(p);
    else
        solveFromArcLength(p, choice);
    // A refused solution leaves the plat and the arc area as they were.
    if (p.editing.arcAborted) return;

    // An examination ends here, before the plat or its arc area can change.
    if (p.editing.examineOnly) {
        newLines(con, 2);
        pressAnyKey(con);
        p.editing.examineOnly = false;
        return;
    }
    newLines(con, 2);
    write(con, "  Press \"A\" to Abort Arc -  Any Other Key to Accept");
    // Any other key accepts, an extended one whole: its scan code is no answer to what follows.
    if (upper(readAnswerKey(con)) == 'A') {
        p.editing.arcAborted = true;
        lineEnd(con);
        write(con, "  The arc described above has been aborted.");
        lineEnd(con);
        setBackground(con, kBlack);
        clearScreen(con);
        return;
    }
    enterArcIntoPlat(p);
    if (p.editing.arcAborted) return;
    // The area already has the sign of its side: a segment of 500 square feet to the right of its
    // chord adds -500 to the total.
    p.plat.arcAreaTotal += p.arcs.solution.segmentArea;
    clearScreen(con);
}

}  // namespace veldorin
