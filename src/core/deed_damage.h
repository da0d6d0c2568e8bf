// Figures damaged by character recognition or typing ("S. 050 29' E", "N. 41039 ' E.",
// "S2C°42'08\"E", "2�4Q.0 feet", "722. 05 feet"): the readings each could be, never one taken
// for it. Which of them, if any, is kept is for the closure of the whole figure to say.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/deed_reader.h"
#include "core/deed_tokens.h"

namespace veldorin::deed {

struct BearingCandidate {
    DeedBearing bearing;
    std::string how;  // "the 0 read as a degree sign"
};

struct DamagedBearing {
    std::vector<BearingCandidate> candidates;  // valid bearings only; may be empty
    std::size_t next = 0;                      // past the east/west letter
};
// damaged-bearing -> ('N' | 'S' | 'north' | 'south') {damaged figure} ('E' | 'W' | 'east' |
// 'west'): a bearing that its letters enclose but that cannot be read plainly, or that reads
// plainly but as more than one angle ("S. 050 29' E": 50°29' or 5°29'). Nothing when the bearing
// reads plainly one way, or no letters enclose figures. asRead is the angle the plain reader
// made of it, when it made one.
std::optional<DamagedBearing> readDamagedBearing(std::string_view text, const Tokens& t,
                                                 std::size_t i, const DeedAngle* asRead);

struct NumberCandidate {
    double value = 0;
    std::string digits;
    std::string how;  // "the Q read as 0"
};

struct DamagedNumber {
    std::vector<NumberCandidate> candidates;
    std::size_t next = 0;  // the first token after the damaged figures (the unit)
};
// damaged-number -> digits {glued letter | mark | digits | '. ' digits | '-' digits} : figures
// that run together with letters or marks before a unit; nothing when the number reads plainly.
std::optional<DamagedNumber> readDamagedNumber(std::string_view text, const Tokens& t,
                                               std::size_t i);

}  // namespace veldorin::deed
