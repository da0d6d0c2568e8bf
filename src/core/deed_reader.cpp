#include "core/deed_reader.h"

#include <cmath>
#include <utility>

#include "core/deed_tokens.h"
#include "core/number_text.h"

namespace veldorin {

using deed::Mark;
using deed::Token;
using deed::TokenKind;
using deed::Tokens;

namespace {

// Character offsets, lines and columns of byte positions.
struct Places {
    std::string_view text;
    std::vector<std::size_t> characterBefore;  // per byte
    std::vector<int> lineOf;
    std::vector<int> columnOf;

    explicit Places(std::string_view t) : text(t) {
        characterBefore.resize(t.size() + 1);
        lineOf.resize(t.size() + 1);
        columnOf.resize(t.size() + 1);
        std::size_t characters = 0;
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i <= t.size(); ++i) {
            characterBefore[i] = characters;
            lineOf[i] = line;
            columnOf[i] = column;
            if (i == t.size()) break;
            const unsigned char c = static_cast<unsigned char>(t[i]);
            if ((c & 0xC0) == 0x80) continue;  // inside a character
            ++characters;
            if (c == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }
    DeedSpan span(std::size_t beginByte, std::size_t endByte) const {
        return {characterBefore[beginByte], characterBefore[endByte], lineOf[beginByte],
                columnOf[beginByte]};
    }
};

// One stretch of tokens that holds one call: from the word after "thence" to the next "thence".
struct Segment {
    std::size_t first = 0;  // token indices, [first, last)
    std::size_t last = 0;
    bool endsAtBeginning = false;
};

bool isSeparator(const Tokens& t, std::size_t i) {
    if (t.isWordIn(i, {"thence", "thenee", "thcnce", "then"})) return true;
    return t.isWord(i, "th") && t.isMark(i + 1, Mark::Period);
}

// "point of beginning", "place of beginning", "POB", "P.O.B.", "to beginning", also "of
// commencement" for a figure closed on its commencing point: where it ends, when it is the
// end of a call (not "from the point of beginning").
std::optional<std::size_t> beginningPhraseEnd(const Tokens& t, std::size_t i) {
    std::size_t end = 0;
    if (t.isWordIn(i, {"point", "place"}) && t.isWord(i + 1, "of") &&
        t.isWordIn(i + 2, {"beginning", "begining", "commencement"})) {
        end = i + 3;
    } else if (t.isWord(i, "pob")) {
        end = i + 1;
    } else if (t.isWord(i, "p") && t.isMark(i + 1, Mark::Period) && t.isWord(i + 2, "o") &&
               t.isMark(i + 3, Mark::Period) && t.isWord(i + 4, "b")) {
        end = t.isMark(i + 5, Mark::Period) ? i + 6 : i + 5;
    } else if (t.isWord(i, "beginning") && i > 0 && t.isWord(i - 1, "to")) {
        end = i + 1;
    } else {
        return std::nullopt;
    }
    for (std::size_t back = 1; back <= 3 && back <= i; ++back)
        if (t.isWord(i - back, "from")) return std::nullopt;
    return end;
}

bool isCurve(const Tokens& t, std::size_t first, std::size_t last) {
    bool arc = false;
    bool size = false;
    for (std::size_t i = first; i < last; ++i) {
        if (t.isWordIn(i, {"curve", "curves"})) {
            // "... to the beginning of a curve", "to a point on a curve": where a straight call
            // ends, not a curve of its own.
            bool endOfStraight = false;
            for (std::size_t back = 1; back <= 3 && back <= i - first; ++back)
                if (t.isWordIn(i - back, {"beginning", "begin", "end", "point", "commencement"}))
                    endOfStraight = true;
            if (!endOfStraight) return true;
        }
        if (t.isWord(i, "arc")) arc = true;
        if (t.isWordIn(i, {"radius", "chord"})) size = true;
    }
    return arc && size;
}

enum class Role { None, Radius, Arc, Angle, Chord, Tangent, Radial };

struct Reader {
    Reader(std::string_view input, const DeedOptions& readOptions)
        : text(input), options(readOptions) {}

    std::string_view text;
    const DeedOptions& options;
    std::vector<Token> tokens = deed::tokenize(text);
    Places places{text};
    Tokens t{tokens, tokens.size()};
    DeedReading reading;

