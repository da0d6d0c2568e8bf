// Reading a metes-and-bounds description in words: the calls it makes (straight courses and
// curves), the calls of a commencement that only lead to the point of beginning, the closing
// call, and every part that could not be read. Nothing is guessed: what is not written in the
// words is reported as missing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin {

// Where some words stand in the input: character offsets (end exclusive; a character is one
// UTF-8 sequence), and the line and column of the first character, both from 1.
struct DeedSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    int line = 1;
    int column = 1;
};

enum class DeedUnit { Feet, Chains, Links, Rods, Metres, Varas };

// A length as the deed gives it.
struct DeedDistance {
    DeedUnit unit = DeedUnit::Feet;  // the (first) unit it was given in
    double value = 0;                // in that unit; "110 chains 82 links" is 110.82 chains
    double feet = 0;
    // The number in its unit as written in digits, thousands separators removed ("1429.50");
    // empty when the number was given in words or made up of two units.
    std::string digits;
    bool unitStated = true;   // false for a bare number after a bearing, taken as feet
    bool moreOrLess = false;  // "more or less", "approximately", "about"
};

// An angle normalised to degrees, minutes and seconds (minutes and seconds below 60).
struct DeedAngle {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;
    // Seconds were written, or a fraction of a minute gave some.
    bool hasSeconds = false;
};
double angleInDegrees(const DeedAngle& angle);

// A quadrant bearing: N or S, the angle from the meridian (0 to 90 degrees), E or W.
struct DeedBearing {
    char northSouth = 'N';
    DeedAngle angle;
    char eastWest = 'E';
};
// Azimuth in degrees, clockwise from north, of a bearing.
double bearingAzimuth(const DeedBearing& bearing);

enum class CurveSide { Unstated, Right, Left };
enum class Tangency { Unstated, Tangent, NonTangent };

struct DeedCurve {
    CurveSide side = CurveSide::Unstated;  // the turn: right is clockwise
    std::optional<DeedDistance> radius;
    std::optional<DeedDistance> arcLength;
    std::optional<DeedAngle> centralAngle;
    std::optional<DeedDistance> chord;
    std::optional<DeedDistance> tangentLength;
    std::optional<DeedBearing> chordBearing;
    // "Concave to the north-west": the azimuth in degrees toward which the centre lies from the
    // middle of the arc; with the direction of travel it gives the turn.
    std::optional<double> concaveAzimuth;
    Tangency tangency = Tangency::Unstated;
};

enum class DeedCallKind { Straight, Curve };

struct DeedCall {
    DeedCallKind kind = DeedCallKind::Straight;
    DeedSpan span;
    std::string words;  // the words of the call, as in the input
    // Straight calls.
    DeedBearing bearing;
    DeedDistance distance;
    bool sameBearing = false;  // "with the same bearing": repeated from the call before
    // Curves.
    DeedCurve curve;
    bool endsAtBeginning = false;  // "... to the point of beginning"
    // How something was read that a reader should know about ("azimuth 308°51'").
    std::vector<std::string> notes;
};

// A part of the description that could not be read into a call.
struct DeedProblem {
    DeedSpan span;
    std::string words;
    std::string missing;  // what is missing or wrong: "bearing", "distance", "number", ...
    std::string message;  // a sentence for the user
    bool inCommencement = false;
    // Where the call would stand: the number of figure calls (or commencement calls) before it.
    std::size_t position = 0;
};

// "... to the point of beginning" at the end of the description.
struct DeedClosing {
    DeedSpan span;
    std::string words;
    // The call carries a bearing and a distance of its own (then it is the last of the calls);
    // otherwise the figure is left open and the line to close is computed.
    bool hasCourse = false;
};

struct DeedOptions {
    double varaInches = 100.0 / 3;  // the Texas vara: 36 varas to 100 feet
    // Metres into US survey feet (1200/3937 m) rather than international feet (0.3048 m).
    bool usSurveyFoot = false;
};

struct DeedReading {
    std::vector<DeedCall> commencement;  // they locate the start; not part of the figure
    std::vector<DeedCall> calls;         // the figure, in order
    std::optional<DeedClosing> closing;
    std::vector<DeedProblem> problems;  // in the order of the input
};

DeedReading readDeed(std::string_view text, const DeedOptions& options = {});

// A call in short form: "S 55 30 26 W 100 feet", "curve right R 778.6 feet, L 305.92 feet,
// delta 22 30 43, C 303.95 feet, chord N 30 02 22 W, tangent".
std::string describeCall(const DeedCall& call);
std::string describeBearing(const DeedBearing& bearing);
std::string describeDistance(const DeedDistance& distance);

// Feet in one unit.
double feetPerUnit(DeedUnit unit, const DeedOptions& options);
// "feet", "chains", ... as a user reads it.
std::string unitName(DeedUnit unit);

}  // namespace veldorin
