// The plat's measurements taken while the "CALCULATING" screen shows.
#pragma once

namespace veldorin {

struct Program;

// The blinking "CALCULATING" screen shown while a walk runs.
void showCalculating(Program& program);

// showCalculating, then the measurement into the program's records.
void computeResults(Program& program);
void computeExtents(Program& program, bool closingCourseHung);

}  // namespace veldorin