    DeedSpan spanOf(std::size_t first, std::size_t last) const {
        if (first >= last) return places.span(0, 0);
        return places.span(tokens[first].begin, tokens[last - 1].end);
    }
    std::string wordsOf(std::size_t first, std::size_t last) const {
        if (first >= last) return "";
        return std::string(
            text.substr(tokens[first].begin, tokens[last - 1].end - tokens[first].begin));
    }

    void problem(std::size_t first, std::size_t last, std::string missing, std::string message,
                 bool commencement) {
        DeedProblem p;
        p.span = spanOf(first, last);
        p.words = wordsOf(first, last);
        p.missing = std::move(missing);
        p.message = std::move(message);
        p.inCommencement = commencement;
        p.position = commencement ? reading.commencement.size() : reading.calls.size();
        reading.problems.push_back(std::move(p));
    }

    // The call of a segment, or the problem that keeps it from being one.
    struct Outcome {
        std::optional<DeedCall> call;
        std::string missing;
        std::string message;
        bool hasNumbers = false;  // some bearing or distance was read
    };

    // A glued letter among digits ("1O0", "Ol deg."), which no reading can trust.
    bool unreadableNumberIn(std::size_t first, std::size_t last) const {
        for (std::size_t i = first; i < last; ++i) {
            // "441. 32 feet": a decimal point with a blank after it.
            if (i + 2 < last && tokens[i].kind == TokenKind::Number &&
                t.isMark(i + 1, Mark::Period) && tokens[i + 1].begin == tokens[i].end &&
                tokens[i + 2].kind == TokenKind::Number &&
                tokens[i + 2].begin > tokens[i + 1].end && !tokens[i + 2].lineBreakBefore)
                return true;
            const Token& w = tokens[i];
            if (w.kind != TokenKind::Word || w.text.size() > 3) continue;
            if (w.text.find_first_not_of("oli") != std::string::npos) continue;
            const bool gluedBefore = i > first && tokens[i - 1].kind == TokenKind::Number &&
                                     tokens[i - 1].end == w.begin;
            const bool gluedAfter = i + 1 < last && tokens[i + 1].kind == TokenKind::Number &&
                                    tokens[i + 1].begin == w.end;
            const bool beforeDegrees =
                t.isWordIn(i + 1, {"deg", "degree", "degrees"}) || t.isMark(i + 1, Mark::Degree);
            if (gluedBefore || gluedAfter || beforeDegrees) return true;
        }
        return false;
    }

