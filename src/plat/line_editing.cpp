#include "plat/line_editing.h"

#include <string>

#include "core/number_text.h"
#include "plat/entry_screen.h"
#include "state/program.h"

namespace veldorin {

namespace {

const char* promptFor(LineCommand command) {
    switch (command) {
        case LineCommand::Correct:
            return "LINE (#) TO CORRECT ";
        case LineCommand::Insert:
            return "INSERT BEFORE LINE # ";
        case LineCommand::Delete:
            break;
    }
    return "DELETE LINE # ";
}

// Row 17 names the course the pending line is about.
void showPendingCourse(Program& p, const std::string& label) {
    Console& con = p.con;
    setForeground(con, 10);
    const CourseNode* node = courseAt(p.plat.list, p.editing.lineNumber);
    writeGlyphsAt(con, 1, 17,
                  label + formatCourse(node->text, p.plat.angleMode) + std::string(7, ' '));
}

}  // namespace

void askLineNumber(Program& p, LineCommand command) {
    Console& con = p.con;
    setForeground(con, 10);
    setBackground(con, 0);
    writeAt(con, 1, 1, std::string(44, ' '));
    writeAt(con, 1, 1, std::string(promptFor(command)) + "(\"0\" for none): ");
    saveCursor(con);
}

void readLineNumber(Program& p, LineCommand command) {
    Console& con = p.con;
    for (;;) {
        readNumberField(con);
        const std::string answer =
            con.inputText.empty() || con.inputText == " " ? "0" : con.inputText;
        p.editing.lineNumber = readWholeNumber(answer);
        if (p.editing.lineNumber == 0) {
            p.editing.correcting = false;
            p.editing.inserting = false;
            return;
        }
        setForeground(con, 10);
        setBackground(con, 0);
        if (p.editing.lineNumber <= p.plat.list.count) return;
        beep(con);
        writeAt(con, 1, 1, "Only " + std::to_string(p.plat.list.count) + " surveylines entered.");
        beep(con);
        p.io.delay(800);
        writeAt(con, 1, 1, std::string(38, ' '));
        askLineNumber(p, command);
    }
}

void correctLine(Program& p) {
    askLineNumber(p, LineCommand::Correct);
    readLineNumber(p, LineCommand::Correct);
    if (p.editing.lineNumber == 0) return;
    p.editing.correcting = true;
    p.editing.inserting = false;
    showPendingCourse(p, padLeft("  Existing : ", 15));
}

void insertLine(Program& p) {
    askLineNumber(p, LineCommand::Insert);
    readLineNumber(p, LineCommand::Insert);
    if (p.editing.lineNumber == 0) return;
    p.editing.correcting = true;
    p.editing.inserting = true;
    showPendingCourse(p, "Insert before : ");
}

void deleteLine(Program& p) {
    askLineNumber(p, LineCommand::Delete);
    readLineNumber(p, LineCommand::Delete);
    if (p.editing.lineNumber == 0) return;
    deleteCourse(p.plat.list, p.editing.lineNumber);
}

void finishPendingLine(Program& p) {
    Console& con = p.con;
    const int line = p.editing.lineNumber;
    if (p.editing.inserting) {
        insertCourseBefore(p.plat, line, "");
        storeCellsAsCourse(p);
        p.editing.inserting = false;
    } else {
        courseAt(p.plat.list, line);
        storeCellsAsCourse(p);
        beep(con);
    }
    setBackground(con, 0);
    writeAt(con, 1, 1, std::string(48, ' '));
    writeAt(con, 1, 17, std::string(48, ' '));
    drawCourseList(p, line);
    p.editing.correcting = false;
}

}  // namespace veldorin
