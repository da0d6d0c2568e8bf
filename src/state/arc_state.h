// What the arc commands keep between their steps: the solved arc and the answers about its chord.
#pragma once

#include "core/arc_solution.h"

namespace veldorin {

struct ArcState {
    ArcSolution solution;
    ChordCourse chordCourse;
};

}  // namespace veldorin