    Outcome readStraight(std::size_t first, std::size_t last, const DeedCall* previous) {
        Outcome out;
        Tokens s{tokens, last};
        std::optional<DeedBearing> bearing;
        std::optional<deed::DistanceRead> distance;
        std::optional<deed::DistanceRead> inAllDistance;
        std::vector<std::string> notes;
        std::string half;
        bool general = false;
        bool deflection = false;
        std::optional<DeedAngle> deflectionAngle;
        CurveSide deflectionSide = CurveSide::Unstated;
        bool damagedBearing = false;
        std::size_t damagedAt = last;
        bool loneDirection = false;  // a bare number after it is no distance
        bool continuing = false;     // "the same direction" after a distance: another piece
        bool offsetSeen = false;
        bool sameBearing = false;
        bool inAll = false;
        bool invalidBearing = false;
        std::size_t bearingEnd = first;
        std::size_t leading = first;
        // Words that may stand before a lone direction at the start of a call.
        while (s.isWordIn(leading, {"running", "run", "go", "going", "proceed", "proceeding",
                                    "continuing", "continue", "and", "due"}) ||
               s.isMark(leading, Mark::Comma))
            ++leading;
        for (std::size_t i = first; i < last;) {
            const Token& k = tokens[i];
            if (s.isWord(i, "from") && s.isWord(i + 1, "which")) {
                // A tie to a monument: it locates a point, it is not the call.
                while (i < last && !s.isMark(i, Mark::Semicolon))
                    ++i;
                continue;
            }
            if (s.isWord(i, "in") && s.isWordIn(i + 1, {"all", "ail", "a"})) {
                inAll = true;
                i += 2;
                continue;
            }
            if (s.isWordIn(i, {"deflection", "deflecting", "deflect"})) deflection = true;
            if (deflection && s.isWord(i, "right")) deflectionSide = CurveSide::Right;
            if (deflection && s.isWord(i, "left")) deflectionSide = CurveSide::Left;
            // N or S and a number that do not make a bearing: damaged marks or a lost letter.
            if (!bearing && (s.isWordIn(i, {"n", "s"}) || s.isWordIn(i, {"north", "south"})) &&
                s.isNumber(s.skipPeriod(i + 1)) && !deed::readBearing(s, i) &&
                !deed::readDistance(s, s.skipPeriod(i + 1), false, options)) {
                std::size_t ignored = 0;
                if (deed::halfBearingAt(s, i, &ignored).empty()) {
                    damagedBearing = true;
                    damagedAt = i;
                }
            }
            if (distance && s.isWord(i, "same") &&
                s.isWordIn(i + 1, {"bearing", "course", "direction", "line"}))
                continuing = true;
            if (s.isWord(i, "same") &&
                s.isWordIn(i + 1, {"bearing", "course", "direction", "line"}))
                sameBearing = true;
            if (k.kind == TokenKind::Word && k.text.size() > 4 &&
                k.text.compare(k.text.size() - 4, 4, "erly") == 0 && deed::directionAzimuth(k.text))
                general = true;
            if (!bearing && s.isWord(i, "azimuth")) {
                std::size_t p = i + 1;
                while (s.isWordIn(p, {"of", "is", "bearing", "an", "a"}))
                    ++p;
                if (auto a = deed::readAngle(s, p, true); a && a->valid) {
                    double az = angleInDegrees(a->angle);
                    std::size_t q = a->next;
                    if (s.isWord(q, "from") &&
                        (s.isWord(q + 1, "south") ||
                         (s.isWord(q + 1, "the") && s.isWord(q + 2, "south")))) {
                        az += 180;
                        q += s.isWord(q + 1, "the") ? 3 : 2;
                        notes.push_back("azimuth reckoned from south");
                    }
                    bearing = bearingOfAzimuth(az, a->angle.hasSeconds);
                    notes.push_back("azimuth " + wordsOf(p, a->next));
                    bearingEnd = i = q;
                    continue;
                }
            }
            if (!bearing) {
                if (auto b = deed::readBearing(s, i)) {
                    if (!b->valid) invalidBearing = true;
                    bearing = b->bearing;
                    bearingEnd = i = b->next;
                    continue;
                }
                std::size_t next = 0;
                std::string missing = deed::halfBearingAt(s, i, &next);
                if (!missing.empty()) {
                    half = missing;
                    i = next;
                    continue;
                }
                // A lone direction: at the start of the call, or after "due".
                if (damagedAt != i && (i == leading || (i > first && s.isWord(i - 1, "due"))) &&
                    s.isWordIn(i, {"north", "south", "east", "west"})) {
                    DeedBearing lone;
                    lone.northSouth = k.text == "south" ? 'S' : 'N';
                    lone.eastWest = k.text == "west" ? 'W' : 'E';
                    lone.angle.degrees = (k.text == "east" || k.text == "west") ? 90 : 0;
                    bearing = lone;
                    i = s.skipPeriod(i + 1);
                    loneDirection = true;
                    continue;
                }
            }
            if (k.kind == TokenKind::Number ||
                (k.kind == TokenKind::Word && deed::isNumberWord(k.text))) {
                // Angles of a deflection or a half bearing are not distances.
                if (auto a = deed::readAngle(s, i, false); a && a->marked) {
                    if (deflection && !deflectionAngle && a->valid) deflectionAngle = a->angle;
                    i = a->next;
                    continue;
                }
                const bool passing =
                    i > first && (s.isWord(i - 1, "at") || s.isWord(i - 1, "passing"));
                const bool rightAfterBearing = bearing && !loneDirection && i <= bearingEnd + 1;
                if (auto d = deed::readDistance(s, i, rightAfterBearing, options)) {
                    if (i > first && s.isWordIn(i - 1, {"approximately", "about", "approx"}))
                        d->distance.moreOrLess = true;
                    // "319 ft. east of the SW corner", "20 feet from the fence": an offset that
                    // places the end, not the length of the call.
                    const std::size_t after = s.skipPeriod(d->next);
                    const bool offset =
                        (s.valid(after) && deed::directionAzimuth(tokens[after].text) &&
                         s.isWord(after + 1, "of")) ||
                        s.isWord(after, "from");
                    if (offset) {
                        offsetSeen = true;
                    } else if (inAll && !inAllDistance) {
                        inAllDistance = d;
                    } else if (!passing && !distance) {
                        distance = d;
                    } else if (!passing && distance && continuing) {
                        // "... for 9 chains ... and continues on in the same direction for 24.74
                        // chains": the pieces of one course, added.
                        DeedDistance& sum = distance->distance;
                        sum.feet += d->distance.feet;
                        sum.value = sum.unit == d->distance.unit
                                        ? sum.value + d->distance.value
                                        : sum.feet / feetPerUnit(sum.unit, options);
                        sum.digits.clear();
                        sum.moreOrLess = sum.moreOrLess || d->distance.moreOrLess;
                        notes.push_back("pieces along the same course added");
                        continuing = false;
                    }
                    i = d->next;
                    continue;
                }
                auto n = deed::readNumber(s, i);
                i = n ? n->next : i + 1;
                continue;
            }
            ++i;
        }
        if (inAllDistance) distance = inAllDistance;
        if (sameBearing && !bearing) {
            if (previous && previous->kind == DeedCallKind::Straight) {
                bearing = previous->bearing;
                notes.push_back("the bearing of the call before");
            }
        }
        // "Deflecting 81 degrees 06 minutes to the right from the last described course".
        if (!bearing && deflection && deflectionAngle && deflectionSide != CurveSide::Unstated &&
            previous && previous->kind == DeedCallKind::Straight) {
            const double turn = angleInDegrees(*deflectionAngle);
            const double from = bearingAzimuth(previous->bearing);
            bearing =
                bearingOfAzimuth(deflectionSide == CurveSide::Right ? from + turn : from - turn,
                                 deflectionAngle->hasSeconds || previous->bearing.angle.hasSeconds);
            notes.push_back(std::string("bearing turned ") +
                            (deflectionSide == CurveSide::Right ? "right" : "left") +
                            " from the call before");
        }
        out.hasNumbers = bearing.has_value() || distance.has_value();
        if (unreadableNumberIn(first, last)) {
            out.missing = "number";
            out.message = "a number cannot be read (a letter stands among its digits)";
            return out;
        }
        if (invalidBearing) {
            out.missing = "bearing";
            out.message =
                "the bearing cannot be read (minutes or seconds of 60 or more, or over 90 degrees)";
            return out;
        }
        if (!bearing) {
            if (deflection) {
                out.missing = "bearing";
                out.message =
                    "a deflection angle, with no side or no straight call before it to turn from";
            } else if (damagedBearing) {
                out.missing = "bearing";
                out.message = "the bearing cannot be read (its marks or a letter are damaged)";
            } else if (!half.empty()) {
                out.missing = "bearing";
                out.message = "the bearing has no " + half;
            } else if (general) {
                out.missing = distance ? "bearing" : "bearing and distance";
                out.message = "a general direction only, no bearing";
            } else {
                out.missing = distance ? "bearing" : "bearing and distance";
                out.message = distance ? "no bearing" : "no bearing and no distance";
            }
            return out;
        }
        if (!distance) {
            out.missing = "distance";
            out.message =
                offsetSeen ? "no distance; the end is placed by an offset only" : "no distance";
            return out;
        }
        DeedCall call;
        call.kind = DeedCallKind::Straight;
        call.bearing = *bearing;
        call.distance = distance->distance;
        call.sameBearing = sameBearing;
        call.notes = notes;
        if (!distance->note.empty()) call.notes.push_back(distance->note);
        if (!distance->distance.unitStated) call.notes.push_back("no unit given; taken as feet");
        if (distance->distance.unit == DeedUnit::Metres)
            call.notes.push_back(options.usSurveyFoot ? "metres in US survey feet"
                                                      : "metres in international feet");
        if (distance->distance.unit == DeedUnit::Varas)
            call.notes.push_back("varas of " + formatFixed(options.varaInches, 0, 3) + " inches");
        if (bearing->angle.seconds != std::floor(bearing->angle.seconds))
            call.notes.push_back("seconds rounded to whole seconds when entered");
        out.call = std::move(call);
        return out;
    }

