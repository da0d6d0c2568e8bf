// The records the plat computations produce; each walk overwrites them.
#pragma once

#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

// The measurements, and what the screens keep about them.
struct ComputeState : PlatMeasures {
    // The temporary closing course hung behind the last course for a sketch; the screen sketch
    // recognises it by its text. Meaningless once the list is restored.
    CourseNode* closingCourse = nullptr;
    // While a report goes to the printer: page breaks instead of console pauses.
    bool printingToPrinter = false;
    char strikeChoice = ' ';  // "S" single or "D" double strike, asked when printing
};

}  // namespace veldorin
