// The plat drawn on the graphics screen, and the check at start-up that graphics can be shown.
#pragma once

namespace veldorin {

struct Program;

// Registers the linked graphics drivers and initialises graphics once; ends the program (exit
// code 1, with a message) when either fails.
void registerGraphicsDrivers(Program& program);

// Reports the display and the figure, asks for a scale, draws the plat from its most northerly
// corner with a north arrow and the scale, and waits for a key without reading it. Needs the
// list prepared by runSketch (shell/sketch_keys.h), the "CALCULATING" screen showing;
// returns with the screen in text mode.
void drawScreenSketch(Program& program);

}  // namespace veldorin