    static DeedBearing bearingOfAzimuth(double azimuth, bool hasSeconds) {
        double az = std::fmod(azimuth, 360);
        if (az < 0) az += 360;
        DeedBearing b;
        double angle = 0;
        if (az <= 90) {
            b = {'N', {}, 'E'};
            angle = az;
        } else if (az < 180) {
            b = {'S', {}, 'E'};
            angle = 180 - az;
        } else if (az < 270) {
            b = {'S', {}, 'W'};
            angle = az - 180;
        } else {
            b = {'N', {}, 'W'};
            angle = 360 - az;
        }
        b.angle = deed::angleFromSeconds(angle * 3600, hasSeconds);
        return b;
    }

    Outcome readCurve(std::size_t first, std::size_t last) {
        Outcome out;
        Tokens s{tokens, last};
        DeedCurve curve;
        std::vector<std::string> notes;
        Role role = Role::None;
        bool degreeOfCurve = false;
        bool radial = false;
        bool spiral = false;
        bool invalid = false;
        for (std::size_t i = first; i < last;) {
            const Token& k = tokens[i];
            if (s.isWordIn(i, {"radius", "radii"})) {
                role = Role::Radius;
            } else if (s.isWord(i, "radial")) {
                role = Role::Radial;
            } else if (s.isWordIn(i, {"chord", "chard"})) {
                role = Role::Chord;
            } else if (s.isWordIn(i, {"central", "delta"}) ||
                       (s.isWord(i, "angle") && role != Role::Angle)) {
                role = Role::Angle;
            } else if (s.isWord(i, "tangent") && s.isWordIn(i + 1, {"length", "distance"})) {
                role = Role::Tangent;
                ++i;
            } else if (s.isWord(i, "arc") && s.isWordIn(i + 1, {"length", "distance"})) {
                role = Role::Arc;
                ++i;
            } else if (s.isWordIn(i, {"length", "distance"}) && role == Role::None) {
                role = Role::Arc;
            } else if (s.isWordIn(i, {"spiral", "spirals", "transition"})) {
                spiral = true;
            }
            if (s.isWordIn(i, {"right", "clockwise"}) && !s.isWordIn(i + 1, {"of", "bank", "side"}))
                curve.side = CurveSide::Right;
            if (s.isWordIn(i, {"left", "counterclockwise", "anticlockwise"}) &&
                !s.isWordIn(i + 1, {"of", "bank", "side"}))
                curve.side = CurveSide::Left;
            if ((s.isWordIn(i, {"counter", "anti"})) && s.isMark(i + 1, Mark::Dash) &&
                s.isWord(i + 2, "clockwise")) {
                curve.side = CurveSide::Left;
                i += 3;
                continue;
            }
            if (s.isWordIn(i, {"nontangent", "nontangential"}) ||
                (s.isWordIn(i, {"non", "not"}) && s.isMark(i + 1, Mark::Dash)) ||
                (s.isWord(i, "not") && s.isWordIn(i + 1, {"tangent", "tangential"}))) {
                curve.tangency = Tangency::NonTangent;
                i += (s.isWord(i, "not") && !s.isMark(i + 1, Mark::Dash)) ? 2 : 1;
                if (s.isMark(i, Mark::Dash)) i += 2;
                continue;
            }
            if (s.isWordIn(i, {"tangent", "tangential", "reverse", "compound"}) &&
                curve.tangency == Tangency::Unstated)
                curve.tangency = Tangency::Tangent;
            if (s.isWord(i, "concave")) {
                std::size_t p = i + 1;
                while (s.isWordIn(p, {"to", "the", "toward", "towards"}))
                    ++p;
                std::string word = s.valid(p) ? tokens[p].text : "";
                // "north-east", "north east"
                if ((word == "north" || word == "south") &&
                    (s.isWordIn(p + 1, {"east", "west", "easterly", "westerly"}) ||
                     (s.isMark(p + 1, Mark::Dash) &&
                      s.isWordIn(p + 2, {"east", "west", "easterly", "westerly"})))) {
                    const std::size_t q = s.isMark(p + 1, Mark::Dash) ? p + 2 : p + 1;
                    word += tokens[q].text;
                    p = q;
                }
                if (auto az = deed::directionAzimuth(word)) curve.concaveAzimuth = *az;
                i = p + 1;
                continue;
            }
            if (auto b = deed::readBearing(s, i)) {
                if (!b->valid) invalid = true;
                if (role == Role::Chord && !curve.chordBearing) {
                    curve.chordBearing = b->bearing;
                } else if (role == Role::Radial) {
                    radial = true;
                    notes.push_back("radial bearing " + wordsOf(i, b->next) + " not used");
                    role = Role::None;
                } else {
                    notes.push_back("bearing " + wordsOf(i, b->next) + " not used");
                }
                i = b->next;
                continue;
            }
            if (k.kind == TokenKind::Number ||
                (k.kind == TokenKind::Word && deed::isNumberWord(k.text))) {
                if (auto a = deed::readAngle(s, i, false); a && a->marked) {
                    if (s.isWord(a->next, "curve") || (s.isWord(a->next, "degree") && false)) {
                        degreeOfCurve = true;
                    } else if ((role == Role::Angle || role == Role::None) && !curve.centralAngle) {
                        curve.centralAngle = a->angle;
                        if (!a->valid) invalid = true;
                        role = Role::None;
                    }
                    i = a->next;
                    continue;
                }
                if (auto d = deed::readDistance(s, i, role != Role::None, options)) {
                    std::size_t p = d->next;
                    while (s.isWordIn(p, {"foot", "feet", "ft"}) || s.isMark(p, Mark::Period))
                        ++p;
                    Role target = role;
                    if (s.isWord(p, "radius")) {
                        target = Role::Radius;
                    } else if (target == Role::None) {
                        // "856.76 feet on the arc", "for a distance of ...": along the curve.
                        target = Role::Arc;
                    }
                    std::optional<DeedDistance>* slot = nullptr;
                    if (target == Role::Radius) slot = &curve.radius;
                    if (target == Role::Arc) slot = &curve.arcLength;
                    if (target == Role::Chord) slot = &curve.chord;
                    if (target == Role::Tangent) slot = &curve.tangentLength;
                    if (slot && !*slot) {
                        *slot = d->distance;
                        if (!d->note.empty()) notes.push_back(d->note);
                    }
                    role = Role::None;
                    i = d->next;
                    continue;
                }
                auto n = deed::readNumber(s, i);
                i = n ? n->next : i + 1;
                continue;
            }
            ++i;
        }
        out.hasNumbers = true;
        if (unreadableNumberIn(first, last)) {
            out.missing = "number";
            out.message = "a number cannot be read (a letter stands among its digits)";
            return out;
        }
        if (spiral) {
            out.missing = "curve";
            out.message = "a spiral is not a circular curve";
            return out;
        }
        if (degreeOfCurve && !curve.radius) {
            out.missing = "radius";
            out.message = "a curve given by its degree of curve, not its radius";
            return out;
        }
        if (invalid) {
            out.missing = "bearing";
            out.message = "an angle of the curve cannot be read (minutes or seconds of 60 or more)";
            return out;
        }
        const bool r = curve.radius.has_value();
        const bool l = curve.arcLength.has_value();
        const bool a = curve.centralAngle.has_value();
        const bool c = curve.chord.has_value();
        const bool tl = curve.tangentLength.has_value();
        if (!((r && (l || a || c || tl)) || (l && (c || a)) || (a && c))) {
            out.missing = "radius, arc length, central angle or chord";
            out.message = "a curve needs two of its radius, arc length, central angle and chord";
            return out;
        }
        if (curve.side == CurveSide::Unstated && curve.concaveAzimuth && curve.chordBearing) {
            // The centre lies right of the chord, walked forward, on a curve to the right.
            double toCentre =
                std::fmod(*curve.concaveAzimuth - bearingAzimuth(*curve.chordBearing), 360);
            if (toCentre > 180) toCentre -= 360;
            if (toCentre <= -180) toCentre += 360;
            if (toCentre > 5 && toCentre < 175) curve.side = CurveSide::Right;
            if (toCentre < -5 && toCentre > -175) curve.side = CurveSide::Left;
            if (curve.side != CurveSide::Unstated) notes.push_back("turn from the concave side");
        }
        if (curve.side == CurveSide::Unstated && !curve.concaveAzimuth) {
            out.missing = "side";
            out.message = "the curve is not said to turn right or left, nor where it is concave";
            return out;
        }
        if (!curve.chordBearing && radial) {
            out.missing = "chord bearing";
            out.message = "a curve placed by a radial bearing, not by the bearing of its chord";
            return out;
        }
        if (!curve.chordBearing && curve.tangency == Tangency::NonTangent) {
            out.missing = "chord bearing";
            out.message = "a non-tangent curve without the bearing of its chord";
            return out;
        }
        DeedCall call;
        call.kind = DeedCallKind::Curve;
        call.curve = curve;
        call.notes = notes;
        out.call = std::move(call);
        return out;
    }

