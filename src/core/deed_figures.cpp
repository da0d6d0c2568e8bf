/*
 * Reads bearings, compass directions and distances out of the tokens of a description. The readers
 * take a token index and give back a value with the index where reading goes on, or nothing
 * (halfBearingAt an empty string) when the tokens there do not fit; they keep no state between
 * calls. A bearing goes from its north/south letter through readAngle, which fills degrees,
 * minutes and seconds in that order, to angleFromSeconds, and then needs its east/west letter. A
 * distance goes from a number through unitAt to feet, with a second part, "more or less" and a
 * bracketed repeat added when they follow. Doubtful readings leave a note or a doubt, and a badly
 * formed angle is returned marked not valid.
 */
#include "core/deed_figures.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/number_text.h"

namespace veldorin::deed {

namespace {

bool isDegreeWord(const Tokens& t, std::size_t i) {
    return t.isWordIn(i, {"deg", "degs", "degree", "degrees"});
}
bool isMinuteWord(const Tokens& t, std::size_t i) {
    return t.isWordIn(i, {"min", "mins", "minute", "minutes"});
}
bool isSecondWord(const Tokens& t, std::size_t i) {
    return t.isWordIn(i, {"sec", "secs", "second", "seconds"});
}
// Spelled-out units of an angle stand wherever the marks could. The period of "deg." or "min." is
// not covered here; readAngle steps over it with skipPeriod.
bool isMarkWord(const Tokens& t, std::size_t i) {
    return isDegreeWord(t, i) || isMinuteWord(t, i) || isSecondWord(t, i);
}

std::optional<char> northSouthAt(const Tokens& t, std::size_t i, bool abbreviations) {
    if (t.isWordIn(i, {"n", "north"})) return 'N';
    if (t.isWordIn(i, {"s", "south"})) return 'S';
    // "no" and "so" are also ordinary words, and readAngle reads "no" in "no minutes", so they
    // count as letters only when the caller allows abbreviations and a period follows.
    if (abbreviations && t.isMark(i + 1, Mark::Period)) {
        if (t.isWord(i, "no")) return 'N';
        if (t.isWord(i, "so")) return 'S';
    }
    return std::nullopt;
}

// The counterpart of northSouthAt for the letter that closes a bearing. Neither consumes anything:
// the caller steps past the letter and its period.
std::optional<char> eastWestAt(const Tokens& t, std::size_t i, bool abbreviations) {
    if (t.isWordIn(i, {"e", "east"})) return 'E';
    if (t.isWordIn(i, {"w", "west"})) return 'W';
    if (abbreviations && t.isMark(i + 1, Mark::Period)) {
        if (t.isWord(i, "et")) return 'E';
        if (t.isWord(i, "wt")) return 'W';
    }
    return std::nullopt;
}

// Past the period (or a comma printed for it) after a letter of a bearing.
std::size_t pastLetter(const Tokens& t, std::size_t i) {
    if (t.isMark(i, Mark::Period)) return i + 1;
    // A comma is passed only when a number follows it, as in "N, 45"; otherwise it stays for
    // whoever reads on from here.
    if (t.isMark(i, Mark::Comma) && (t.isNumber(i + 1) || isNumberWord(t.text(i + 1))))
        return i + 1;
    return i;
}

// Declared ahead because the angle reader must recognise lengths before the unit table appears.
// The definition further down is in another unnamed namespace block, which within one source file
// is the same namespace.
std::optional<DeedUnit> unitWord(std::string_view w);

// A unit word right after a number: the number is a length, not part of an angle.
bool unitWordAt(const Tokens& t, std::size_t i) {
    return t.valid(i) && t.all[i].kind == TokenKind::Word && unitWord(t.all[i].text);
}

}  // namespace

DeedAngle angleFromSeconds(double totalSeconds, bool hasSeconds) {
    DeedAngle a;
    // A number of digits no angle has ("1444444444444 minutes") is kept far out of range, where
    // the reader refuses it, rather than overflowing the whole degrees.
    constexpr double kFarOutOfRange = 1e6 * 3600;
    if (!std::isfinite(totalSeconds) || std::fabs(totalSeconds) > kFarOutOfRange)
        totalSeconds = std::signbit(totalSeconds) ? -kFarOutOfRange : kFarOutOfRange;
    // Fractions of a degree or minute that come out as whole seconds are kept whole.
    const double nearestSecond = std::round(totalSeconds);
    if (std::fabs(totalSeconds - nearestSecond) < 1e-6) totalSeconds = nearestSecond;
    // The floors depend on the rounding above: a total a hair under 3600 would otherwise come out
    // as 0 degrees, 59 minutes and nearly 60 seconds instead of 1 degree. The limit on the total
    // also keeps this value within an int.
    a.degrees = static_cast<int>(std::floor(totalSeconds / 3600));
    double rest = totalSeconds - a.degrees * 3600.0;
    a.minutes = static_cast<int>(std::floor(rest / 60));
    a.seconds = rest - a.minutes * 60.0;
    // Seconds that come from a fraction count as present even if the text named none: 25.5 minutes
    // is 25 minutes and 30 seconds.
    a.hasSeconds = hasSeconds || a.seconds != 0;
    return a;
}

// Each turn of the loop reads one number and decides from what follows it whether it is degrees,
// minutes or seconds. Without allowBare, a first number needs a mark, a word, a dash or a zero
// printed for the degree sign to count as degrees. An angle out of range is still returned, with
// valid false.
std::optional<AngleRead> readAngle(const Tokens& t, std::size_t i, bool allowBare) {
    double parts[3] = {0, 0, 0};
    bool seen[3] = {false, false, false};
    // The lowest place still open: 0 degrees, 1 minutes, 2 seconds. It only rises, so no place is
    // filled twice or out of order.
    int slot = 0;
    bool marked = false;
    bool lastWasDash = false;
    // Set only by a real degree mark or word, not by a dash, a stray zero or a bare number. The
    // reading of minutes without their mark relies on it.
    bool degreeMarked = false;
    std::string note;
    std::size_t p = i;
    // p may run ahead over a comma or "and", while end moves only once a part is accepted. The
    // caller therefore gets back a separator that led to nothing.
    std::size_t end = i;
    while (slot < 3 && t.valid(p)) {
        // "no degrees", "no minutes"
        if (t.isWord(p, "no") && isMarkWord(t, p + 1)) {
            const int s = isDegreeWord(t, p + 1) ? 0 : isMinuteWord(t, p + 1) ? 1 : 2;
            if (s < slot) break;
            // The value stays zero but the place counts as seen, so "no degrees 30 minutes" passes
            // the test for degrees at the end and gives 0 degrees 30 minutes.
            seen[s] = true;
            slot = s + 1;
            marked = true;
            degreeMarked = degreeMarked || s == 0;
            end = p = t.skipPeriod(p + 2);
            continue;
        }
        if (slot >= 1 && (t.isMark(p, Mark::Comma) || t.isWord(p, "and")) &&
            (t.isNumber(p + 1) || isNumberWord(t.text(p + 1)))) {
            // "66 degrees, 46 minutes", "twenty-five and one-half minutes" is read as a number.
            std::size_t q = p + 1;
            auto n = readNumber(t, q);
            // Looks ahead without moving p: the separator is passed only if the number after it
            // carries a minute or second mark or an angle word. In "45 degrees, 300 feet" the
            // angle ends before the comma and the distance is left whole.
            if (!n || !(t.isMark(n->next, Mark::Minute) || t.isMark(n->next, Mark::Second) ||
                        isMarkWord(t, n->next)))
                break;
            ++p;
            continue;
        }
        auto n = readNumber(t, p);
        if (!n || n->station) break;
        std::size_t q = n->next;
        int target = -1;
        bool dash = false;
        if (t.isMark(q, Mark::Degree) || isDegreeWord(t, q)) {
            target = 0;
        } else if (t.isMark(q, Mark::Minute) || isMinuteWord(t, q)) {
            target = 1;
        } else if (t.isMark(q, Mark::Second) || isSecondWord(t, q)) {
            // A dash makes this number the next open part, as in "41-30", where 41 becomes
            // degrees. The token after the second number is checked so that a length such as
            // "45-100 feet" is not drawn into the angle.
            target = 2;
        } else if (t.isMark(q, Mark::Dash) && t.isNumber(q + 1) && slot < 2 &&
                   !unitWordAt(t, q + 2)) {
            target = slot;
            dash = true;
        } else if (slot == 0 && t.isNumber(q) && t.all[q].text == "0" && t.isNumber(q + 1) &&
                   (t.isMark(q + 2, Mark::Minute) || t.isMark(q + 2, Mark::Dash))) {
            // "S 89 0 46'58" W": a degree sign printed as a zero.
            target = 0;
        } else if (lastWasDash && !unitWordAt(t, q)) {
            // The last number of a dashed angle often has no mark: in "41-30 E" the 30 takes the
            // open place, minutes. A unit word after it makes it a length instead.
            target = slot;
        } else if (slot == 1 && degreeMarked && !n->words && n->value < 60 &&
                   (t.isWordIn(q, {"e", "w", "east", "west"}) ||
                    (t.isMark(q, Mark::Period) && t.isWordIn(q + 1, {"e", "w"})))) {
            // "N. 89°19 E.": the minute mark lost between the minutes and the letter.
            target = 1;
            note = "no minute mark after " + t.all[p].text + "; read as minutes";
        } else if (slot == 0 && allowBare && !unitWordAt(t, q)) {
            // With no mark at all, a number can only be degrees, and only when the caller allows
            // it, as readBearing does because the letters on both sides vouch for it.
            target = 0;
        }
        // A mark may skip a place, so degrees followed directly by seconds leave the minutes zero,
        // but it may not go back: a second minutes figure ends the angle.
        if (target < slot || target < 0) break;
        parts[target] = n->value;
        seen[target] = true;
        slot = target + 1;
        lastWasDash = dash;
        if (target == 0 && (t.isMark(q, Mark::Degree) || isDegreeWord(t, q))) degreeMarked = true;
        if (dash) {
            p = q + 1;
            marked = true;
        } else if (target == 0 && t.isNumber(q) && t.all[q].text == "0") {
            // The zero printed for the degree sign is stepped over here; read as a number, it
            // would take the place of the minutes.
            p = q + 1;
            marked = true;
        } else if (t.isMark(q, Mark::Degree) || t.isMark(q, Mark::Minute) ||
                   t.isMark(q, Mark::Second) || isMarkWord(t, q)) {
            marked = true;
            p = t.skipPeriod(q + 1);
            // "88-58'-07"", "75°- 16′": a dash after a mark.
            if (t.isMark(p, Mark::Dash) && t.isNumber(p + 1)) {
                ++p;
                // Lets the number after the dash go without a mark of its own: in "75°- 16 E" the
                // 16 is taken as minutes.
                lastWasDash = true;
            }
        } else {
            p = q;
        }
        end = p;
    }
    if (!seen[0]) return std::nullopt;  // minutes without degrees are no angle
    AngleRead a;
    a.next = end;
    a.marked = marked;
    a.note = note;
    // Minutes may have a fraction only when no seconds follow: 30.5' is valid, 30.5' 20" is not.
    // The test uses the parts as written, because the sum below hides the excess: 45°75' becomes
    // 46°15'.
    a.valid = parts[1] < 60 && parts[2] < 60 && (parts[1] == std::floor(parts[1]) || !seen[2]);
    a.angle = angleFromSeconds(parts[0] * 3600 + parts[1] * 60 + parts[2], seen[2]);
    return a;
}

// Needs both letters around an angle, in the order north/south, angle, east/west. If the angle is
// out of range the bearing is still returned with valid false, so the caller can tell a bad
// bearing from no bearing.
std::optional<BearingRead> readBearing(const Tokens& t, std::size_t i, bool abbreviations) {
    const auto ns = northSouthAt(t, i, abbreviations);
    if (!ns) return std::nullopt;
    const std::size_t p = pastLetter(t, i + 1);
    auto angle = readAngle(t, p, true);
    if (!angle) return std::nullopt;
    const std::size_t q = angle->next;
    const auto ew = eastWestAt(t, q, abbreviations);
    if (!ew) return std::nullopt;
    BearingRead b;
    b.bearing.northSouth = *ns;
    b.bearing.eastWest = *ew;
    b.bearing.angle = angle->angle;
    b.next = t.skipPeriod(q + 1);
    // A bearing is measured from north or south towards east or west, so it cannot pass 90
    // degrees; exactly 90 is accepted.
    b.valid = angle->valid && angleInDegrees(angle->angle) <= 90;
    b.note = angle->note;
    return b;
}

// Names the letter a bearing lacks, or returns an empty string when the tokens are not half a
// bearing; next is written only when a letter is named, and must not be null. Bare numbers are
// refused and the angle must be marked, since with one letter gone little else shows that the
// figures are an angle.
std::string halfBearingAt(const Tokens& t, std::size_t i, std::size_t* next) {
    if (northSouthAt(t, i, false)) {
        auto angle = readAngle(t, pastLetter(t, i + 1), false);
        if (angle && angle->marked && !eastWestAt(t, angle->next, false)) {
            *next = angle->next;
            return "east/west letter";
        }
        return "";
    }
    auto angle = readAngle(t, i, false);
    if (angle && angle->marked && eastWestAt(t, angle->next, false)) {
        *next = t.skipPeriod(angle->next + 1);
        return "north/south letter";
    }
    return "";
}

// Gives degrees clockwise from north. The word is compared exactly, so it must be in lower case,
// and the "-erly" forms give the same azimuth as the plain ones.
std::optional<double> directionAzimuth(std::string_view word) {
    struct Direction {
        std::string_view word;
        double azimuth;
    };
    static constexpr Direction kDirections[] = {
        {"north", 0},   {"northerly", 0},   {"northeast", 45},  {"northeasterly", 45},
        {"east", 90},   {"easterly", 90},   {"southeast", 135}, {"southeasterly", 135},
        {"south", 180}, {"southerly", 180}, {"southwest", 225}, {"southwesterly", 225},
        {"west", 270},  {"westerly", 270},  {"northwest", 315}, {"northwesterly", 315},
    };
    for (const Direction& d : kDirections)
        if (word == d.word) return d.azimuth;
    return std::nullopt;
}

// Reads a course given by name alone, such as "north", "SE" or "North East", as an azimuth.
// Abbreviations such as "no" and "et" need their period, as in a bearing.
std::optional<DirectionRead> readCardinal(const Tokens& t, std::size_t i, bool abbreviations) {
    if (!t.valid(i) || t.all[i].kind != TokenKind::Word) return std::nullopt;
    const std::string& w = t.all[i].text;
    auto single = [&](std::size_t k) -> std::optional<double> {
        const std::string& x = t.text(k);
        if (x == "north" || x == "n") return 0.0;
        if (x == "south" || x == "s") return 180.0;
        if (x == "east" || x == "e") return 90.0;
        if (x == "west" || x == "w") return 270.0;
        if (abbreviations && t.isMark(k + 1, Mark::Period)) {
            if (x == "no" || x == "nth") return 0.0;
            if (x == "so" || x == "sth") return 180.0;
            if (x == "et") return 90.0;
            if (x == "wt") return 270.0;
        }
        return std::nullopt;
    };
    if (w == "northeast" || w == "ne") return DirectionRead{45, t.skipPeriod(i + 1)};
    if (w == "southeast" || w == "se") return DirectionRead{135, t.skipPeriod(i + 1)};
    if (w == "southwest" || w == "sw") return DirectionRead{225, t.skipPeriod(i + 1)};
    if (w == "northwest" || w == "nw") return DirectionRead{315, t.skipPeriod(i + 1)};
    const auto first = single(i);
    if (!first) return std::nullopt;
    std::size_t p = t.skipPeriod(i + 1);
    // "North East", "north-west": a quarter between two cardinal words.
    if (*first == 0 || *first == 180) {
        std::size_t q = t.isMark(p, Mark::Dash) ? p + 1 : p;
        // Single letters are not joined, so "N E" reads as north and leaves the "E" unread. The
        // second word must be written out, while the first may also be "nth" or "sth".
        const bool fullWords = w.size() > 2;
        if (fullWords && t.isWordIn(q, {"east", "west"})) {
            const bool east = t.isWord(q, "east");
            const double az = *first == 0 ? (east ? 45 : 315) : (east ? 135 : 225);
            return DirectionRead{az, t.skipPeriod(q + 1)};
        }
    }
    // p stands before any dash that was looked past, so when no quarter is formed the dash is left
    // for the caller.
    return DirectionRead{*first, p};
}

// Takes the vaguer wordings: an "-erly" word alone, or a direction inside "in a ... direction". A
// plain "north" on its own is left to readCardinal.
std::optional<DirectionRead> readGeneralDirection(const Tokens& t, std::size_t i) {
    if (!t.valid(i) || t.all[i].kind != TokenKind::Word) return std::nullopt;
    const std::string& w = t.all[i].text;
    if (w.size() > 4 && w.compare(w.size() - 4, 4, "erly") == 0) {
        // The ending alone proves nothing: "quarterly" has it too, is not in the table, and falls
        // through to the other forms.
        if (auto az = directionAzimuth(w)) return DirectionRead{*az, i + 1};
    }
    // "north-easterly"
    if ((w == "north" || w == "south") && t.isMark(i + 1, Mark::Dash) &&
        t.isWordIn(i + 2, {"easterly", "westerly"})) {
        const bool east = t.isWord(i + 2, "easterly");
        const double az = w == "north" ? (east ? 45 : 315) : (east ? 135 : 225);
        return DirectionRead{az, i + 3};
    }
    // "in an easterly direction", "in a general southwesterly direction"
    if (t.isWord(i, "in") && t.isWordIn(i + 1, {"a", "an"})) {
        std::size_t p = i + 2;
        if (t.isWord(p, "general")) ++p;
        std::optional<double> az;
        std::size_t q = p + 1;
        if (t.valid(p)) az = directionAzimuth(t.all[p].text);
        if (az && t.isMark(q, Mark::Dash) && t.valid(q + 1)) {
            // "north-easterly direction"
            const std::string joined = t.all[p].text + t.all[q + 1].text;
            // The halves are joined without the dash to match the table: "north" and "easterly"
            // become "northeasterly", 45 degrees. If the joined word is unknown, the dash stays in
            // the way and the test for "direction" fails.
            if (auto az2 = directionAzimuth(joined)) {
                az = az2;
                q += 2;
            }
        }
        if (az && t.isWord(q, "direction")) return DirectionRead{*az, q + 1};
    }
    return std::nullopt;
}

namespace {

struct UnitRead {
    DeedUnit unit;
    std::size_t next;
};

std::optional<DeedUnit> unitWord(std::string_view w) {
    struct Unit {
        std::string_view word;
        DeedUnit unit;
    };
    static constexpr Unit kUnits[] = {
        {"feet", DeedUnit::Feet},    {"foot", DeedUnit::Feet},     {"ft", DeedUnit::Feet},
        {"fect", DeedUnit::Feet},    {"fcet", DeedUnit::Feet},     {"fcct", DeedUnit::Feet},
        {"feets", DeedUnit::Feet},   {"chains", DeedUnit::Chains}, {"chain", DeedUnit::Chains},
        {"chs", DeedUnit::Chains},   {"ch", DeedUnit::Chains},     {"chns", DeedUnit::Chains},
        {"chn", DeedUnit::Chains},   {"links", DeedUnit::Links},   {"link", DeedUnit::Links},
        {"lks", DeedUnit::Links},    {"lk", DeedUnit::Links},      {"rods", DeedUnit::Rods},
        {"rod", DeedUnit::Rods},     {"rds", DeedUnit::Rods},      {"rd", DeedUnit::Rods},
        {"poles", DeedUnit::Rods},   {"pole", DeedUnit::Rods},     {"perches", DeedUnit::Rods},
        {"perch", DeedUnit::Rods},   {"meters", DeedUnit::Metres}, {"metres", DeedUnit::Metres},
        {"meter", DeedUnit::Metres}, {"metre", DeedUnit::Metres},  {"m", DeedUnit::Metres},
        {"mts", DeedUnit::Metres},   {"varas", DeedUnit::Varas},   {"vara", DeedUnit::Varas},
        {"vrs", DeedUnit::Varas},    {"vr", DeedUnit::Varas},      {"vs", DeedUnit::Varas},
        {"miles", DeedUnit::Miles},  {"mile", DeedUnit::Miles},
    };
    for (const Unit& u : kUnits)
        if (w == u.word) return u.unit;
    // Longer unit words with one letter damaged by character recognition: "clains", "cbains".
    static constexpr Unit kLong[] = {{"chains", DeedUnit::Chains},
                                     {"perches", DeedUnit::Rods},
                                     {"meters", DeedUnit::Metres},
                                     {"metres", DeedUnit::Metres}};
    // The shortest word here has six letters, so a word of four or fewer can never be within one
    // edit of it.
    if (w.size() >= 5)
        for (const Unit& u : kLong)
            if (editDistance(w, u.word, 1) <= 1) return u.unit;
    return std::nullopt;
}

// Here a minute mark means feet, while readAngle takes the same mark as minutes. The meaning
// therefore depends on which reader is asked at that place.
std::optional<UnitRead> unitAt(const Tokens& t, std::size_t i) {
    if (t.isMark(i, Mark::Minute)) {
        // ".60 'cl.ains": a stray mark before the unit word; "22.92 ' acres": no length.
        if (t.valid(i + 1) && t.all[i + 1].kind == TokenKind::Word && t.glued(i)) {
            if (auto u = unitWord(t.all[i + 1].text)) return UnitRead{*u, t.skipPeriod(i + 2)};
        }
        if (t.isWordIn(i + 1, {"acres", "acre"})) return std::nullopt;
        return UnitRead{DeedUnit::Feet, i + 1};
    }
    if (t.valid(i) && t.all[i].kind == TokenKind::Word) {
        if (auto u = unitWord(t.all[i].text)) return UnitRead{*u, t.skipPeriod(i + 1)};
    }
    return std::nullopt;
}

// Whatever stands in brackets for the unit of a number after chains: "[illegible]", "[birch?]".
std::optional<std::size_t> illegibleUnitAt(const Tokens& t, std::size_t i) {
    if (t.valid(i) && t.all[i].doubtful && t.all[i].kind == TokenKind::Word) return i + 1;
    if (!t.isMark(i, Mark::Open)) return std::nullopt;
    std::size_t p = i + 1;
    // At most four tokens may stand between the brackets; without the limit, a bracket never
    // closed would run on into later text.
    while (t.valid(p) && p < i + 5 && !t.isMark(p, Mark::Close))
        ++p;
    if (!t.isMark(p, Mark::Close)) return std::nullopt;
    return p + 1;
}

// The phrase is three tokens long, which is why readDistance moves on by three, or by four when a
// comma comes first.
bool moreOrLessAt(const Tokens& t, std::size_t i) {
    return t.isWord(i, "more") && t.isWord(i + 1, "or") && t.isWord(i + 2, "less");
}

// Adds a second part to a distance while keeping its first unit: feet grow by the part's length,
// and value is restated in that unit. With a rod of 16.5 feet, "4 rods and 2 feet" is 68 feet, or
// about 4.12 rods.
void addPart(DeedDistance& d, double value, DeedUnit unit, const DeedOptions& options) {
    d.feet += value * feetPerUnit(unit, options);
    // Links are hundredths of a chain, so they are added directly: 110 chains 82 links is exactly
    // 110.82, with no detour through feet and its rounding.
    if (d.unit == DeedUnit::Chains && unit == DeedUnit::Links)
        d.value += value / 100;
    else
        d.value = d.feet / feetPerUnit(d.unit, options);
    // The stored digits belonged to the first number alone and no longer spell the sum.
    d.digits.clear();
}

}  // namespace

// Reads a number and its unit, then whatever belongs to the same length. With allowBare, figures
// that have no unit are taken as feet and unitStated is cleared; without it they give nothing.
std::optional<DistanceRead> readDistance(const Tokens& t, std::size_t i, bool allowBare,
                                         const DeedOptions& options) {
    auto n = readNumber(t, i);
    if (!n || n->station) return std::nullopt;
    std::size_t q = n->next;
    DistanceRead d;
    if (!n->note.empty()) d.notes.push_back(n->note);
    d.distance.moreOrLess = n->plus;
    // "one half-poles", "9. poles": a dash or a period before the unit.
    std::size_t unitPlace = q;
    // A period may also end a sentence, so the number must be glued to it and the unit must stand
    // on the same line. The unitAt test comes before the access to the token at q + 1, which it
    // shows to exist.
    if ((t.isMark(q, Mark::Dash) || t.isMark(q, Mark::Period)) && unitAt(t, q + 1) &&
        !t.isMark(q + 1, Mark::Minute) && t.glued(q - 1) && !t.all[q + 1].lineBreakBefore)
        unitPlace = q + 1;
    auto unit = unitAt(t, unitPlace);
    // "eight-tenths of a chain", "one-half of a mile".
    if (!unit && n->value < 1 && t.isWord(q, "of") && t.isWordIn(q + 1, {"a", "an"}))
        unit = unitAt(t, q + 2);
    if (!unit) {
        // A ditto mark under the unit of the line above: "East 20 " " " " 3".
        if (t.isMark(q, Mark::Second) && !n->words &&
            (t.isMark(q + 1, Mark::Second) || !t.valid(q + 1) || t.all[q + 1].lineBreakBefore)) {
            // Only the number is known at this point. The feet are not worked out, so the caller
            // must check ditto and supply the unit from the line above before using the length.
            d.ditto = true;
            d.distance.value = n->value;
            d.distance.digits = n->digits;
            d.next = q + 1;
            while (t.isMark(d.next, Mark::Second))
                ++d.next;
            return d;
        }
        // Only figures go without a unit: words always name theirs.
        if (!allowBare || n->words) return std::nullopt;
        // A bare number: not when marks or words say it is something else.
        if (t.isMark(q, Mark::Degree) || t.isMark(q, Mark::Second) || t.isMark(q, Mark::Minute) ||
            t.isWordIn(q, {"acres", "acre", "square", "sq", "degrees", "degree", "deg", "minutes",
                           "min", "seconds", "sec", "percent", "inch", "inches", "in"}))
            return std::nullopt;
        d.distance.unit = DeedUnit::Feet;
        d.distance.value = n->value;
        d.distance.feet = n->value;
        d.distance.digits = n->digits;
        d.distance.unitStated = false;
        d.next = q;
    } else {
        d.distance.unit = unit->unit;
        d.distance.value = n->value;
        d.distance.feet = n->value * feetPerUnit(unit->unit, options);
        d.distance.digits = n->digits;
        q = unit->next;
        // "110 chains 82 links", "4 rods and 2 feet", "5 poles + 6 links", "8chains, 50 links".
        std::size_t r = q;
        // r looks past the separator while q stays before it; q moves only if a second part is
        // accepted. The comma in "100 feet, 200 feet" is thus not consumed.
        if (t.isWordIn(r, {"and"}) || t.isMark(r, Mark::Plus) || t.isMark(r, Mark::Comma)) ++r;
        if (auto second = readNumber(t, r); second && !second->station) {
            const auto secondUnit = unitAt(t, second->next);
            // Only links or feet can extend a length, and only after a different unit. Otherwise
            // two separate lengths in a row would be added together.
            if (secondUnit && secondUnit->unit != unit->unit &&
                (secondUnit->unit == DeedUnit::Links || secondUnit->unit == DeedUnit::Feet)) {
                addPart(d.distance, second->value, secondUnit->unit, options);
                q = secondUnit->next;
            } else if (t.isWordIn(second->next, {"of"}) && t.isWord(second->next + 1, "a") &&
                       unitAt(t, second->next + 2) && second->words && second->value < 1) {
                // "one hundred and four feet and seven-tenths of a foot".
                const auto part = unitAt(t, second->next + 2);
                // The same unit is allowed here, unlike above, because a fraction in words
                // continues the number: 104 feet and seven-tenths of a foot make 104.7.
                addPart(d.distance, second->value, part->unit, options);
                // Applies only below 100, since 100 links would already be another chain, and only
                // after a separator (r differs from q). "21 chains & 50 [illegible]" becomes 21.5
                // chains, with the guess recorded as a doubt.
                q = part->next;
            } else if (unit->unit == DeedUnit::Chains && !second->words && second->value < 100 &&
                       r != q && !secondUnit) {
                // "21 [chains?] & 50 [illegible]": after chains a number whose unit cannot be
                // read; chains are told in chains and links.
                if (const auto past = illegibleUnitAt(t, second->next)) {
                    addPart(d.distance, second->value, DeedUnit::Links, options);
                    d.doubts.push_back("\"" + t.all[r].text +
                                       "\" after chains read as links (its unit is illegible)");
                    q = *past;
                }
            }
        }
        d.next = q;
    }
    if (moreOrLessAt(t, d.next)) {
        d.distance.moreOrLess = true;
        d.next += 3;
    } else if (t.isMark(d.next, Mark::Comma) && moreOrLessAt(t, d.next + 1)) {
        d.distance.moreOrLess = true;
        d.next += 4;
    }
    // "387.067 meters (1269.90 feet)": the same length again; feet are taken when given.
    if (t.isMark(d.next, Mark::Open)) {
        // The bracket must hold a length with its unit stated, and close right after it; otherwise
        // nothing in it is consumed and next stays before it.
        if (auto again = readDistance(t, d.next + 1, false, options)) {
            if (t.isMark(again->next, Mark::Close)) {
                if (d.distance.unit != DeedUnit::Feet && again->distance.unit == DeedUnit::Feet) {
                    const bool moreOrLess = d.distance.moreOrLess;
                    d.notes.push_back("given also as " + t.all[d.next + 1].text +
                                      " feet; the feet were taken");
                    // The whole distance is replaced, so "more or less" is saved first and then
                    // kept if either statement had it. When the first length is already in feet,
                    // or the second is not, the first stands and the bracket is only skipped.
                    d.distance = again->distance;
                    d.distance.moreOrLess = d.distance.moreOrLess || moreOrLess;
                }
                d.next = again->next + 1;
            }
        }
    }
    return d;
}

}  // namespace veldorin::deed
