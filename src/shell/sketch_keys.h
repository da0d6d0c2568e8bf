// F3 and F4 in the entry editor: the sketches of the plat.
#pragma once

#include <functional>

namespace veldorin {

struct Program;

// Prepares and shows the sketch of the key (F3 or F4); the entry screen is drawn again after.
void sketchKey(Program& program, int scanCode);

// What every sketch starts and ends with: "CALCULATING", the closing course hung behind the last
// course, the list measured and turned to start at the most northerly corner; then the sketch;
// then the list put back in entered order, the closing course dropped. The plat must have at
// least one course; the caller redraws its screen afterwards.
void runSketch(Program& program, const std::function<void(Program&)>& sketch);

}  // namespace veldorin
