// Reading a metes-and-bounds description in words: the calls it makes (straight courses and
// curves), the calls of a commencement that only lead to the point of beginning, the ties that
// only place a point, the closing call, and every part that could not be read. Nothing is
// guessed: what is not written in the words is reported as missing, and damaged words that could
// be read more than one way are offered as candidate readings, never taken silently.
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

enum class DeedUnit { Feet, Chains, Links, Rods, Metres, Varas, Miles };

// A length as the deed gives it.
struct DeedDistance {
    DeedUnit unit = DeedUnit::Feet;  // the (first) unit it was given in
    double value = 0;                // in that unit; "110 chains 82 links" is 110.82 chains
    double feet = 0;
    // The number in its unit as written in digits, thousands separators removed ("1429.50");
    // empty when the number was given in words or made up of two units.
    std::string digits;
    bool unitStated = true;   // false for a bare number after a bearing, taken as feet
    bool moreOrLess = false;  // "more or less", "approximately", "about", "2375+"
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
// The quadrant bearing of an azimuth in degrees clockwise from north.
DeedBearing bearingOfAzimuth(double azimuth, bool hasSeconds);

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

enum class DeedCallKind {
    Straight,
    Curve,
    // A call without figures of its own whose end is placed by a tie from the point of
    // beginning ("... along the bank, from which the point of beginning bears N 0°41' W 80
    // feet"): bearing and distance are those of the end as seen from the point of beginning.
    EndFromBeginning
};

// A candidate reading of damaged words, with the closure the whole figure has with it.
struct DeedTrial {
    std::string reading;   // "S 5 29 E (the 0 read as a degree sign)"
    double precision = 0;  // the N of 1:N; 0 when the figure could not be walked with it
};

// How a call was read from words that cannot be read as printed.
struct DeedRepair {
    std::string words;    // the damaged words, as in the input ("S. 050 29' E")
    std::string reading;  // the reading kept
    // Every candidate reading with its closure, the one kept among them.
    std::vector<DeedTrial> trials;
};

struct DeedCall {
    DeedCallKind kind = DeedCallKind::Straight;
    DeedSpan span;
    std::string words;  // the words of the call, as in the input
    // Straight calls (and the tie of an EndFromBeginning call).
    DeedBearing bearing;
    DeedDistance distance;
    bool sameBearing = false;  // "with the same bearing": repeated from the call before
    // Curves.
    DeedCurve curve;
    bool endsAtBeginning = false;  // "... to the point of beginning"
    // How something was read that a reader should know about ("azimuth 308°51'").
    std::vector<std::string> notes;
    // What the reading rests on that the text does not say plainly: a transcriber's doubtful
    // reading ("[62?]"), links taken for an illegible unit after chains, an azimuth reckoned
    // from north because the text does not say from where.
    std::vector<std::string> doubts;
    std::optional<DeedRepair> repair;
};

// One way of reading damaged words into a call.
struct DeedCandidate {
    DeedCall call;
    std::string how;  // "the 0 read as a degree sign"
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
    // Readings of damaged words, each a whole call; the repair chooses among them by closure.
    std::vector<DeedCandidate> candidates;
    std::string damaged;  // the damaged words alone ("S2C°42'08\"E"), when there are candidates
    // The closures with each candidate, when the repair could not choose one.
    std::vector<DeedTrial> trials;
};

// Words that carry a bearing or a distance but make no call: they place a point ("which bears
// N 32°39' W 1,538.36 meters from M.B.M. 27", "300 feet west and 2,640 feet north of"), give a
// reference ("from which a bench mark bears ..."), a position, a size ("20 feet wide") or a
// note ("Variation 21 deg. East").
struct DeedTie {
    DeedSpan span;
    std::string words;
    std::string what;  // "tie", "position", "size", "note"
};

// "... to the point of beginning" at the end of the description.
struct DeedClosing {
    DeedSpan span;
    std::string words;
    // The call carries a bearing and a distance of its own (then it is the last of the calls);
    // otherwise the figure is left open and the line to close is computed.
    bool hasCourse = false;
};

enum class AzimuthOrigin { Unstated, North, South };

struct DeedOptions {
    double varaInches = 100.0 / 3;  // the Texas vara: 36 varas to 100 feet
    // Metres into US survey feet (1200/3937 m) rather than international feet (0.3048 m).
    bool usSurveyFoot = false;
    // Where azimuths are reckoned from when the description does not say; from north unless
    // told.
    AzimuthOrigin azimuthOrigin = AzimuthOrigin::Unstated;
};

struct DeedReading {
    std::vector<DeedCall> commencement;  // they locate the start; not part of the figure
    std::vector<DeedCall> calls;         // the figure, in order
    std::vector<DeedTie> ties;           // in the order of the input
    std::optional<DeedClosing> closing;
    std::vector<DeedProblem> problems;  // in the order of the input
    // How the whole description was read ("azimuths reckoned from south, as it says").
    std::vector<std::string> notes;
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
