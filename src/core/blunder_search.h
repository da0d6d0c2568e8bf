// Which call of a badly closing plat is most likely wrong: every single-call change from a
// catalogue of the slips people make (a letter swapped, digits turned round, a decimal point
// moved, chains among feet, a call left out or written twice) is tried, and the changes are
// ranked by the closure they give, best first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

enum class BlunderKind {
    NorthSouthSwapped,
    EastWestSwapped,
    CallReversed,  // both letters swapped: the call written backwards
    DigitsTransposed,
    OffByOne,         // one too many or too few in one place of a number
    NeighbouringKey,  // one digit typed with the key next to it
    DecimalPointMoved,
    ChainsReadAsFeet,  // a call in chains among feet: its number is 66 times too small
    FeetReadAsChains,  // a call in feet among chains: its number is 66 times too large
    DegreesMinutesExchanged,
    WrongMeridian,  // the bearing measured from the east-west line: 90 degrees less the angle
    CallMissing,
    CallWrittenTwice,
};

// A short name for each kind, for machine-readable output: "north_south_swapped" and so on.
std::string_view blunderKindName(BlunderKind kind);

struct BlunderSearchOptions {
    // The precision a plat must reach, as the N of 1:N; a plat closing worse is searched.
    double minimumPrecision = 5000;
    int top = 5;
};

// One change and the closure it gives. Lengths in feet whatever the plat's unit.
struct BlunderCandidate {
    BlunderKind kind = BlunderKind::NorthSouthSwapped;
    // The line the change is made on, counted over every course of the plat. For a missing call,
    // the line it would become once inserted (count + 1 when it goes after the last line).
    int line = 0;
    std::string asItStands;   // the course text; empty for a missing call
    std::string changed;      // the course text as changed; empty for a call removed
    std::string description;  // the kind of error, in words
    double eastingError = 0;
    double northingError = 0;
    double gapInClosure = 0;
    double traverseLength = 0;
    double errorRatio = 0;  // gap / traverse length
};

// True when the plat closes worse than 1:minimumPrecision.
bool closesWorseThan(const TraverseResult& closure, double minimumPrecision);

// The best changes, at most options.top, best first; only changes that make the closure better
// are listed. The courses that trace an arc and its chord are never changed. A missing call
// closes any figure, so it is ranked as though it just reached the required precision: after
// every change of a written call that makes the plat close acceptably, before the others; it is
// not looked for in a plat that already holds the most courses a plat can.
std::vector<BlunderCandidate> searchBlunders(const Plat& plat,
                                             const BlunderSearchOptions& options = {});

// "1:12,345" for a gap against a traverse length; "exact" for no gap at all.
std::string precisionText(double gapInClosure, double traverseLength);

}  // namespace veldorin
