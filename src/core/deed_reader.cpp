// The description read as a small grammar, one reader per clause, each opening with the rule it
// reads and returning what it read and where it stopped:
//
//   description  -> beginning { callword clause }
//   beginning    -> { tie | call | words }            the words before the first call word
//   callword     -> 'thence' | 'then' | 'th.' | 'runs' | list-number ...
//   clause       -> piece { ';' piece }
//   piece        -> { call } [ tie ] [ trailer ]
//   call         -> { lead } (heading [words] length | length [words] heading | curve)
//                   { words } [ closing ]
//   heading      -> quadrant | azimuth | cardinal | general | deflection | 'same' 'bearing'
//   length       -> distance                          (not "at ...", "... from", "... wide")
//   curve        -> [words] 'curve' { side | radius | arc | delta | chord | tangent | words }
//   tie          -> ('from which' | 'whence' | subject 'bears') { figures }
//   closing      -> 'to' ['the'] ['true'] ('point' | 'place') 'of' 'beginning' | 'POB' | ...
//   trailer      -> ('containing' | 'area' ...) { words }
//
// The calls before the last one that reaches the point of beginning make the commencement.
#include "core/deed_reader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/deed_damage.h"
#include "core/deed_encoding.h"
#include "core/deed_figures.h"
#include "core/deed_numbers.h"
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
    std::vector<std::size_t> characterBefore;  // per byte
    std::vector<int> lineOf;
    std::vector<int> columnOf;

    explicit Places(std::string_view t) {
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

// What a heading of a call is.
enum class Heading { Bearing, Cardinal, General, Half, Invalid, Damaged, Deflection, Same };

struct HeadingRead {
    Heading kind = Heading::Bearing;
    std::size_t first = 0;
    std::size_t next = 0;
    DeedBearing bearing;  // Bearing, Cardinal
    std::vector<std::string> notes;
    std::vector<std::string> doubts;
    std::string message;                             // General, Half, Invalid, Damaged
    std::vector<deed::BearingCandidate> candidates;  // Damaged
    DeedAngle turn;                                  // Deflection
    CurveSide side = CurveSide::Unstated;            // Deflection
};

// What a length in a call is for.
enum class Role { Call, Passing, Total, Offset, Size, Curve };

struct LengthRead {
    Role role = Role::Call;
    std::size_t first = 0;
    std::size_t next = 0;
    deed::DistanceRead read;
    bool damaged = false;
    std::vector<deed::NumberCandidate> candidates;  // damaged
    DeedUnit unit = DeedUnit::Feet;                 // of the candidates
    std::size_t extent = 0;  // an offset with its directions: "2,640 feet north" (of ...)
};

// One call being put together from the figures of a piece.
struct Draft {
    std::size_t first = 0;
    std::size_t last = 0;  // one past its last token
    std::optional<HeadingRead> heading;
    std::optional<LengthRead> length;
    std::optional<LengthRead> total;  // "in all"
    bool piecesAdded = false;         // "... and continues in the same direction for ..."
    bool curve = false;
    bool endsAtBeginning = false;
    // A figure-less call whose end a tie from the point of beginning places.
    std::optional<DeedBearing> endBearing;
    std::optional<DeedDistance> endDistance;
    // The piece says "the azimuth and distance from the point of beginning to said point".
    bool tieFromBeginning = false;
    // A tie follows the draft's words: they cannot run on past it.
    bool tieAfter = false;
    // Figures that are not the call's: "at 689.29 feet", "40 ft. from", "20 feet wide", angles.
    std::vector<std::pair<std::size_t, std::size_t>> others;
    // Where a straight call's words go on "... to the beginning of a curve to the right having a
    // radius of ...": the sizes of the next call's curve.
    std::optional<std::size_t> curveAhead;
    bool figures() const { return heading || length || total || curve || endBearing; }
};

// A call or a problem, in the order of the input, before the commencement is told apart.
struct Item {
    std::optional<DeedCall> call;
    std::optional<DeedProblem> problem;
    bool endsAtBeginning = false;
};

bool isLeadWord(const Tokens& t, std::size_t i) {
    return t.isWordIn(i,
                      {"running",    "run",        "runs",       "go",        "going", "proceed",
                       "proceeding", "continuing", "continue",   "continues", "and",   "due",
                       "true",       "turning",    "extends",    "extending", "then",  "thence",
                       "th",         "magnetic",   "meandering", "along",     "by",    "with"}) ||
           (t.valid(i) && t.all[i].kind == TokenKind::Mark && t.all[i].mark != Mark::Open);
}

struct Reader {
    Reader(std::string_view input, const DeedOptions& readOptions)
        : text(input), options(readOptions) {}

    std::string_view text;
    const DeedOptions& options;
    std::vector<Token> tokens = deed::tokenize(text);
    Places places{text};
    Tokens all{tokens, tokens.size()};
    DeedReading reading;
    std::vector<Item> items;
    bool azimuths = false;  // the description gives its calls as azimuths
    // Where the trailer of the clause read last began: the area and what follows it.
    std::optional<std::size_t> trailerFrom;
    bool fromSouth = false;
    // The description, or the user, says where its azimuths are reckoned from.
    bool originSaid = false;
    // A straight call just read ends at the beginning of a curve and gives its size or turn:
    // while drafting, the next "along said curve" is a curve; when the calls are made, the words
    // that go to that curve.
    bool curveAnnounced = false;
    std::optional<std::pair<std::size_t, std::size_t>> carriedCurve;

    DeedSpan spanOf(std::size_t first, std::size_t last) const {
        if (first >= last || first >= tokens.size()) return places.span(0, 0);
        return places.span(tokens[first].begin, tokens[last - 1].end);
    }
    std::string wordsOf(std::size_t first, std::size_t last) const {
        if (first >= last || first >= tokens.size()) return "";
        return std::string(
            text.substr(tokens[first].begin, tokens[last - 1].end - tokens[first].begin));
    }
    // The stretch without the marks at its ends that belong to no figure.
    std::pair<std::size_t, std::size_t> trimmed(std::size_t first, std::size_t last) const {
        while (last > first &&
               ((tokens[last - 1].kind == TokenKind::Mark &&
                 tokens[last - 1].mark != Mark::Minute && tokens[last - 1].mark != Mark::Second &&
                 tokens[last - 1].mark != Mark::Close && tokens[last - 1].mark != Mark::Degree) ||
                all.isWord(last - 1, "and")))
            --last;
        while (first < last &&
               ((tokens[first].kind == TokenKind::Mark && tokens[first].mark != Mark::Open &&
                 !(tokens[first].kind == TokenKind::Number)) ||
                all.isWord(first, "and")))
            ++first;
        return {first, last};
    }

    void tie(std::size_t first, std::size_t last, std::string what) {
        const auto [a, b] = trimmed(first, last);
        if (a >= b) return;
        reading.ties.push_back({spanOf(a, b), wordsOf(a, b), std::move(what)});
    }

    // ---- Where calls begin -------------------------------------------------------------

    // closing -> 'to' ['the'] ['true'] ('point' | 'place') 'of' ('beginning' | 'commencement')
    //          | 'POB' | 'P.O.B.' | 'to' ['the'] 'beginning' | 'TO BEG.' | 'initial point'
    // Where the phrase ends, when it ends a call (not "from the point of beginning").
    std::optional<std::size_t> closingAt(const Tokens& t, std::size_t i) const {
        std::size_t end = 0;
        if (t.isWordIn(i, {"point", "place"}) && t.isWordIn(i + 1, {"of", "af", "ot"}) &&
            t.isWordIn(i + 2, {"beginning", "begining", "commencement", "beginnin"})) {
            end = i + 3;
        } else if (t.isWordIn(i, {"point", "place"}) && t.isWord(i + 1, "of") &&
                   t.isWordIn(i + 2, {"be", "begin"}) && t.isMark(i + 3, Mark::Dash)) {
            end = i + 4;  // "point of be-" where the copy breaks off
        } else if (t.isWord(i, "pob")) {
            end = i + 1;
        } else if (t.isWord(i, "p") && t.isMark(i + 1, Mark::Period) && t.isWord(i + 2, "o") &&
                   t.isMark(i + 3, Mark::Period) && t.isWord(i + 4, "b")) {
            end = t.isMark(i + 5, Mark::Period) ? i + 6 : i + 5;
        } else if (t.isWordIn(i, {"beginning", "beg", "begining"}) && i > 0 &&
                   !t.isWord(i + 1, "of") &&
                   (t.isWord(i - 1, "to") ||
                    (t.isWord(i - 1, "the") && i > 1 && t.isWord(i - 2, "to")))) {
            end = t.isWord(i, "beg") ? t.skipPeriod(i + 1) : i + 1;
        } else if (t.isWord(i, "initial") && t.isWord(i + 1, "point") && i > 0 &&
                   !t.isWord(i - 1, "said")) {
            end = i + 2;
        } else {
            return std::nullopt;
        }
        // Not "from the point of beginning", "from t.e point of beginning".
        std::size_t words = 0;
        for (std::size_t k = i; k > 0 && words < 3; --k) {
            if (t.isWord(k - 1, "from")) return std::nullopt;
            if (tokens[k - 1].kind == TokenKind::Word && tokens[k - 1].text.size() > 1) ++words;
        }
        return end;
    }

    bool isThenceWord(std::size_t i) const {
        if (!all.valid(i) || tokens[i].kind != TokenKind::Word) return false;
        const std::string& w = tokens[i].text;
        if (w == "then" || w == "thence") return true;
        if (w.size() >= 5 && w.size() <= 7 && w != "whence" &&
            deed::editDistance(w, "thence", 1) <= 1)
            return true;
        // Character recognition's "Th" read as "L", and "h" read as "li": no word of English.
        if (w == "lence") return true;
        if (const std::size_t li = w.find("li"); li != std::string::npos && w.size() <= 8) {
            const std::string mended = w.substr(0, li) + "h" + w.substr(li + 2);
            if (mended != "whence" && deed::editDistance(mended, "thence", 1) <= 1) return true;
        }
        // "TH.", "TH N 89 DEG": the abstracts' short form, not the "th" of "5th".
        if (w == "th" && !(i > 0 && tokens[i - 1].kind == TokenKind::Number && all.glued(i - 1)) &&
            (all.isMark(i + 1, Mark::Period) || text.substr(tokens[i].begin, 2) == "TH"))
            return true;
        return false;
    }

    // A heading within a few words: what makes "runs" a call word.
    bool headingSoon(std::size_t i) const {
        for (std::size_t k = i; k < i + 6 && k < tokens.size(); ++k) {
            if (isThenceWord(k)) return false;
            if (deed::readBearing(all, k) || deed::readCardinal(all, k, false) ||
                deed::readGeneralDirection(all, k))
                return true;
        }
        return false;
    }

    // callword -> 'thence' | 'then' | 'th' '.' | (damaged: 'hence', 'thenc', 'tience', 'Lence',
    //                                                    'Tlience', ...)
    //           | ('runs' | 'running' | 'proceed' | 'extends') (a heading soon after)
    //           | list-number ('.' | ')') (a figure after)
    // Where the clause after the call word begins, or nothing.
    std::optional<std::size_t> callWord(std::size_t i) const {
        if (isThenceWord(i)) return all.isWord(i, "th") ? all.skipPeriod(i + 1) : i + 1;
        if (all.isWordIn(i, {"runs", "run", "running", "proceed", "proceeding", "extends"})) {
            // "thence turning and running": words of the call word before.
            bool afterCallWord = false;
            for (std::size_t k = i; k > 0 && k + 4 > i; --k) {
                if (isThenceWord(k - 1)) {
                    afterCallWord = true;
                    break;
                }
                if (!isLeadWord(all, k - 1)) break;
            }
            // "thence from said initial point run south": words without figures between.
            for (std::size_t k = i; !afterCallWord && k > 0 && k + 8 > i; --k) {
                if (all.isNumber(k - 1) || all.isMark(k - 1, Mark::Semicolon)) break;
                if (isThenceWord(k - 1) && all.isWord(k, "from")) afterCallWord = true;
            }
            const bool beforeCallWord =
                isThenceWord(i + 1) || (all.isMark(i + 1, Mark::Comma) && isThenceWord(i + 2));
            if (!afterCallWord && !beforeCallWord && !all.isWord(i + 1, "of") && headingSoon(i + 1))
                return i + 1;
            return std::nullopt;
        }
        // "1. 287°00' 91.00 feet": a numbered list of calls.
        if (all.isNumber(i) && tokens[i].text.find('.') == std::string::npos &&
            tokens[i].text.size() <= 2 &&
            (all.isMark(i + 1, Mark::Period) || all.isMark(i + 1, Mark::Close))) {
            const bool listPlace = tokens[i].lineBreakBefore || i == 0 ||
                                   all.isMark(i - 1, Mark::Colon) ||
                                   all.isMark(i - 1, Mark::Period) ||
                                   all.isMark(i - 1, Mark::Semicolon) || isThenceWord(i - 1);
            std::size_t p = i + 2;
            if (all.isMark(p, Mark::Other) || all.isMark(p, Mark::Dash)) ++p;
            const bool figureAfter =
                all.isNumber(p) || isThenceWord(p) || (deed::readBearing(all, p).has_value());
            if (listPlace && figureAfter && !(all.isNumber(i + 2) && all.glued(i + 1)))
                return i + 2;
        }
        return std::nullopt;
    }

    // ---- Headings ----------------------------------------------------------------------

    double azimuthFrom(double azimuth, std::size_t* q, const Tokens& t,
                       std::vector<std::string>& notes) {
        // "azimuth 90°00' from south" says it for this call.
        bool south = fromSouth;
        if (t.isWord(*q, "from") &&
            (t.isWordIn(*q + 1, {"south", "north"}) ||
             (t.isWordIn(*q + 1, {"the", "true"}) && t.isWordIn(*q + 2, {"south", "north"})))) {
            const std::size_t w = t.isWordIn(*q + 1, {"south", "north"}) ? *q + 1 : *q + 2;
            south = t.isWord(w, "south");
            *q = w + 1;
            notes.push_back(south ? "azimuth reckoned from south" : "azimuth reckoned from north");
        }
        return south ? azimuth + 180 : azimuth;
    }

    // azimuth -> 'azimuth' [words] angle [('from' 'south' | 'from' 'north')]
    //          | angle                                   (in a description by azimuths)
    std::optional<HeadingRead> azimuth(const Tokens& t, std::size_t i) {
        std::size_t p = i;
        const bool keyword = t.isWordIn(i, {"azimuth", "azimuths"});
        if (keyword) {
            ++p;
            while (t.isWordIn(p, {"of", "is", "bearing", "an", "a", "and", "distance", "being",
                                  "measured", "clockwise", "from", "true", "south", "north"}) ||
                   t.isMark(p, Mark::Colon) || t.isMark(p, Mark::Comma) ||
                   t.isMark(p, Mark::Open) || t.isMark(p, Mark::Close)) {
                if (t.isWordIn(p, {"south", "north"}) && !t.isWord(p - 1, "true") &&
                    !t.isWord(p - 1, "from"))
                    break;
                ++p;
            }
        } else if (!azimuths || !(t.isNumber(i) || deed::isNumberWord(t.text(i)))) {
            return std::nullopt;
        }
        auto a = deed::readAngle(t, p, keyword);
        if (!a || !a->valid || (!keyword && !a->marked)) return std::nullopt;
        std::size_t q = a->next;
        // A bearing's angle, or the degree of a curve, is no azimuth.
        if (t.isWordIn(q, {"e", "w", "east", "west", "curve"}) ||
            (p > 0 && t.isWordIn(p - 1, {"n", "s", "north", "south"})))
            return std::nullopt;
        HeadingRead h;
        h.kind = Heading::Bearing;
        h.first = i;
        const double az = azimuthFrom(angleInDegrees(a->angle), &q, t, h.notes);
        h.bearing = bearingOfAzimuth(az, a->angle.hasSeconds);
        h.notes.insert(h.notes.begin(), "azimuth " + wordsOf(p, a->next) +
                                            (fromSouth ? " from south" : " from north"));
        if (!originSaid && h.notes.size() == 1)
            h.doubts.push_back(
                "the azimuth reckoned from north: the description does not say "
                "from where");
        h.next = t.skipPeriod(q);
        if (t.isMark(h.next, Mark::Comma)) ++h.next;
        return h;
    }

    // deflection -> ('deflection' | 'deflecting') [words] angle [words] ('right' | 'left')
    std::optional<HeadingRead> deflection(const Tokens& t, std::size_t i) {
        if (!t.isWordIn(i, {"deflection", "deflecting", "deflect"})) return std::nullopt;
        HeadingRead h;
        h.kind = Heading::Deflection;
        h.first = i;
        std::size_t p = i + 1;
        bool angle = false;
        h.next = p;
        for (; p < i + 14 && t.valid(p); ++p) {
            if (!angle) {
                if (auto a = deed::readAngle(t, p, false); a && a->marked) {
                    h.turn = a->angle;
                    angle = a->valid;
                    p = a->next - 1;
                    h.next = a->next;
                    continue;
                }
            }
            if (t.isWord(p, "right")) {
                h.side = CurveSide::Right;
                h.next = p + 1;
                break;
            }
            if (t.isWord(p, "left")) {
                h.side = CurveSide::Left;
                h.next = p + 1;
                break;
            }
        }
        if (!angle) h.side = CurveSide::Unstated;
        return h;
    }

    // heading -> quadrant | azimuth | deflection | 'same' ('bearing' | 'course' | 'direction')
    //          | general | cardinal (at the start of a call, or before a length)
    std::optional<HeadingRead> heading(const Tokens& t, std::size_t i, bool atStart,
                                       bool afterLength) {
        if (!t.valid(i)) return std::nullopt;
        if (auto d = deflection(t, i)) return d;
        if (auto a = azimuth(t, i)) return a;
        if (t.isWord(i, "same") && t.isWordIn(i + 1, {"bearing", "course", "direction", "line"})) {
            HeadingRead h;
            h.kind = Heading::Same;
            h.first = i;
            h.next = i + 2;
            return h;
        }
        if (auto b = deed::readBearing(t, i, atStart)) {
            HeadingRead h;
            h.first = i;
            h.next = b->next;
            auto damaged = [&](deed::DamagedBearing d, const char* message) {
                h.kind = Heading::Damaged;
                h.candidates = std::move(d.candidates);
                h.next = std::max(h.next, d.next);
                h.message = message;
                return h;
            };
            if (b->valid) {
                // Read plainly, but perhaps more than one way ("S. 050 29' E").
                if (auto d = deed::readDamagedBearing(text, t, i, &b->bearing.angle))
                    return damaged(std::move(*d), "the bearing can be read more than one way");
                h.kind = Heading::Bearing;
                h.bearing = b->bearing;
                if (!b->note.empty()) h.notes.push_back(b->note);
                return h;
            }
            if (auto d = deed::readDamagedBearing(text, t, i, nullptr); d && !d->candidates.empty())
                return damaged(std::move(*d), "the bearing cannot be read as printed");
            h.kind = Heading::Invalid;
            h.message =
                "the bearing cannot be read (minutes or seconds of 60 or more, or over 90 degrees)";
            return h;
        }
        if (t.isWordIn(i, {"n", "s", "north", "south"})) {
            if (auto d = deed::readDamagedBearing(text, t, i, nullptr)) {
                HeadingRead h;
                h.kind = Heading::Damaged;
                h.first = i;
                h.next = d->next;
                h.candidates = d->candidates;
                h.message = d->candidates.empty()
                                ? "the bearing cannot be read (its marks or a letter are damaged)"
                                : "the bearing cannot be read as printed";
                return h;
            }
        }
        std::size_t next = 0;
        if (std::string missing = deed::halfBearingAt(t, i, &next); !missing.empty()) {
            HeadingRead h;
            h.kind = Heading::Half;
            h.first = i;
            h.next = next;
            h.message = "the bearing has no " + missing;
            return h;
        }
        // "N.Ely", "S.Wly": old compass names of the quarters, general directions.
        if (t.isWordIn(i, {"n", "s"}) && t.isMark(i + 1, Mark::Period) &&
            t.isWordIn(i + 2, {"ely", "wly"})) {
            HeadingRead h;
            h.kind = Heading::General;
            h.first = i;
            h.next = t.skipPeriod(i + 3);
            h.message = "a general direction only, no bearing";
            return h;
        }
        if (auto g = deed::readGeneralDirection(t, i)) {
            const bool adjective = t.isWordIn(
                g->next, {"line",    "lines",     "side",  "boundary",  "corner", "end",   "bank",
                          "shore",   "shoreline", "limit", "quarter",   "half",   "right", "part",
                          "portion", "edge",      "face",  "extension", "margin", "lot",   "tract",
                          "wall",    "fence",     "road",  "street"});
            const bool direction = t.isWord(i, "in");
            const bool useful =
                direction ||
                (!adjective &&
                 (atStart || t.isMark(g->next, Mark::Comma) || t.isNumber(g->next) ||
                  deed::isNumberWord(t.text(g->next)) ||
                  t.isWordIn(g->next, {"along", "with", "following", "on", "across", "up", "down",
                                       "about", "approximately", "to", "around", "a"})));
            if (useful) {
                HeadingRead h;
                h.first = i;
                h.next = g->next;
                // "EASTERLY ON A BEARING OF 90°0'0"": the general direction and an angle that
                // agree on one bearing.
                std::size_t p = g->next;
                if (t.isWord(p, "on") && t.isWordIn(p + 1, {"a", "the"}) &&
                    t.isWord(p + 2, "bearing") && t.isWord(p + 3, "of")) {
                    if (auto a = deed::readAngle(t, p + 4, true); a && a->valid) {
                        const double angle = angleInDegrees(a->angle);
                        const double az = g->azimuth;
                        std::optional<double> exact;
                        if (az == 90 || az == 270) {
                            if (angle == 90) exact = az;
                        } else if (az == 0 || az == 180) {
                            if (angle == 0) exact = az;
                        } else if (angle > 0 && angle < 90) {
                            exact = az == 45    ? angle
                                    : az == 135 ? 180 - angle
                                    : az == 225 ? 180 + angle
                                                : 360 - angle;
                        }
                        if (exact) {
                            h.kind = Heading::Bearing;
                            h.bearing = bearingOfAzimuth(*exact, a->angle.hasSeconds);
                            h.notes.push_back("the bearing from " + wordsOf(i, a->next));
                            h.next = a->next;
                            return h;
                        }
                    }
                }
                h.kind = Heading::General;
                h.message = "a general direction only, no bearing";
                return h;
            }
        }
        if (auto c = deed::readCardinal(t, i, atStart)) {
            // Not "the north line", "north of": a direction, at the start of a call or right
            // before or after its length.
            const bool adjective =
                t.isWordIn(c->next,
                           {"line",  "lines", "side",    "boundary", "corner",   "end",  "bank",
                            "shore", "limit", "quarter", "half",     "of",       "part", "portion",
                            "edge",  "face",  "right",   "lot",      "tract",    "wall", "fence",
                            "or",    "from",  "range",   "latitude", "longitude"}) ||
                (t.isWord(c->next, "and") && !afterLength) ||
                (t.isWord(c->next, "to") && !atStart) || t.isMark(c->next, Mark::Dash);
            bool useful = false;
            if (!adjective) {
                std::size_t p = c->next;
                if (t.isMark(p, Mark::Comma)) ++p;
                if (t.isWord(p, "a") && t.isWord(p + 1, "distance") && t.isWord(p + 2, "of"))
                    p += 3;
                if (t.isWordIn(p, {"for", "about", "approximately"})) ++p;
                const auto l = lengthAt(t, p, false);
                const bool lengthNext = l && l->role != Role::Offset && l->role != Role::Size;
                const bool single = t.text(i).size() <= 2;
                useful = lengthNext || (atStart && !single) || (afterLength && !single);
                if (atStart && single && t.isMark(i + 1, Mark::Period) && lengthNext) useful = true;
            } else if (t.isWord(c->next, "and") && atStart) {
                useful = false;
            }
            if (useful) {
                HeadingRead h;
                h.kind = Heading::Cardinal;
                h.first = i;
                h.next = c->next;
                h.bearing = bearingOfAzimuth(c->azimuth, false);
                const std::size_t lead = i > 0 ? i - 1 : i;
                if (t.isWord(lead, "magnetic") || (lead > 0 && t.isWord(lead - 1, "magnetic")))
                    h.notes.push_back("a magnetic bearing, as written");
                return h;
            }
        }
        return std::nullopt;
    }

    // ---- Lengths -----------------------------------------------------------------------

    // The role a length has from the words around it.
    Role roleOf(const Tokens& t, std::size_t first, std::size_t next,
                std::size_t* extent = nullptr) const {
        auto before = [&](std::size_t back, std::initializer_list<std::string_view> words) {
            return first >= back && t.isWordIn(first - back, words);
        };
        std::size_t b = first;
        while (b > 0 && (t.isWordIn(b - 1, {"a", "of", "distance", "approximately", "about",
                                            "approx", "for"}) ||
                         t.isMark(b - 1, Mark::Comma)))
            --b;
        if (b > 0 && t.isWordIn(b - 1, {"at"})) return Role::Passing;
        if ((b > 1 && t.isWord(b - 2, "in") && t.isWordIn(b - 1, {"all", "ail", "ali", "a"})) ||
            (b > 0 && t.isWordIn(b - 1, {"total"})) || before(1, {"total"}))
            return Role::Total;
        for (std::size_t back = 1; back <= 3 && back <= first; ++back)
            if (t.isWordIn(first - back,
                           {"radius", "radii", "chord", "chords", "tangent", "arc", "cord"}))
                return Role::Curve;
        if (t.isWordIn(next, {"radius", "radii"})) return Role::Curve;
        // "8-foot walk", "20 feet wide", "6 feet long", "4 inches in diameter".
        if (t.isWordIn(next, {"wide", "long", "high", "deep", "thick", "square", "in"}) &&
            !t.isWord(next + 1, "all"))
            return Role::Size;
        if (first + 2 < next && t.isMark(first + 1, Mark::Dash) && t.glued(first) &&
            t.isWordIn(first + 2, {"foot", "feet", "ft"}))
            return Role::Size;
        // "300 feet west and 2,640 feet north of", "40 ft. from the center line", "one chain
        // of which": a length that places a point or a part, not the call's.
        std::size_t p = next;
        for (int k = 0; k < 4 && t.valid(p); ++k) {
            if (t.isWordIn(p, {"from", "of", "fr"})) {
                if (extent) *extent = p;
                return Role::Offset;
            }
            if (deed::readCardinal(t, p, false) || t.isWordIn(p, {"due"})) {
                p = deed::readCardinal(t, p, false) ? deed::readCardinal(t, p, false)->next : p + 1;
                continue;
            }
            if (auto g = deed::readGeneralDirection(t, p)) {
                p = g->next;
                continue;
            }
            if (t.isMark(p, Mark::Comma) && t.isWordIn(p + 1, {"from", "of"})) return Role::Offset;
            if (k > 0 && (t.isWord(p, "and") || t.isMark(p, Mark::Comma))) {
                // "... north and 1.65 chains east of ...": offsets together.
                if (auto l = deed::readDistance(t, p + 1, false, options)) {
                    p = l->next;
                    continue;
                }
            }
            break;
        }
        return Role::Call;
    }

    // length -> distance | damaged-number unit
    std::optional<LengthRead> lengthAt(const Tokens& t, std::size_t i, bool allowBare) const {
        if (!t.valid(i)) return std::nullopt;
        if (!(t.isNumber(i) || deed::isNumberWord(t.text(i)) || t.isWord(i, "a")))
            return std::nullopt;
        if (t.isWord(i, "no")) return std::nullopt;
        LengthRead l;
        l.first = i;
        auto damaged = t.isNumber(i) ? deed::readDamagedNumber(text, t, i) : std::nullopt;
        auto plain = deed::readDistance(t, i, allowBare, options);
        if (plain && (!damaged || plain->next > damaged->next || plain->distance.unitStated) &&
            !(damaged && !plain->distance.unitStated)) {
            l.read = std::move(*plain);
            l.next = l.read.next;
        } else if (damaged) {
            // The unit after the damaged figures: read a plain "1 <unit>" there to find it.
            std::optional<DeedUnit> u;
            std::size_t past = damaged->next;
            {
                std::vector<Token> probe;
                Token one;
                one.kind = TokenKind::Number;
                one.text = "1";
                probe.push_back(one);
                for (std::size_t k = damaged->next; k < damaged->next + 2 && k < t.end; ++k)
                    probe.push_back(tokens[k]);
                Tokens pt{probe, probe.size()};
                if (auto pd = deed::readDistance(pt, 0, false, options)) {
                    u = pd->distance.unit;
                    past = damaged->next + pd->next - 1;
                }
            }
            // No unit after them: no length. No reading of them: a length that cannot be read.
            if (!u) {
                if (plain) {
                    l.read = std::move(*plain);
                    l.next = l.read.next;
                    l.extent = l.next;
                    l.role = roleOf(t, i, l.next, &l.extent);
                    return l;
                }
                return std::nullopt;
            }
            l.damaged = true;
            l.candidates = damaged->candidates;
            l.unit = *u;
            l.next = past;
        } else {
            return std::nullopt;
        }
        l.extent = l.next;
        l.role = roleOf(t, i, l.next, &l.extent);
        if (i > 0 && t.isWordIn(i - 1, {"approximately", "about", "approx"}))
            l.read.distance.moreOrLess = true;
        return l;
    }

    // ---- Pieces ------------------------------------------------------------------------

    // tie-start -> 'from' [','] 'which' | 'whence' | 'from' ('this' | 'said') corner ... 'bears'
    //            | subject 'bears'
    // "from which ... bears", "whence", "..., a ten-inch oak bears ...": where a tie begins.
    std::optional<std::size_t> tieStart(const Tokens& t, std::size_t i, std::size_t pieceFirst,
                                        std::size_t afterLast) const {
        if (t.isWord(i, "from") && (t.isWord(i + 1, "which") ||
                                    (t.isMark(i + 1, Mark::Comma) && t.isWord(i + 2, "which"))))
            return i;
        if (t.isWord(i, "from") && t.isWordIn(i + 1, {"this", "said"}) &&
            t.isWordIn(i + 2, {"corner", "comer", "point", "stake", "post", "monument"})) {
            for (std::size_t k = i + 3; k < i + 16 && t.valid(k); ++k)
                if (t.isWordIn(k, {"bears", "is", "azimuth"})) return i;
        }
        if (t.isWord(i, "whence")) return i;
        if (t.isWordIn(i, {"bears", "bear"})) {
            // The subject begins after the last comma before it.
            std::size_t k = i;
            while (k > afterLast && k > pieceFirst && !t.isMark(k - 1, Mark::Comma))
                --k;
            return k;
        }
        return std::nullopt;
    }

    // "to the beginning of a curve to the right having a radius of 300.00 feet", "to a point on a
    // curve concave to the north": where a straight call ends, with the size or turn of the curve
    // that follows.
    bool curveBegunAt(const Tokens& t, std::size_t i, std::size_t last) const {
        if (!t.isWord(i, "curve") || t.isWord(i + 1, "of")) return false;
        bool begun = false;
        for (std::size_t back = 1; back <= 3 && back <= i; ++back)
            if (t.isWordIn(i - back, {"beginning", "begin", "point", "pc", "curvature"}))
                begun = true;
        if (!begun) return false;
        for (std::size_t k = i + 1; k < last; ++k) {
            if (closingAt(t, k)) return false;
            if (t.isWordIn(k, {"right", "left", "clockwise", "counterclockwise", "concave",
                               "radius", "chord", "cord", "delta", "central"}))
                return true;
        }
        return false;
    }

    bool curveAt(const Tokens& t, std::size_t i, std::size_t last) const {
        if (t.isWord(i, "curve")) {
            // "... to the beginning of a curve", "to a point on a curve": where a straight call
            // ends, not a curve of its own.
            for (std::size_t back = 1; back <= 3 && back <= i; ++back)
                if (t.isWordIn(i - back, {"beginning", "begin", "end", "point", "commencement",
                                          "pc", "pt", "curvature"}))
                    return false;
            if (t.isWord(i + 1, "of")) return false;
        } else if (!t.isWord(i, "arc")) {
            return false;
        }
        // "thence along said curve 85.20 feet": the curve the call before began.
        if (curveAnnounced) return true;
        // A circular curve says its turn or its size.
        for (std::size_t k = i; k < last; ++k)
            if (t.isWordIn(k, {"right", "left", "clockwise", "counterclockwise", "concave",
                               "radius", "chord", "cord", "delta", "central", "r", "l"}))
                return true;
        return false;
    }

    // piece -> { call } [ tie ] [ trailer ]: the calls of one piece, drafted from its figures.
    std::vector<Draft> piece(std::size_t first, std::size_t last, bool beginningClause) {
        Tokens t{tokens, last};
        std::vector<Draft> drafts;
        Draft d;
        d.first = first;
        // The end of the last figure of the draft.
        std::size_t lastFigureEnd = first;
        // "... and continues in the same direction": the next length adds to the call's.
        bool continuing = false;
        auto separatorBefore = [&](std::size_t at) {
            std::size_t split = at;
            if (at < tokens.size() && tokens[at].lineBreakBefore) return at;
            for (std::size_t k = at; k > lastFigureEnd; --k) {
                const std::size_t j = k - 1;
                if (t.isMark(j, Mark::Comma) || t.isMark(j, Mark::Semicolon) ||
                    t.isMark(j, Mark::Colon) || t.isWord(j, "and") ||
                    (t.isMark(j, Mark::Period) && j > 0 && tokens[j - 1].kind == TokenKind::Word &&
                     tokens[j - 1].text.size() > 3)) {
                    split = k;
                    break;
                }
                if (tokens[j].lineBreakBefore) {
                    split = j;
                    break;
                }
            }
            return split;
        };
        auto splitAt = [&](std::size_t at) {
            const std::size_t split = separatorBefore(at);
            d.last = split;
            drafts.push_back(d);
            d = Draft{};
            d.first = split;
            lastFigureEnd = split;
            continuing = false;
        };
        // "the azimuth and distance from the point of beginning to said point being ...".
        for (std::size_t k = first; k + 4 < last && k < first + 12; ++k) {
            if (!t.isWord(k, "from")) continue;
            for (std::size_t p = k + 1; p < k + 5 && p + 3 < last; ++p)
                if (t.isWordIn(p, {"point", "place"}) && t.isWord(p + 1, "of") &&
                    t.isWordIn(p + 2, {"beginning", "begining"}) && t.isWord(p + 3, "to"))
                    d.tieFromBeginning = true;
        }
        // Whether the draft's words up to here are lead words only, kept as the reading goes on
        // so that a long stretch of words without figures is looked at once, not at every word.
        std::size_t leadFirst = d.first;
        std::size_t leadChecked = d.first;
        bool leadOnly = true;
        std::size_t i = first;
        while (i < last) {
            const bool fresh = !d.figures();
            bool atStart = fresh;
            if (fresh) {
                if (leadFirst != d.first) {
                    leadFirst = leadChecked = d.first;
                    leadOnly = true;
                }
                for (; leadOnly && leadChecked < i; ++leadChecked)
                    if (!isLeadWord(t, leadChecked) && !t.isWordIn(leadChecked, {"thence"}))
                        leadOnly = false;
                atStart = leadOnly;
            }
            if (auto end = closingAt(t, i)) {
                d.endsAtBeginning = true;
                d.last = *end;
                drafts.push_back(d);
                d = Draft{};
                d.first = *end;
                lastFigureEnd = *end;
                i = *end;
                continue;
            }
            if (t.isWordIn(i, {"containing", "contains", "comprising", "aggregates"}) ||
                (t.isWord(i, "area") && (t.isMark(i + 1, Mark::Comma) || t.isWord(i + 1, "of")) &&
                 !d.figures()) ||
                (t.isWord(i, "estimated") && t.isWord(i + 1, "to"))) {
                // The area and what follows: no more calls in this piece.
                d.last = i;
                if (d.figures() || !d.others.empty() || drafts.empty()) drafts.push_back(d);
                trailerFrom = i;
                return drafts;
            }
            if (!d.curve) {
                if (auto tie = tieStart(t, i, first, lastFigureEnd)) {
                    figuresOfTie(*tie, last, d);
                    if (!d.endBearing) {
                        d.last = *tie;
                        d.tieAfter = true;
                    }
                    drafts.push_back(d);
                    return drafts;
                }
            }
            if (!d.curve && !d.curveAhead && d.heading && d.length && curveBegunAt(t, i, last)) {
                d.curveAhead = i;
                curveAnnounced = true;
                ++i;
                continue;
            }
            if (!d.curve && curveAt(t, i, last)) {
                curveAnnounced = false;
                if (d.heading && d.length) splitAt(i);
                // The curve takes the rest of the piece, up to the point of beginning or the area.
                d.curve = true;
                d.last = last;
                for (std::size_t k = i; k < last; ++k) {
                    if (auto end = closingAt(t, k)) {
                        d.endsAtBeginning = true;
                        d.last = *end;
                        break;
                    }
                    if (t.isWordIn(k, {"containing", "contains", "comprising", "aggregates"})) {
                        d.last = k;
                        break;
                    }
                }
                drafts.push_back(d);
                if (d.last < last) trailerFrom = d.last;
                return drafts;
            }
            const bool afterLength =
                d.length && (d.length->next == i ||
                             (d.length->next + 1 == i && t.isWordIn(i - 1, {"due", "true"})));
            if (auto h = heading(t, i, atStart, afterLength)) {
                if (h->kind == Heading::Same && d.heading && d.length) {
                    // "... and continues on in the same direction for 24.74 chains": the same
                    // call goes on.
                    continuing = true;
                    i = h->next;
                    continue;
                }
                if (d.heading || (d.length && !afterLength)) splitAt(h->first);
                if (!d.curveAhead) curveAnnounced = false;  // a straight call between
                d.heading = std::move(*h);
                lastFigureEnd = d.heading->next;
                i = d.heading->next;
                continue;
            }
            const bool bareAllowed = d.heading && d.heading->kind == Heading::Bearing &&
                                     !d.length &&
                                     (d.heading->next == i ||
                                      (d.heading->next + 1 == i && t.isMark(i - 1, Mark::Comma)));
            if (auto l = lengthAt(t, i, bareAllowed)) {
                if (l->read.ditto && !(d.heading && !d.length)) {
                    // '"2"': a quotation, not a ditto mark under a unit.
                    i = l->next;
                    continue;
                }
                if (l->role == Role::Call) {
                    if (d.length) {
                        for (std::size_t k = d.length->next; k < l->first; ++k)
                            if ((t.isWord(k, "same") &&
                                 t.isWordIn(k + 1, {"direction", "course", "bearing", "line"})) ||
                                t.isWordIn(k, {"continues", "continuing"}))
                                continuing = true;
                        if (continuing && !d.length->damaged && !l->damaged) {
                            // "for 9 chains when the line crosses the Clear Fork and continues
                            // on in the same direction for 24.74 chains": one course in pieces.
                            DeedDistance& sum = d.length->read.distance;
                            const DeedDistance& more = l->read.distance;
                            sum.feet += more.feet;
                            sum.value = sum.unit == more.unit
                                            ? sum.value + more.value
                                            : sum.feet / feetPerUnit(sum.unit, options);
                            sum.digits.clear();
                            sum.moreOrLess = sum.moreOrLess || more.moreOrLess;
                            d.piecesAdded = true;
                            continuing = false;
                            lastFigureEnd = l->next;
                            i = l->next;
                            continue;
                        }
                        splitAt(l->first);
                    }
                    if (!d.curveAhead) curveAnnounced = false;
                    d.length = std::move(*l);
                    lastFigureEnd = d.length->next;
                    i = d.length->next;
                    continue;
                }
                if (l->role == Role::Total) {
                    d.total = std::move(*l);
                    lastFigureEnd = d.total->next;
                    i = d.total->next;
                    continue;
                }
                // Passing, offset and size lengths stay within the call's words; in the
                // beginning they are ties.
                d.others.push_back({l->first, std::max(l->next, l->extent)});
                lastFigureEnd = std::max(l->next, l->extent);
                i = l->next;
                continue;
            }
            // A lone angle: a latitude, a longitude, a variation.
            if (auto a = deed::readAngle(t, i, false); a && a->marked) {
                if (d.figures() || beginningClause) {
                    std::size_t end = a->next;
                    if (t.isWordIn(end, {"n", "s", "e", "w", "north", "south", "east", "west"}) &&
                        !deed::readBearing(t, end))
                        end = t.skipPeriod(end + 1);
                    d.others.push_back({i, end});
                    lastFigureEnd = end;
                    i = end;
                    continue;
                }
                HeadingRead h;
                h.kind = Heading::Half;
                h.first = i;
                h.next = a->next;
                h.message = "an angle without its letters";
                d.heading = h;
                lastFigureEnd = a->next;
                i = a->next;
                continue;
            }
            ++i;
        }
        d.last = last;
        drafts.push_back(d);
        return drafts;
    }

    // tie -> ('from which' | 'whence' | subject 'bears') {words} heading [','] length
    // A tie from the point of beginning places the end of a call without figures of its own.
    void figuresOfTie(std::size_t first, std::size_t last, Draft& d) {
        Tokens t{tokens, last};
        bool subjectIsBeginning = false;
        std::size_t bears = last;
        for (std::size_t k = first; k < last && k < first + 12; ++k) {
            if (t.isWordIn(k, {"point", "place"}) && t.isWord(k + 1, "of") &&
                t.isWordIn(k + 2, {"beginning", "begining"}))
                subjectIsBeginning = true;
            if (t.isWordIn(k, {"bears", "bear"})) {
                bears = k;
                break;
            }
        }
        if (subjectIsBeginning && !d.figures() && bears < last) {
            std::optional<HeadingRead> h;
            std::optional<LengthRead> l;
            for (std::size_t k = bears + 1; k < last;) {
                if (!h) {
                    if (auto x = heading(t, k, true, false)) {
                        h = x;
                        k = x->next;
                        continue;
                    }
                }
                if (!l) {
                    if (auto x = lengthAt(t, k, h.has_value())) {
                        l = x;
                        k = x->next;
                        continue;
                    }
                }
                ++k;
            }
            if (h && l && (h->kind == Heading::Bearing || h->kind == Heading::Cardinal) &&
                !l->damaged) {
                // "from which the point of beginning bears N 0°41' W 80 feet": the end lies the
                // other way from the point of beginning.
                d.endBearing =
                    bearingOfAzimuth(bearingAzimuth(h->bearing) + 180, h->bearing.angle.hasSeconds);
                d.endDistance = l->read.distance;
                d.last = last;
                return;
            }
        }
        tie(first, last, "tie");
    }

    // trailer -> ('containing' | 'area' | ...) {words}: what follows the calls of a piece. Its
    // figures ("20 feet wide", "Variation 21 deg. East") are no calls.
    void trailer(std::size_t first, std::size_t last) {
        Tokens t{tokens, last};
        for (std::size_t i = first; i < last;) {
            if (auto h = heading(t, i, false, false);
                h && h->kind != Heading::Cardinal && h->kind != Heading::General) {
                std::size_t end = h->next;
                if (auto l = lengthAt(t, end, false)) end = l->next;
                tie(i, end, "note");
                i = end;
                continue;
            }
            if (auto l = lengthAt(t, i, false)) {
                tie(i, l->next, l->role == Role::Size ? "size" : "note");
                i = l->next;
                continue;
            }
            if (auto a = deed::readAngle(t, i, false); a && a->marked) {
                std::size_t end = a->next;
                if (t.isWordIn(end, {"n", "s", "e", "w", "north", "south", "east", "west"}) &&
                    !deed::readBearing(t, end))
                    end = t.skipPeriod(end + 1);
                tie(i, end, "note");
                i = end;
                continue;
            }
            ++i;
        }
    }

    // ---- Calls -------------------------------------------------------------------------

    const DeedCall* previousCall() const {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->call) return &*it->call;
        return nullptr;
    }

    void doubtsIn(std::size_t first, std::size_t last, std::vector<std::string>& doubts) const {
        for (std::size_t k = first; k < last && k < tokens.size(); ++k)
            if (tokens[k].doubtful)
                doubts.push_back("\"" + wordsOf(k, k + 1) +
                                 "\", the transcriber's doubtful reading");
    }

    void unitNotes(const DeedDistance& d, std::vector<std::string>& notes) const {
        if (!d.unitStated) notes.push_back("no unit given; taken as feet");
        if (d.unit == DeedUnit::Metres)
            notes.push_back(options.usSurveyFoot ? "metres in US survey feet"
                                                 : "metres in international feet");
        if (d.unit == DeedUnit::Varas)
            notes.push_back("varas of " + trimLeadingBlanks(formatFixed(options.varaInches, 0, 3)) +
                            " inches");
    }

    void problem(std::size_t first, std::size_t last, std::string missing, std::string message,
                 bool endsAtBeginning, std::vector<DeedCandidate> candidates = {}) {
        const auto [a, b] = trimmed(first, last);
        DeedProblem p;
        p.span = spanOf(a, b);
        p.words = wordsOf(a, b);
        p.missing = std::move(missing);
        p.message = std::move(message);
        for (DeedCandidate& c : candidates) {
            c.call.span = p.span;
            c.call.words = p.words;
            c.call.endsAtBeginning = endsAtBeginning;
        }
        p.candidates = std::move(candidates);
        items.push_back({std::nullopt, std::move(p), endsAtBeginning});
    }

    void call(DeedCall c, std::size_t first, std::size_t last, bool endsAtBeginning) {
        const auto [a, b] = trimmed(first, last);
        c.span = spanOf(a, b);
        c.words = wordsOf(a, b);
        c.endsAtBeginning = endsAtBeginning;
        doubtsIn(a, b, c.doubts);
        items.push_back({std::move(c), std::nullopt, endsAtBeginning});
    }

    // The bearing of a heading, or why there is none.
    std::optional<DeedBearing> bearingOf(const HeadingRead& h, std::vector<std::string>& notes,
                                         std::string& missing, std::string& message) const {
        switch (h.kind) {
            case Heading::Bearing:
            case Heading::Cardinal:
                notes.insert(notes.end(), h.notes.begin(), h.notes.end());
                return h.bearing;
            case Heading::Same: {
                const DeedCall* before = previousCall();
                if (before && before->kind == DeedCallKind::Straight) {
                    notes.push_back("the bearing of the call before");
                    return before->bearing;
                }
                missing = "bearing";
                message = "\"the same bearing\" with no straight call before it";
                return std::nullopt;
            }
            case Heading::Deflection: {
                const DeedCall* before = previousCall();
                if (h.side == CurveSide::Unstated || !before ||
                    before->kind != DeedCallKind::Straight) {
                    missing = "bearing";
                    message =
                        "a deflection angle, with no side or no straight call before it to turn "
                        "from";
                    return std::nullopt;
                }
                const double turn = angleInDegrees(h.turn);
                const double from = bearingAzimuth(before->bearing);
                notes.push_back(std::string("bearing turned ") +
                                (h.side == CurveSide::Right ? "right" : "left") +
                                " from the call before");
                return bearingOfAzimuth(h.side == CurveSide::Right ? from + turn : from - turn,
                                        h.turn.hasSeconds || before->bearing.angle.hasSeconds);
            }
            default:
                missing = "bearing";
                message = h.message;
                return std::nullopt;
        }
    }

    // call -> {lead} (heading [words] length | length [words] heading) {words} [closing]
    void straight(const Draft& d) {
        std::vector<std::string> notes;
        std::string missing;
        std::string message;
        std::optional<DeedBearing> bearing;
        if (d.heading) bearing = bearingOf(*d.heading, notes, missing, message);
        const LengthRead* length = d.total ? &*d.total : d.length ? &*d.length : nullptr;
        std::optional<DeedDistance> distance;
        std::vector<std::string> doubts;
        if (length && !length->damaged) {
            distance = length->read.distance;
            if (length->read.ditto) {
                const DeedCall* before = previousCall();
                if (before && before->kind == DeedCallKind::Straight &&
                    before->distance.unitStated) {
                    distance->unit = before->distance.unit;
                    distance->feet = distance->value * feetPerUnit(distance->unit, options);
                    notes.push_back("the ditto mark read as " + unitName(distance->unit) +
                                    ", as in the call above");
                } else {
                    distance.reset();
                }
            }
            if (distance) {
                notes.insert(notes.end(), length->read.notes.begin(), length->read.notes.end());
                doubts.insert(doubts.end(), length->read.doubts.begin(), length->read.doubts.end());
            }
        }
        if (d.piecesAdded) notes.push_back("pieces along the same course added");
        if (d.heading)
            doubts.insert(doubts.end(), d.heading->doubts.begin(), d.heading->doubts.end());
        const bool damagedHeading = d.heading && d.heading->kind == Heading::Damaged;
        const bool damagedLength = length && length->damaged;
        if (damagedHeading || damagedLength) {
            // Candidate readings, each a whole call, for the closure to choose among.
            std::vector<DeedCandidate> candidates;
            std::vector<std::pair<DeedBearing, std::string>> bearings;
            if (damagedHeading)
                for (const auto& c : d.heading->candidates)
                    bearings.push_back(
                        {c.bearing, describeBearing(c.bearing) + " (" + c.how + ")"});
            else if (bearing)
                bearings.push_back({*bearing, ""});
            std::vector<std::pair<DeedDistance, std::string>> distances;
            if (damagedLength) {
                for (const auto& c : length->candidates) {
                    DeedDistance x;
                    x.unit = length->unit;
                    x.value = c.value;
                    x.digits = c.digits;
                    x.feet = c.value * feetPerUnit(length->unit, options);
                    x.moreOrLess = length->read.distance.moreOrLess;
                    distances.push_back(
                        {x, describeDistance(x) + (c.how.empty() ? "" : " (" + c.how + ")")});
                }
            } else if (distance) {
                distances.push_back({*distance, ""});
            }
            for (const auto& [b, bh] : bearings)
                for (const auto& [l, lh] : distances) {
                    DeedCandidate c;
                    c.call.kind = DeedCallKind::Straight;
                    c.call.bearing = b;
                    c.call.distance = l;
                    c.call.notes = notes;
                    unitNotes(l, c.call.notes);
                    c.call.doubts = doubts;
                    c.how = bh.empty() ? lh : lh.empty() ? bh : bh + ", " + lh;
                    candidates.push_back(std::move(c));
                }
            if (candidates.size() > 64) candidates.clear();
            const std::string what = damagedHeading ? "bearing" : "distance";
            std::string m =
                damagedHeading ? d.heading->message : "the distance cannot be read as printed";
            if (candidates.empty()) {
                if (!bearing && !damagedHeading) {
                    problem(d.first, d.last, "bearing and distance",
                            message.empty() ? "no bearing" : message, d.endsAtBeginning);
                    return;
                }
                if (damagedHeading && !distance && !damagedLength) {
                    problem(d.first, d.last, "bearing and distance", m + "; no distance",
                            d.endsAtBeginning);
                    return;
                }
            }
            problem(d.first, d.last, what, m, d.endsAtBeginning, std::move(candidates));
            // The damaged figures alone, for the report of a repair.
            std::size_t a = d.last;
            std::size_t b = d.first;
            if (damagedHeading) {
                a = std::min(a, d.heading->first);
                b = std::max(b, d.heading->next);
            }
            if (damagedLength) {
                a = std::min(a, length->first);
                b = std::max(b, length->next);
            }
            const auto [x, y] = trimmed(a, b);
            items.back().problem->damaged = wordsOf(x, y);
            return;
        }
        if (!bearing) {
            if (missing.empty()) {
                missing = distance ? "bearing" : "bearing and distance";
                message = distance ? "no bearing" : "no bearing and no distance";
            } else if (!distance) {
                missing = "bearing and distance";
            }
            problem(d.first, d.last, missing, message, d.endsAtBeginning);
            return;
        }
        if (!distance) {
            problem(
                d.first, d.last, "distance",
                length && length->read.ditto ? "a ditto mark with no unit above it" : "no distance",
                d.endsAtBeginning);
            return;
        }
        DeedCall c;
        c.kind = DeedCallKind::Straight;
        c.bearing = *bearing;
        c.distance = *distance;
        c.sameBearing = d.heading->kind == Heading::Same;
        c.notes = notes;
        c.doubts = doubts;
        unitNotes(c.distance, c.notes);
        if (c.bearing.angle.seconds != std::floor(c.bearing.angle.seconds))
            c.notes.push_back("seconds rounded to whole seconds when entered");
        call(std::move(c), d.first, d.last, d.endsAtBeginning);
    }

    enum class CurveRole { None, Radius, Arc, Angle, Chord, Tangent, Radial };

    // curve -> [words] 'curve' { side | radius | arc | delta | chord | tangent | words }
    //   side    -> 'right' | 'left' | 'clockwise' | 'counter-clockwise' | 'to' ('R' | 'L')
    //            | 'concave' ['to'] ['the'] direction
    //   radius  -> ['radius' ['of']] length | length ['foot'] 'radius'
    //   arc     -> ['arc' ('length' | 'distance') ['of']] length
    //   delta   -> ('central angle' | 'delta' | 'angle') ['of'] angle
    //   chord   -> ('chord' | 'long chord' | 'cord') [words] ['bears'] quadrant [','] [length]
    //   tangent -> 'tangent' ('length' | 'distance') ['of'] length
    // A curve's size and turn may stand at the end of the straight call before it ("... 120.00
    // feet to the beginning of a curve to the right having a radius of 300.00 feet; thence along
    // said curve 85.20 feet"): `carried` holds those words, and what the curve's own words do not
    // give is taken from them.
    void curve(const Draft& d, std::optional<std::pair<std::size_t, std::size_t>> carried = {}) {
        DeedCurve curve;
        std::vector<std::string> notes;
        bool degreeOfCurve = false;
        bool radial = false;
        bool spiral = false;
        bool invalid = false;
        bool damaged = false;
        auto scan = [&](std::size_t first, std::size_t last, DeedCurve& curve) {
            Tokens s{tokens, last};
            CurveRole role = CurveRole::None;
            for (std::size_t i = first; i < last;) {
                const Token& k = tokens[i];
                if (s.isWordIn(i, {"radius", "radii"})) {
                    role = CurveRole::Radius;
                } else if (s.isWord(i, "radial")) {
                    role = CurveRole::Radial;
                } else if (s.isWordIn(i, {"chord", "chard", "cord"})) {
                    role = CurveRole::Chord;
                } else if (s.isWordIn(i, {"central", "delta"}) ||
                           (s.isWord(i, "angle") && role != CurveRole::Angle)) {
                    role = CurveRole::Angle;
                } else if (s.isWord(i, "tangent") && s.isWordIn(i + 1, {"length", "distance"})) {
                    role = CurveRole::Tangent;
                    ++i;
                } else if (s.isWord(i, "arc") && s.isWordIn(i + 1, {"length", "distance"})) {
                    role = CurveRole::Arc;
                    ++i;
                } else if (s.isWordIn(i, {"length", "distance"}) && role == CurveRole::None) {
                    role = CurveRole::Arc;
                } else if (s.isWordIn(i, {"spiral", "spirals", "transition"})) {
                    spiral = true;
                }
                if (s.isWordIn(i, {"right", "clockwise"}) &&
                    !s.isWordIn(i + 1, {"of", "bank", "side"}))
                    curve.side = CurveSide::Right;
                if (s.isWordIn(i, {"left", "counterclockwise", "anticlockwise"}) &&
                    !s.isWordIn(i + 1, {"of", "bank", "side"}))
                    curve.side = CurveSide::Left;
                // "CURVE TO R", "CURVE TO L".
                if (s.isWord(i, "to") && s.isWordIn(i + 1, {"r", "l"}) && i > 0 &&
                    s.isWordIn(i - 1, {"curve"})) {
                    curve.side = s.isWord(i + 1, "r") ? CurveSide::Right : CurveSide::Left;
                    i = s.skipPeriod(i + 2);
                    continue;
                }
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
                    std::string word = s.text(p);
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
                    if (b->valid && deed::readDamagedBearing(text, s, i, &b->bearing.angle))
                        damaged = true;
                    if (role == CurveRole::Chord && !curve.chordBearing) {
                        curve.chordBearing = b->bearing;
                    } else if (role == CurveRole::Radial) {
                        radial = true;
                        notes.push_back("radial bearing " + wordsOf(i, b->next) + " not used");
                        role = CurveRole::None;
                    } else {
                        notes.push_back("bearing " + wordsOf(i, b->next) + " not used");
                    }
                    i = b->next;
                    continue;
                }
                if (s.isWordIn(i, {"n", "s", "north", "south"}) &&
                    deed::readDamagedBearing(text, s, i, nullptr)) {
                    damaged = true;
                    ++i;
                    continue;
                }
                if (k.kind == TokenKind::Number ||
                    (k.kind == TokenKind::Word && deed::isNumberWord(k.text))) {
                    if (auto a = deed::readAngle(s, i, false); a && a->marked) {
                        if (s.isWord(a->next, "curve")) {
                            degreeOfCurve = true;
                        } else if ((role == CurveRole::Angle || role == CurveRole::None) &&
                                   !curve.centralAngle) {
                            curve.centralAngle = a->angle;
                            if (!a->valid) invalid = true;
                            role = CurveRole::None;
                        }
                        i = a->next;
                        continue;
                    }
                    if (auto dist = deed::readDistance(s, i, role != CurveRole::None, options)) {
                        std::size_t p = dist->next;
                        while (s.isWordIn(p, {"foot", "feet", "ft"}) || s.isMark(p, Mark::Period))
                            ++p;
                        CurveRole target = role;
                        const Role placed = roleOf(s, i, dist->next);
                        if (s.isWord(p, "radius")) {
                            target = CurveRole::Radius;
                        } else if (placed == Role::Offset || placed == Role::Passing ||
                                   placed == Role::Size) {
                            // "parallel to and 40 ft. from the center line": no length of the
                            // curve.
                            target = CurveRole::Radial;
                        } else if (target == CurveRole::None) {
                            // "856.76 feet on the arc", "for a distance of ...": along the curve.
                            target = CurveRole::Arc;
                        }
                        std::optional<DeedDistance>* slot = nullptr;
                        if (target == CurveRole::Radius) slot = &curve.radius;
                        if (target == CurveRole::Arc) slot = &curve.arcLength;
                        if (target == CurveRole::Chord) slot = &curve.chord;
                        if (target == CurveRole::Tangent) slot = &curve.tangentLength;
                        if (slot && !*slot) {
                            *slot = dist->distance;
                            notes.insert(notes.end(), dist->notes.begin(), dist->notes.end());
                        }
                        role = CurveRole::None;
                        i = dist->next;
                        continue;
                    }
                    if (auto dn = deed::readDamagedNumber(text, s, i)) {
                        damaged = true;
                        i = dn->next;
                        continue;
                    }
                    auto n = deed::readNumber(s, i);
                    i = n ? n->next : i + 1;
                    continue;
                }
                ++i;
            }
        };
        scan(d.first, d.last, curve);
        if (carried) {
            DeedCurve before;
            scan(carried->first, carried->second, before);
            std::vector<std::string> taken;
            auto take = [&](auto& slot, const auto& from, const char* what) {
                if (!slot && from) {
                    slot = from;
                    taken.push_back(what);
                }
            };
            take(curve.radius, before.radius, "radius");
            take(curve.arcLength, before.arcLength, "arc length");
            take(curve.centralAngle, before.centralAngle, "central angle");
            take(curve.chord, before.chord, "chord");
            take(curve.tangentLength, before.tangentLength, "tangent length");
            take(curve.chordBearing, before.chordBearing, "chord bearing");
            take(curve.concaveAzimuth, before.concaveAzimuth, "concave side");
            if (curve.side == CurveSide::Unstated && before.side != CurveSide::Unstated) {
                curve.side = before.side;
                taken.push_back("turn");
            }
            if (curve.tangency == Tangency::Unstated && before.tangency != Tangency::Unstated) {
                curve.tangency = before.tangency;
                taken.push_back("tangency");
            }
            if (!taken.empty()) {
                std::string list;
                for (std::size_t k = 0; k < taken.size(); ++k)
                    list += (k == 0 ? "" : k + 1 == taken.size() ? " and " : ", ") + taken[k];
                notes.push_back(list + " as the call before gives them");
            }
        }
        auto refuse = [&](const char* missing, std::string message) {
            problem(d.first, d.last, missing, std::move(message), d.endsAtBeginning);
        };
        if (damaged) return refuse("number", "a figure of the curve cannot be read as printed");
        if (spiral) return refuse("curve", "a spiral is not a circular curve");
        if (degreeOfCurve && !curve.radius)
            return refuse("radius", "a curve given by its degree of curve, not its radius");
        if (invalid)
            return refuse(
                "bearing",
                "an angle of the curve cannot be read (minutes or seconds of 60 or more)");
        const bool r = curve.radius.has_value();
        const bool l = curve.arcLength.has_value();
        const bool a = curve.centralAngle.has_value();
        const bool c = curve.chord.has_value();
        const bool tl = curve.tangentLength.has_value();
        if (!((r && (l || a || c || tl)) || (l && (c || a)) || (a && c)))
            return refuse("radius, arc length, central angle or chord",
                          "a curve needs two of its radius, arc length, central angle and chord");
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
        if (curve.side == CurveSide::Unstated && !curve.concaveAzimuth)
            return refuse("side",
                          "the curve is not said to turn right or left, nor where it is concave");
        if (!curve.chordBearing && radial)
            return refuse("chord bearing",
                          "a curve placed by a radial bearing, not by the bearing of its chord");
        if (!curve.chordBearing && curve.tangency == Tangency::NonTangent)
            return refuse("chord bearing", "a non-tangent curve without the bearing of its chord");
        DeedCall call;
        call.kind = DeedCallKind::Curve;
        call.curve = curve;
        call.notes = notes;
        this->call(std::move(call), d.first, d.last, d.endsAtBeginning);
    }

    bool leadIn(std::size_t first, std::size_t last) const {
        bool marker = false;
        for (std::size_t k = first; k < last; ++k) {
            if (all.isWordIn(k, {"to"})) return false;
            if (all.isWordIn(k, {"metes", "follows", "azimuths", "bearings", "courses", "distances",
                                 "following", "azimuth"}))
                marker = true;
        }
        return marker || first >= last;
    }

    // clause -> piece { ';' piece }
    void clause(std::size_t first, std::size_t last, bool beginningClause) {
        std::vector<Draft> drafts;
        std::size_t p = first;
        int depth = 0;
        for (std::size_t k = first; k <= last; ++k) {
            if (k < last && all.isMark(k, Mark::Open)) ++depth;
            if (k < last && all.isMark(k, Mark::Close) && depth > 0) --depth;
            if (k == last || (all.isMark(k, Mark::Semicolon) && depth == 0)) {
                if (k > p) {
                    trailerFrom.reset();
                    auto more = piece(p, k, beginningClause);
                    // "; the true azimuth and distance from the point of beginning to said cut
                    // being 154° 50', 38.7 feet": the end of the figure-less call before.
                    if (!more.empty() && more.front().tieFromBeginning && !drafts.empty() &&
                        !drafts.back().figures() && more.front().heading && more.front().length &&
                        more.front().heading->kind == Heading::Bearing &&
                        !more.front().length->damaged) {
                        drafts.back().endBearing = more.front().heading->bearing;
                        drafts.back().endDistance = more.front().length->read.distance;
                        drafts.back().last = more.front().last;
                        drafts.back().endsAtBeginning = more.front().endsAtBeginning;
                        more.erase(more.begin());
                    }
                    drafts.insert(drafts.end(), more.begin(), more.end());
                    if (trailerFrom) {
                        // The rest of the clause follows the area: no more calls in it.
                        trailer(*trailerFrom, last);
                        break;
                    }
                }
                p = k + 1;
            }
        }
        if (beginningClause) {
            beginning(drafts);
            return;
        }
        // Words without figures: before the calls of a clause they lead in; after a call they
        // are its words; alone they are a call without figures.
        std::vector<Draft> calls;
        for (Draft& d : drafts) {
            if (!calls.empty() && calls.back().endsAtBeginning) {
                // Words after the point of beginning: no call; their figures are notes.
                tiesOf(d, false, "note");
                continue;
            }
            if (d.figures()) {
                calls.push_back(d);
                continue;
            }
            if (trimmed(d.first, d.last).first >= trimmed(d.first, d.last).second) {
                // No words, only the tie after them: nothing runs on past it.
                if (d.tieAfter && !calls.empty()) calls.back().tieAfter = true;
                continue;
            }
            if (d.endsAtBeginning) {
                // "...; point of beginning": the call before ends there.
                std::size_t words = 0;
                bool along = false;
                for (std::size_t k = d.first; k < d.last; ++k) {
                    if (tokens[k].kind == TokenKind::Word) ++words;
                    if (all.isWordIn(
                            k, {"along", "with", "by", "following", "meandering", "up", "down"}))
                        along = true;
                }
                if (!calls.empty() && !calls.back().endsAtBeginning && calls.back().figures() &&
                    !calls.back().tieAfter && words <= 6 && !along) {
                    calls.back().last = d.last;
                    calls.back().endsAtBeginning = true;
                    continue;
                }
                calls.push_back(d);
                continue;
            }
            if (!calls.empty() && !calls.back().endsAtBeginning) {
                // Words after a call are its own, unless a tie stands between.
                if (calls.back().tieAfter) {
                    tiesOf(d, false);
                } else {
                    calls.back().last = std::max(calls.back().last, d.last);
                    calls.back().tieAfter = d.tieAfter;
                }
                continue;
            }
            calls.push_back(d);
        }
        // Figure-less words before the first call with figures lead in to it.
        while (calls.size() > 1 && !calls.front().figures() && !calls.front().endsAtBeginning &&
               !calls.front().tieAfter) {
            calls[1].first = calls.front().first;
            calls.erase(calls.begin());
        }
        for (const Draft& d : calls) {
            if (d.endBearing) {
                DeedCall c;
                c.kind = DeedCallKind::EndFromBeginning;
                c.bearing = *d.endBearing;
                c.distance = *d.endDistance;
                c.notes.push_back(
                    "its end placed by a tie from the point of beginning; the course is computed "
                    "to it");
                call(std::move(c), d.first, d.last, d.endsAtBeginning);
            } else if (d.curve) {
                curve(d, carriedCurve);
            } else if (d.figures()) {
                straight(d);
                // Sizes of the next curve go to it only; another call between takes them away.
                if (d.curveAhead) {
                    carriedCurve = std::pair{*d.curveAhead, d.last};
                    continue;
                }
            } else if (d.endsAtBeginning) {
                problem(
                    d.first, d.last, "bearing and distance",
                    "the closing call has no bearing or distance; the line to close stands for it",
                    true);
            } else if (!leadIn(d.first, d.last)) {
                problem(d.first, d.last, "bearing and distance", "no bearing and no distance",
                        false);
            } else {
                continue;  // words that lead in to the next call
            }
            carriedCurve.reset();
        }
    }

    // beginning -> { tie | call | words }: the figures before the first call word place the
    // point of beginning ("which bears N 32°39' W 1,538.36 meters from M.B.M. 27", "300 feet west
    // and 2,640 feet north of"), unless they make a whole call of their own ("..., West 105.495
    // feet;", "runs west 160 poles to a stake").
    // The figures of a draft that makes no call, as ties: those close together as one.
    void tiesOf(const Draft& d, bool withCall, const char* kind = "tie") {
        std::vector<std::pair<std::size_t, std::size_t>> ranges = d.others;
        if (!withCall) {
            if (d.heading) ranges.push_back({d.heading->first, d.heading->next});
            if (d.length) ranges.push_back({d.length->first, d.length->next});
            if (d.total) ranges.push_back({d.total->first, d.total->next});
            if (d.curve || d.endBearing) ranges.push_back({d.first, d.last});
        }
        std::sort(ranges.begin(), ranges.end());
        std::vector<std::pair<std::size_t, std::size_t>> merged;
        for (const auto& r : ranges) {
            if (!merged.empty() && r.first <= merged.back().second + 3)
                merged.back().second = std::max(merged.back().second, r.second);
            else
                merged.push_back(r);
        }
        for (const auto& [a, b] : merged) {
            bool position = false;
            for (std::size_t k = a > 3 ? a - 3 : 0; k < a; ++k)
                if (all.isWordIn(k, {"latitude", "longitude"})) position = true;
            bool size = false;
            for (const auto& o : d.others)
                if (o.first == a && o.second == b) size = roleOf(all, a, b) == Role::Size;
            tie(a, b, position ? "position" : size ? "size" : kind);
        }
    }

    void beginning(const std::vector<Draft>& drafts) {
        for (const Draft& d : drafts) {
            if (!d.figures()) {
                tiesOf(d, false);
                continue;
            }
            bool isCall =
                d.heading && d.length && !d.length->damaged &&
                (d.heading->kind == Heading::Bearing || d.heading->kind == Heading::Cardinal) &&
                d.heading->first < d.length->first && d.length->role == Role::Call;
            if (isCall) {
                for (std::size_t k = d.first; k < d.heading->first; ++k)
                    if (all.isWordIn(k, {"bears", "bearing", "being", "located", "distant", "is",
                                         "are", "lies", "which", "whence", "measured", "situated",
                                         "position", "coordinates"}))
                        isCall = false;
            }
            if (isCall) {
                // Its passing and offset lengths are within its words; only those before its
                // heading place the point of beginning.
                Draft before;
                for (const auto& o : d.others)
                    if (o.second <= d.heading->first) before.others.push_back(o);
                tiesOf(before, true);
                Draft call = d;
                call.first = d.heading->first;
                for (std::size_t k = d.heading->first; k > d.first; --k)
                    if (isLeadWord(all, k - 1) && !all.isMark(k - 1, Mark::Comma))
                        call.first = k - 1;
                    else
                        break;
                straight(call);
                continue;
            }
            tiesOf(d, false);
        }
    }

    // ---- The whole ---------------------------------------------------------------------

    void azimuthsOfTheWhole() {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (!all.isWordIn(i, {"azimuth", "azimuths"})) continue;
            azimuths = true;
        }
        // "measured clockwise from true South", "azimuths ... from the south".
        std::optional<bool> said;
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (!all.isWord(i, "from")) continue;
            std::size_t w = i + 1;
            while (all.isWordIn(w, {"true", "the"}))
                ++w;
            if (!all.isWordIn(w, {"south", "north"})) continue;
            bool near = false;
            for (std::size_t k = i > 12 ? i - 12 : 0; k < i; ++k)
                if (all.isWordIn(k, {"azimuth", "azimuths", "clockwise"})) near = true;
            if (near) said = all.isWord(w, "south");
        }
        originSaid = said.has_value() || options.azimuthOrigin != AzimuthOrigin::Unstated;
        if (said) {
            fromSouth = *said;
            if (azimuths)
                reading.notes.push_back(
                    fromSouth ? "azimuths reckoned from south, as the description says"
                              : "azimuths reckoned from north, as the description says");
        } else if (azimuths) {
            fromSouth = options.azimuthOrigin == AzimuthOrigin::South;
            reading.notes.push_back(
                options.azimuthOrigin == AzimuthOrigin::Unstated
                    ? "azimuths reckoned from north: the description does not say from where"
                    : std::string("azimuths reckoned from ") + (fromSouth ? "south" : "north") +
                          ", as asked: the description does not say from where");
        }
    }

    // commencement -> { call } call closing , when more calls follow it
    // The calls before the last that reaches the point of beginning lead to it; the figure's
    // closing is its last call when that reaches the point of beginning.
    void settle() {
        std::size_t figureStart = 0;
        for (std::size_t k = 0; k + 1 < items.size(); ++k)
            if (items[k].endsAtBeginning) figureStart = k + 1;
        for (std::size_t k = 0; k < items.size(); ++k) {
            Item& item = items[k];
            const bool commencement = k < figureStart;
            std::vector<DeedCall>& list = commencement ? reading.commencement : reading.calls;
            if (item.call) {
                list.push_back(*item.call);
            } else {
                item.problem->inCommencement = commencement;
                item.problem->position = list.size();
                reading.problems.push_back(*item.problem);
            }
        }
        if (!items.empty() && figureStart < items.size() && items.back().endsAtBeginning) {
            if (items.back().call) {
                const DeedCall& last = reading.calls.back();
                reading.closing = DeedClosing{last.span, last.words, true};
            } else {
                const DeedProblem& last = reading.problems.back();
                reading.closing = DeedClosing{last.span, last.words, false};
            }
        }
    }

    // Every figure of the text lies in a call, a tie or a problem: one that the clauses did not
    // take is reported, never dropped.
    void sweep() {
        // The parts of the reading, which never overlap, by where they begin.
        std::vector<std::pair<std::size_t, std::size_t>> covered;
        for (const DeedCall& c : reading.commencement)
            covered.push_back({c.span.begin, c.span.end});
        for (const DeedCall& c : reading.calls)
            covered.push_back({c.span.begin, c.span.end});
        for (const DeedTie& x : reading.ties)
            covered.push_back({x.span.begin, x.span.end});
        for (const DeedProblem& p : reading.problems)
            covered.push_back({p.span.begin, p.span.end});
        std::sort(covered.begin(), covered.end());
        auto isCovered = [&](const DeedSpan& s) {
            auto it = std::upper_bound(covered.begin(), covered.end(),
                                       std::make_pair(s.begin, static_cast<std::size_t>(-1)));
            return it != covered.begin() && std::prev(it)->first <= s.begin &&
                   s.end <= std::prev(it)->second;
        };
        std::size_t firstCall = std::string::npos;
        std::size_t lastCall = 0;
        for (const DeedCall& c : reading.calls) {
            firstCall = std::min(firstCall, c.span.begin);
            lastCall = std::max(lastCall, c.span.end);
        }
        std::vector<DeedProblem> found;
        std::vector<DeedTie> noted;
        for (std::size_t i = 0; i < tokens.size();) {
            // A token within a part already taken is that part's.
            const std::size_t at = places.characterBefore[tokens[i].begin];
            auto within = std::upper_bound(covered.begin(), covered.end(),
                                           std::make_pair(at, static_cast<std::size_t>(-1)));
            if (within != covered.begin() && std::prev(within)->first <= at &&
                at < std::prev(within)->second) {
                ++i;
                continue;
            }
            std::size_t end = i;
            if (auto b = deed::readBearing(all, i))
                end = b->next;
            else if (auto d = deed::readDistance(all, i, false, options); d && !d->ditto)
                end = d->next;
            if (end == i) {
                ++i;
                continue;
            }
            // With the figures glued before it: "1.2.3 feet" is one figure, not "3 feet".
            std::size_t from = i;
            while (tokens[i].kind == TokenKind::Number && from > 0 && all.glued(from - 1) &&
                   (tokens[from - 1].kind == TokenKind::Number ||
                    all.isMark(from - 1, Mark::Period) || all.isMark(from - 1, Mark::Comma)))
                --from;
            const auto [a, b] = trimmed(from, end);
            const DeedSpan s = spanOf(a, b);
            // Part of it in a part already: the parts never overlap.
            auto next = std::upper_bound(covered.begin(), covered.end(),
                                         std::make_pair(s.begin, static_cast<std::size_t>(-1)));
            const bool overlaps = next != covered.end() && next->first < s.end;
            if (a < b && !isCovered(s) && !overlaps) {
                if (firstCall != std::string::npos && s.begin > firstCall && s.end < lastCall) {
                    DeedProblem p;
                    p.span = s;
                    p.words = wordsOf(a, b);
                    p.missing = "call";
                    p.message = "a bearing or distance that is part of no call";
                    for (const DeedCall& c : reading.calls)
                        if (c.span.begin < s.begin) ++p.position;
                    found.push_back(std::move(p));
                } else {
                    noted.push_back({s, wordsOf(a, b), "note"});
                }
                covered.insert(std::upper_bound(covered.begin(), covered.end(),
                                                std::make_pair(s.begin, s.end)),
                               {s.begin, s.end});
            }
            i = end;
        }
        reading.problems.insert(reading.problems.end(), found.begin(), found.end());
        reading.ties.insert(reading.ties.end(), noted.begin(), noted.end());
        std::stable_sort(
            reading.problems.begin(), reading.problems.end(),
            [](const DeedProblem& a, const DeedProblem& b) { return a.span.begin < b.span.begin; });
        std::stable_sort(
            reading.ties.begin(), reading.ties.end(),
            [](const DeedTie& a, const DeedTie& b) { return a.span.begin < b.span.begin; });
    }

    // description -> beginning { callword clause }
    void description() {
        azimuthsOfTheWhole();
        std::vector<std::pair<std::size_t, std::size_t>> clauses;  // [word, clause start)
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (auto start = callWord(i)) {
                clauses.push_back({i, *start});
                i = *start - 1;
            }
        const std::size_t beginningEnd = clauses.empty() ? tokens.size() : clauses.front().first;
        if (clauses.empty()) {
            // A text without call words, a list of calls: its first line places the start when it
            // begins "Beginning", and the calls follow, a line or a semicolon apart.
            std::size_t from = 0;
            if (beginsClause(0)) {
                // To the first line that begins with a bearing.
                do {
                    ++from;
                } while (from < tokens.size() &&
                         !(tokens[from].lineBreakBefore && (deed::readBearing(all, from, true) ||
                                                            deed::readCardinal(all, from, true))));
                clause(0, from, true);
            }
            clause(from, tokens.size(), false);
        } else {
            clause(0, beginningEnd, true);
            for (std::size_t k = 0; k < clauses.size(); ++k) {
                const std::size_t last =
                    k + 1 < clauses.size() ? clauses[k + 1].first : tokens.size();
                clause(clauses[k].second, last, false);
            }
        }
        settle();
        sweep();
    }

    bool beginsClause(std::size_t i) const {
        return all.isWordIn(i, {"beginning", "begin", "commencing", "commence", "being", "com"});
    }
};

}  // namespace

DeedReading readDeed(std::string_view text, const DeedOptions& options) {
    // The calls' words and places are those of the text read, so the decoded text lives as long
    // as the reader does.
    const std::optional<std::string> decoded = deed::utf8FromWindows1252(text);
    Reader reader(decoded ? std::string_view(*decoded) : text, options);
    reader.description();
    if (decoded)
        reader.reading.notes.insert(reader.reading.notes.begin(),
                                    "the text is not UTF-8: read as Windows-1252 (Latin-1)");
    return std::move(reader.reading);
}

}  // namespace veldorin
