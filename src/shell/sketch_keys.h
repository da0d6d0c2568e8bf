// F3 and F4 in the entry editor: the sketches of the plat.
#pragma once

namespace veldorin {

struct Program;

// Prepares and shows the sketch of the key (F3 or F4); the entry screen is drawn again after.
void sketchKey(Program& program, int scanCode);

}  // namespace veldorin
