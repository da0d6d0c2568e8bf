// The entry editor's own state, kept while it runs and across courses.
#pragma once

#include <string>

namespace veldorin {

struct EntryCells {
    std::string directionCell = " ";
    std::string degreesCell = "  ";
    std::string minutesCell = "  ";
    std::string secondsCell = "  ";
    std::string eastWestCell = " ";
    std::string distanceCell = "          ";
};

struct EntryState {
    EntryCells cells;
    int lastExtendedKey = 0;
    int listPage = 0;
    // True while the editor's key loop waits for the next key of a course: the plat is then
    // whole, with nothing of a command hung on it (what a test of random keys checks).
    bool atCourseKey = false;
};

}  // namespace veldorin
