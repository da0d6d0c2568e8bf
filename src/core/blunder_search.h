// Which call of a badly closing plat is most likely wrong: every single-call change from a
// catalogue of the slips people make (a letter swapped, digits turned round, left out or typed
// twice, a decimal point moved, chains among feet, a call left out or written twice) is tried, and
// the changes that leave no more misclosure than the random error of the measurements would are
// ranked by how little they leave, best first.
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
    DigitDropped,   // a digit left out of a number: 59.09 for 509.09
    DigitDoubled,   // a digit typed twice: 5009.09 for 509.09
    DigitInserted,  // a stray digit typed into a number: 5029.09 for 509.09
};

// A short name for each kind, for machine-readable output: "north_south_swapped" and so on.
std::string_view blunderKindName(BlunderKind kind);

// The standard errors of the measurements, which say how large a misclosure random error alone
// leaves: a bearing's in seconds, a distance's in feet plus parts per million of its length.
struct BlunderSearchOptions {
    int top = 5;
    double sigmaBearingSeconds = 10;
    double sigmaDistanceFeet = 0.02;
    double sigmaDistancePpm = 20;
};

// A misclosure against the random error expected of the plat's courses.
struct RandomErrorTest {
    // The misclosure in standard errors: the square root of its chi-square with two degrees of
    // freedom under the covariance that the courses' random errors add up to.
    double standardErrors = 0;
    // The gap random error alone leaves at one standard error (the root of the covariance's
    // trace), in feet.
    double expectedGap = 0;
    // Within the 95 % that random error alone explains.
    bool withinRandomError = true;
};

RandomErrorTest misclosureAgainstRandomError(const Plat& plat, const BlunderSearchOptions& options);

// One change and the closure it gives. Lengths in feet whatever the plat's unit.
struct BlunderCandidate {
    BlunderKind kind = BlunderKind::NorthSouthSwapped;
    // The line the change is made on, counted over every course of the plat. For a missing call,
    // the line it would become once inserted (count + 1 when it goes after the last line, or when
    // its place cannot be told).
    int line = 0;
    // False for a missing call whose place the figure does not tell.
    bool placeKnown = true;
    std::string asItStands;   // the course text; empty for a missing call
    std::string changed;      // the course text as changed; empty for a call removed
    std::string description;  // the kind of error, in words
    double eastingError = 0;
    double northingError = 0;
    double gapInClosure = 0;
    double traverseLength = 0;
    double errorRatio = 0;      // gap / traverse length
    double standardErrors = 0;  // the misclosure the change leaves, against random error
};

// True when the plat closes worse than 1:minimumPrecision.
bool closesWorseThan(const TraverseResult& closure, double minimumPrecision);

// The best changes, at most options.top, best first: those that bring the misclosure within the
// random error expected, ranked by the misclosure they leave in standard errors. None when the
// misclosure as written is within random error already: no single blunder is indicated. The
// courses that trace an arc and its chord are never changed. A missing call closes any figure, so
// it is offered, alone, only when no change of a written call will do; it is placed where the
// figure turns one way at every corner when exactly one place makes it so, and otherwise said to
// stand where closure cannot tell. It is not looked for in a plat that already holds the most
// courses a plat can.
std::vector<BlunderCandidate> searchBlunders(const Plat& plat,
                                             const BlunderSearchOptions& options = {});

// "1:12,345" for a gap against a traverse length; "exact" for no gap at all.
std::string precisionText(double gapInClosure, double traverseLength);

}  // namespace veldorin
