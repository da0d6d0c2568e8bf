// The arc command: solve one arc, and in the entry editor add it to the plat.
#pragma once

#include <string>

namespace veldorin {

struct Console;
struct Program;

// The arc menu, one solution, and then either the pause of an examination (examineOnly) or the
// question whether to enter the solved arc into the plat.
void examineArc(Program& program);
void showArcMenu(Program& program);
// The chord-course dialogue, then the tracing courses and the chord appended to the plat; gives
// the segment area its sign. Refuses (arcAborted) an arc whose courses would not fit a course
// text.
void enterArcIntoPlat(Program& program);

// Reads keys until the upper-cased key is a or b, echoes and returns it; other keys ring the
// bell.
char readOneOfTwoKeys(Console& con, char a, char b);
// A numeric field made two characters ("" gives "00", "5" gives "05", "123" gives "12"), echoed
// two rows below.
std::string readTwoDigitField(Console& con);

}  // namespace veldorin
