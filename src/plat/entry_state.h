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
};

}  // namespace veldorin