    void read() {
        // Separators: "thence"; a text without any is taken a line (or a semicolon) a call.
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (isSeparator(t, i)) starts.push_back(i);
        std::vector<Segment> segments;
        std::size_t preambleEnd = 0;
        if (!starts.empty()) {
            preambleEnd = starts.front();
            for (std::size_t k = 0; k < starts.size(); ++k) {
                Segment s;
                s.first = starts[k] + (t.isWord(starts[k], "th") ? 2 : 1);
                s.last = k + 1 < starts.size() ? starts[k + 1] : tokens.size();
                segments.push_back(s);
            }
        } else {
            std::size_t from = 0;
            for (std::size_t i = 0; i <= tokens.size(); ++i) {
                if (i == tokens.size() || t.isMark(i, Mark::Semicolon) ||
                    (i > from && tokens[i].lineBreakBefore)) {
                    // "Beginning at ...", "Commencing at ...": the start, told, not a call.
                    const bool start =
                        t.isWordIn(from, {"beginning", "begin", "commencing", "commence", "being"});
                    if (i > from && !start) segments.push_back({from, i, false});
                    from = t.isMark(i, Mark::Semicolon) ? i + 1 : i;
                }
            }
        }
        (void)preambleEnd;
        // Where each call ends: at the point of beginning, or before the area and the end.
        for (Segment& s : segments) {
            for (std::size_t i = s.first; i < s.last; ++i) {
                if (auto end = beginningPhraseEnd(t, i)) {
                    s.endsAtBeginning = true;
                    s.last = std::min(*end, s.last);
                    break;
                }
                if (t.isWordIn(i, {"containing", "contains", "comprising"}) &&
                    !t.isWord(i + 1, "a")) {
                    s.last = i;
                    break;
                }
            }
            while (s.last > s.first && ((tokens[s.last - 1].kind == TokenKind::Mark &&
                                         tokens[s.last - 1].mark != Mark::Minute &&
                                         tokens[s.last - 1].mark != Mark::Second &&
                                         tokens[s.last - 1].mark != Mark::Close) ||
                                        t.isWord(s.last - 1, "and")))
                --s.last;
            while (s.first < s.last && tokens[s.first].kind == TokenKind::Mark &&
                   tokens[s.first].mark != Mark::Open)
                ++s.first;
        }
        std::erase_if(segments, [](const Segment& s) { return s.first >= s.last; });
        // The figure starts at the last point of beginning reached before its end.
        std::size_t figureStart = 0;
        for (std::size_t k = 0; k + 1 < segments.size(); ++k)
            if (segments[k].endsAtBeginning) figureStart = k + 1;

        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment& s = segments[k];
            const bool commencement = k < figureStart;
            const bool closing = !commencement && k + 1 == segments.size() && s.endsAtBeginning;
            std::vector<DeedCall>& list = commencement ? reading.commencement : reading.calls;
            // The call before the first of the figure is the last of the commencement.
            const DeedCall* previous = !list.empty() ? &list.back()
                                       : !reading.commencement.empty()
                                           ? &reading.commencement.back()
                                           : nullptr;
            Outcome o = isCurve(t, s.first, s.last) ? readCurve(s.first, s.last)
                                                    : readStraight(s.first, s.last, previous);
            if (closing && !o.call && isCurve(t, s.first, s.last)) {
                // The line to close stands in for a curve that cannot be entered.
                problem(s.first, s.last, o.missing, o.message + "; the line to close stands for it",
                        false);
            }
            if (closing && !o.call) {
                // The line to close: computed, not read.
                reading.closing =
                    DeedClosing{spanOf(s.first, s.last), wordsOf(s.first, s.last), false};
                continue;
            }
            if (!o.call) {
                problem(s.first, s.last, o.missing, o.message, commencement);
                continue;
            }
            DeedCall call = std::move(*o.call);
            call.span = spanOf(s.first, s.last);
            call.words = wordsOf(s.first, s.last);
            call.endsAtBeginning = s.endsAtBeginning;
            list.push_back(std::move(call));
            if (closing)
                reading.closing =
                    DeedClosing{spanOf(s.first, s.last), wordsOf(s.first, s.last), true};
        }
    }
};

}  // namespace

DeedReading readDeed(std::string_view text, const DeedOptions& options) {
    Reader reader(text, options);
    reader.read();
    return std::move(reader.reading);
}

}  // namespace veldorin
