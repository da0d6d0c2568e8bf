#include "core/deed_tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/number_text.h"

namespace veldorin::deed {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The marks that stand for degrees, minutes and seconds, dashes and quotes, in UTF-8.
struct Symbol {
    std::string_view bytes;
    Mark mark;
};
constexpr Symbol kSymbols[] = {
    {"\xC2\xB0", Mark::Degree},
    {"\xC2\xBA", Mark::Degree},
    {"\xCB\x9A", Mark::Degree},
    {"\xE2\x80\xB2", Mark::Minute},
    {"\xE2\x80\x99", Mark::Minute},
    {"\xE2\x80\x98", Mark::Minute},
    {"\xE2\x80\xB3", Mark::Second},
    {"\xE2\x80\x9D", Mark::Second},
    {"\xE2\x80\x9C", Mark::Second},
    {"\xE2\x80\x93", Mark::Dash},
    {"\xE2\x80\x94", Mark::Dash},
    {"''", Mark::Second},
    {"'", Mark::Minute},
    {"`", Mark::Minute},
    {"\"", Mark::Second},
    {"-", Mark::Dash},
    {"/", Mark::Slash},
    {",", Mark::Comma},
    {";", Mark::Semicolon},
    {".", Mark::Period},
    {":", Mark::Colon},
    {"(", Mark::Open},
    {")", Mark::Close},
    {"[", Mark::Open},
    {"]", Mark::Close},
};

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

struct NumberWord {
    std::string_view word;
    int value;
    int kind;  // 1 ones, 2 teens, 3 tens
};
constexpr NumberWord kNumberWords[] = {
    {"zero", 0, 1},     {"one", 1, 1},        {"two", 2, 1},       {"three", 3, 1},
    {"four", 4, 1},     {"five", 5, 1},       {"six", 6, 1},       {"seven", 7, 1},
    {"eight", 8, 1},    {"nine", 9, 1},       {"ten", 10, 2},      {"eleven", 11, 2},
    {"twelve", 12, 2},  {"thirteen", 13, 2},  {"fourteen", 14, 2}, {"fifteen", 15, 2},
    {"sixteen", 16, 2}, {"seventeen", 17, 2}, {"eighteen", 18, 2}, {"nineteen", 19, 2},
    {"twenty", 20, 3},  {"thirty", 30, 3},    {"forty", 40, 3},    {"fourty", 40, 3},
    {"fifty", 50, 3},   {"sixty", 60, 3},     {"seventy", 70, 3},  {"eighty", 80, 3},
    {"ninety", 90, 3},
};

const NumberWord* numberWord(const Tokens& t, std::size_t i) {
    if (!t.valid(i) || t.all[i].kind != TokenKind::Word) return nullptr;
    for (const NumberWord& w : kNumberWords)
        if (t.all[i].text == w.word) return &w;
    return nullptr;
}

// A whole number in words: "three hundred and seventy-eight", "five hundred sixty two".
std::optional<std::pair<long long, std::size_t>> readCardinal(const Tokens& t, std::size_t i) {
    long long total = 0;
    long long current = 0;
    int last = 0;  // 0 nothing, 1 ones, 2 teens, 3 tens, 4 hundred, 5 thousand
    std::size_t p = i;
    std::size_t end = i;
    while (t.valid(p)) {
        if (const NumberWord* w = numberWord(t, p)) {
            if (last == 1 || last == 2) break;
            if (last == 3 && w->kind != 1) break;
            current += w->value;
            last = w->kind;
            end = ++p;
            continue;
        }
        if (t.isWord(p, "hundred") && (last == 1 || last == 2 || last == 3)) {
            current *= 100;
            last = 4;
            end = ++p;
            continue;
        }
        if (t.isWord(p, "thousand") && last != 0 && last != 5) {
            total += current * 1000;
            current = 0;
            last = 5;
            end = ++p;
            continue;
        }
        if (t.isMark(p, Mark::Dash) && last == 3 && numberWord(t, p + 1) &&
            numberWord(t, p + 1)->kind == 1) {
            ++p;
            continue;
        }
        if (t.isWord(p, "and") && (last == 4 || last == 5) && numberWord(t, p + 1)) {
            // "hundred and eight" goes on; "and twenty-nine one-hundredths" is a fraction, which
            // the caller reads.
            std::size_t q = p + 1;
            while (numberWord(t, q) || t.isMark(q, Mark::Dash))
                ++q;
            if (t.isWordIn(q, {"hundredths", "thousandths", "tenths", "half", "hundredth",
                               "thousandth"}) ||
                (t.isWord(q, "one") || t.isWord(q - 1, "one")))
                break;
            ++p;
            continue;
        }
        break;
    }
    if (last == 0) return std::nullopt;
    return std::make_pair(total + current, end);
}

// "hundredths", "one-hundredths", "one hundredths": the denominator and the position after it.
std::optional<std::pair<double, std::size_t>> readDenominator(const Tokens& t, std::size_t i) {
    std::size_t p = i;
    if (t.isWord(p, "one")) {
        ++p;
        if (t.isMark(p, Mark::Dash)) ++p;
    }
    if (t.isWordIn(p, {"tenths", "tenth"})) return std::make_pair(10.0, p + 1);
    if (t.isWordIn(p, {"hundredths", "hundredth"})) return std::make_pair(100.0, p + 1);
    if (t.isWordIn(p, {"thousandths", "thousandth"})) return std::make_pair(1000.0, p + 1);
    return std::nullopt;
}

// "one-half", "a half", "one-quarter", "three-quarters".
std::optional<std::pair<double, std::size_t>> readWordFraction(const Tokens& t, std::size_t i) {
    std::size_t p = i;
    double numerator = 1;
    if (const NumberWord* w = numberWord(t, p)) {
        numerator = w->value;
        ++p;
    } else if (t.isWord(p, "a")) {
        ++p;
    } else {
        return std::nullopt;
    }
    if (t.isMark(p, Mark::Dash)) ++p;
    if (t.isWordIn(p, {"half", "halves"})) return std::make_pair(numerator / 2, p + 1);
    if (t.isWordIn(p, {"quarter", "quarters", "fourth", "fourths"}))
        return std::make_pair(numerator / 4, p + 1);
    if (t.isWordIn(p, {"third", "thirds"})) return std::make_pair(numerator / 3, p + 1);
    return std::nullopt;
}

std::optional<NumberRead> readWordsNumber(const Tokens& t, std::size_t i) {
    if (auto fraction = readWordFraction(t, i)) {
        if (!t.isWord(i, "a")) return NumberRead{fraction->first, fraction->second, "", true, ""};
    }
    auto cardinal = readCardinal(t, i);
    if (!cardinal) return std::nullopt;
    double value = static_cast<double>(cardinal->first);
    std::size_t p = cardinal->second;
    if (auto d = readDenominator(t, p)) {
        value /= d->first;
        p = d->second;
    } else if (t.isWord(p, "and")) {
        if (auto f = readWordFraction(t, p + 1)) {
            value += f->first;
            p = f->second;
        } else if (auto n = readCardinal(t, p + 1)) {
            if (auto d2 = readDenominator(t, n->second)) {
                value += static_cast<double>(n->first) / d2->first;
                p = d2->second;
            }
        }
    }
    return NumberRead{value, p, "", true, ""};
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    bool lineBreak = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lineBreak = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        Token token;
        token.begin = i;
        token.lineBreakBefore = lineBreak;
        lineBreak = false;
        if (isLetter(c)) {
            while (i < text.size() && isLetter(text[i]))
                token.text +=
                    static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            token.kind = TokenKind::Word;
        } else if (isDigit(c)) {
            token.kind = TokenKind::Number;
            while (i < text.size()) {
                if (isDigit(text[i])) {
                    token.text += text[i++];
                } else if (text[i] == ',' && i + 3 < text.size() + 0 && isDigit(text[i + 1]) &&
                           isDigit(text[i + 2]) && isDigit(text[i + 3]) &&
                           (i + 4 >= text.size() || !isDigit(text[i + 4])) &&
                           token.text.find('.') == std::string::npos) {
                    ++i;  // a thousands separator
                } else if (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]) &&
                           token.text.find('.') == std::string::npos) {
                    token.text += text[i++];
                } else {
                    break;
                }
            }
        } else {
            token.kind = TokenKind::Mark;
            token.mark = Mark::Other;
            std::size_t length = utf8Length(static_cast<unsigned char>(c));
            for (const Symbol& s : kSymbols) {
                if (text.substr(i, s.bytes.size()) == s.bytes) {
                    token.mark = s.mark;
                    length = s.bytes.size();
                    break;
                }
            }
            token.text = std::string(text.substr(i, length));
            i += length;
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool Tokens::isWord(std::size_t i, std::string_view w) const {
    return valid(i) && all[i].kind == TokenKind::Word && all[i].text == w;
}

bool Tokens::isWordIn(std::size_t i, std::initializer_list<std::string_view> words) const {
    if (!valid(i) || all[i].kind != TokenKind::Word) return false;
    for (std::string_view w : words)
        if (all[i].text == w) return true;
    return false;
}

bool Tokens::isMark(std::size_t i, Mark m) const {
    return valid(i) && all[i].kind == TokenKind::Mark && all[i].mark == m;
}

bool Tokens::isNumber(std::size_t i) const {
    return valid(i) && all[i].kind == TokenKind::Number;
}

std::size_t Tokens::skipPeriod(std::size_t i) const {
    return isMark(i, Mark::Period) ? i + 1 : i;
}

bool isNumberWord(std::string_view word) {
    for (const NumberWord& w : kNumberWords)
        if (word == w.word) return true;
    return false;
}

std::optional<NumberRead> readNumber(const Tokens& t, std::size_t i) {
    if (t.isNumber(i)) {
        NumberRead n;
        n.value = std::strtod(t.all[i].text.c_str(), nullptr);
        n.digits = t.all[i].text;
        n.next = i + 1;
        // "19 1/2", "994 1/2" and a lone "1/2".
        if (t.isNumber(i + 1) && t.isMark(i + 2, Mark::Slash) && t.isNumber(i + 3) &&
            t.all[i].text.find('.') == std::string::npos) {
            const double denominator = std::strtod(t.all[i + 3].text.c_str(), nullptr);
            if (denominator > 0) {
                n.value += std::strtod(t.all[i + 1].text.c_str(), nullptr) / denominator;
                n.digits.clear();
                n.next = i + 4;
            }
        } else if (t.isMark(i + 1, Mark::Slash) && t.isNumber(i + 2) &&
                   t.all[i + 1].begin == t.all[i].end) {
            const double denominator = std::strtod(t.all[i + 2].text.c_str(), nullptr);
            if (denominator > 0) {
                n.value /= denominator;
                n.digits.clear();
                n.next = i + 3;
            }
        }
        return n;
    }
    auto words = readWordsNumber(t, i);
    if (!words) return std::nullopt;
    // "Five Hundred Sixty Two and Seventy Nine Hundredths (562.79)": the digits are the check.
    if (t.isMark(words->next, Mark::Open) && t.isNumber(words->next + 1) &&
        t.isMark(words->next + 2, Mark::Close)) {
        const double digits = std::strtod(t.all[words->next + 1].text.c_str(), nullptr);
        if (std::fabs(digits - words->value) > 1e-9)
            words->note = "the words read " + formatFixed(words->value, 0, 3) + ", the digits " +
                          t.all[words->next + 1].text + "; the digits were taken";
        words->value = digits;
        words->digits = t.all[words->next + 1].text;
        words->next += 3;
    }
    return words;
}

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
    a.degrees = static_cast<int>(std::floor(totalSeconds / 3600));
    double rest = totalSeconds - a.degrees * 3600.0;
    a.minutes = static_cast<int>(std::floor(rest / 60));
    a.seconds = rest - a.minutes * 60.0;
    a.hasSeconds = hasSeconds || a.seconds != 0;
    return a;
}

bool isMarkWord(const Tokens& t, std::size_t i) {
    return t.isWordIn(i, {"deg", "degs", "degree", "degrees", "min", "mins", "minute", "minutes",
                          "sec", "secs", "second", "seconds"});
}

std::optional<AngleRead> readAngle(const Tokens& t, std::size_t i, bool allowBare) {
    double parts[3] = {0, 0, 0};
    bool seen[3] = {false, false, false};
    int slot = 0;
    bool marked = false;
    bool lastWasDash = false;
    std::size_t p = i;
    std::size_t end = i;
    while (slot < 3 && t.valid(p)) {
        // "no minutes"
        if (t.isWord(p, "no") && slot >= 1 &&
            t.isWordIn(p + 1, {"minutes", "minute", "min", "seconds", "second", "sec"})) {
            const bool minutes = t.all[p + 1].text.rfind("min", 0) == 0;
            const int s = minutes ? 1 : 2;
            seen[s] = true;
            slot = s + 1;
            marked = true;
            end = p = t.skipPeriod(p + 2);
            continue;
        }
        if (slot >= 1 && (t.isMark(p, Mark::Comma) || t.isWord(p, "and")) &&
            (t.isNumber(p + 1) || isNumberWord(t.valid(p + 1) ? t.all[p + 1].text : "") ||
             t.isWord(p + 1, "no"))) {
            ++p;
            continue;
        }
        auto n = readNumber(t, p);
        if (!n) break;
        std::size_t q = n->next;
        int target = -1;
        bool dash = false;
        if (t.isMark(q, Mark::Degree) || t.isWordIn(q, {"deg", "degree", "degrees", "degs"})) {
            target = 0;
        } else if (t.isMark(q, Mark::Minute) ||
                   t.isWordIn(q, {"min", "mins", "minute", "minutes"})) {
            target = 1;
        } else if (t.isMark(q, Mark::Second) ||
                   t.isWordIn(q, {"sec", "secs", "second", "seconds"})) {
            target = 2;
        } else if (t.isMark(q, Mark::Dash) && t.isNumber(q + 1) && slot < 2) {
            target = slot;
            dash = true;
        } else if (slot == 0 && t.isNumber(q) && t.all[q].text == "0" && t.isNumber(q + 1) &&
                   (t.isMark(q + 2, Mark::Minute) || t.isMark(q + 2, Mark::Dash))) {
            // "S 89 0 46'58" W": a degree sign printed as a zero.
            target = 0;
        } else if (lastWasDash) {
            target = slot;
        } else if (slot == 0 && allowBare) {
            target = 0;
        }
        if (target < slot || target < 0) break;
        parts[target] = n->value;
        seen[target] = true;
        slot = target + 1;
        lastWasDash = dash;
        if (dash) {
            p = q + 1;
            marked = true;
        } else if (target == 0 && t.isNumber(q) && t.all[q].text == "0") {
            p = q + 1;
            marked = true;
        } else if (t.isMark(q, Mark::Degree) || t.isMark(q, Mark::Minute) ||
                   t.isMark(q, Mark::Second) || isMarkWord(t, q)) {
            marked = true;
            p = t.skipPeriod(q + 1);
            // "88-58'-07"": a dash after a mark.
            if (t.isMark(p, Mark::Dash) && t.isNumber(p + 1)) {
                ++p;
                lastWasDash = true;
            }
        } else {
            p = q;
        }
        end = p;
    }
    if (!seen[0] && !seen[1] && !seen[2]) return std::nullopt;
    if (!seen[0]) return std::nullopt;  // minutes without degrees are no angle
    AngleRead a;
    a.next = end;
    a.marked = marked;
    a.valid = parts[1] < 60 && parts[2] < 60 && (parts[1] == std::floor(parts[1]) || !seen[2]);
    a.angle = angleFromSeconds(parts[0] * 3600 + parts[1] * 60 + parts[2], seen[2]);
    return a;
}

namespace {

std::optional<char> northSouthAt(const Tokens& t, std::size_t i) {
    if (t.isWordIn(i, {"n", "north"})) return 'N';
    if (t.isWordIn(i, {"s", "south"})) return 'S';
    return std::nullopt;
}

std::optional<char> eastWestAt(const Tokens& t, std::size_t i) {
    if (t.isWordIn(i, {"e", "east"})) return 'E';
    if (t.isWordIn(i, {"w", "west"})) return 'W';
    return std::nullopt;
}

}  // namespace

std::optional<BearingRead> readBearing(const Tokens& t, std::size_t i) {
    const auto ns = northSouthAt(t, i);
    if (!ns) return std::nullopt;
    const std::size_t p = t.skipPeriod(i + 1);
    auto angle = readAngle(t, p, true);
    if (!angle) return std::nullopt;
    std::size_t q = angle->next;
    const auto ew = eastWestAt(t, q);
    if (!ew) return std::nullopt;
    BearingRead b;
    b.bearing.northSouth = *ns;
    b.bearing.eastWest = *ew;
    b.bearing.angle = angle->angle;
    b.next = t.skipPeriod(q + 1);
    b.valid = angle->valid && angleInDegrees(angle->angle) <= 90;
    return b;
}

std::string halfBearingAt(const Tokens& t, std::size_t i, std::size_t* next) {
    if (northSouthAt(t, i)) {
        auto angle = readAngle(t, t.skipPeriod(i + 1), false);
        if (angle && angle->marked && !eastWestAt(t, angle->next)) {
            *next = angle->next;
            return "east/west letter";
        }
        return "";
    }
    auto angle = readAngle(t, i, false);
    if (angle && angle->marked && eastWestAt(t, angle->next)) {
        *next = t.skipPeriod(angle->next + 1);
        return "north/south letter";
    }
    return "";
}

namespace {

std::optional<DeedUnit> unitAt(const Tokens& t, std::size_t i) {
    if (t.isWordIn(i, {"feet", "foot", "ft", "fect", "fcet"}) || t.isMark(i, Mark::Minute))
        return DeedUnit::Feet;
    if (t.isWordIn(i, {"chains", "chain", "chs", "ch"})) return DeedUnit::Chains;
    if (t.isWordIn(i, {"links", "link", "lks", "lk"})) return DeedUnit::Links;
    if (t.isWordIn(i, {"rods", "rod", "poles", "pole", "perches", "perch"})) return DeedUnit::Rods;
    if (t.isWordIn(i, {"meters", "metres", "meter", "metre", "m"})) return DeedUnit::Metres;
    if (t.isWordIn(i, {"varas", "vara", "vrs", "vr"})) return DeedUnit::Varas;
    return std::nullopt;
}

bool moreOrLessAt(const Tokens& t, std::size_t i) {
    return t.isWord(i, "more") && t.isWord(i + 1, "or") && t.isWord(i + 2, "less");
}

}  // namespace

std::optional<DistanceRead> readDistance(const Tokens& t, std::size_t i, bool allowBare,
                                         const DeedOptions& options) {
    auto n = readNumber(t, i);
    if (!n) return std::nullopt;
    std::size_t q = n->next;
    DistanceRead d;
    d.note = n->note;
    const auto unit = unitAt(t, q);
    if (!unit) {
        // Only figures go without a unit: words always name theirs.
        if (!allowBare || n->words) return std::nullopt;
        // A bare number: not when marks or words say it is something else.
        if (t.isMark(q, Mark::Degree) || t.isMark(q, Mark::Second) ||
            t.isWordIn(q, {"acres", "acre", "square", "sq", "degrees", "degree", "deg", "minutes",
                           "min", "seconds", "sec", "percent"}))
            return std::nullopt;
        d.distance.unit = DeedUnit::Feet;
        d.distance.value = n->value;
        d.distance.feet = n->value;
        d.distance.digits = n->digits;
        d.distance.unitStated = false;
        d.next = q;
    } else {
        d.distance.unit = *unit;
        d.distance.value = n->value;
        d.distance.feet = n->value * feetPerUnit(*unit, options);
        d.distance.digits = n->digits;
        q = t.skipPeriod(q + 1);
        // "110 chains 82 links", "4 rods and 2 feet".
        std::size_t r = t.isWord(q, "and") ? q + 1 : q;
        if (auto second = readNumber(t, r)) {
            const auto secondUnit = unitAt(t, second->next);
            if (secondUnit && *secondUnit != *unit &&
                (*secondUnit == DeedUnit::Links || *secondUnit == DeedUnit::Feet)) {
                d.distance.feet += second->value * feetPerUnit(*secondUnit, options);
                if (*unit == DeedUnit::Chains && *secondUnit == DeedUnit::Links)
                    d.distance.value += second->value / 100;
                else
                    d.distance.value = d.distance.feet / feetPerUnit(*unit, options);
                d.distance.digits.clear();
                q = t.skipPeriod(second->next + 1);
            }
        }
        d.next = q;
    }
    if (moreOrLessAt(t, d.next)) {
        d.distance.moreOrLess = true;
        d.next += 3;
    }
    // "387.067 meters (1269.90 feet)": the same length again; feet are taken when given.
    if (t.isMark(d.next, Mark::Open)) {
        if (auto again = readDistance(t, d.next + 1, false, options)) {
            if (t.isMark(again->next, Mark::Close)) {
                if (d.distance.unit != DeedUnit::Feet && again->distance.unit == DeedUnit::Feet) {
                    const bool moreOrLess = d.distance.moreOrLess;
                    d.note =
                        "given also as " + t.all[d.next + 1].text + " feet; the feet were taken";
                    d.distance = again->distance;
                    d.distance.moreOrLess = d.distance.moreOrLess || moreOrLess;
                }
                d.next = again->next + 1;
            }
        }
    }
    return d;
}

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

}  // namespace veldorin::deed

namespace veldorin {

double angleInDegrees(const DeedAngle& angle) {
    return angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
}

double bearingAzimuth(const DeedBearing& bearing) {
    const double a = angleInDegrees(bearing.angle);
    if (bearing.northSouth == 'N') return bearing.eastWest == 'E' ? a : 360 - a;
    return bearing.eastWest == 'E' ? 180 - a : 180 + a;
}

double feetPerUnit(DeedUnit unit, const DeedOptions& options) {
    switch (unit) {
        case DeedUnit::Feet:
            return 1;
        case DeedUnit::Chains:
            return 66;
        case DeedUnit::Links:
            return 0.66;
        case DeedUnit::Rods:
            return 16.5;
        case DeedUnit::Metres:
            return options.usSurveyFoot ? 3937.0 / 1200 : 1 / 0.3048;
        case DeedUnit::Varas:
            return options.varaInches / 12;
    }
    return 1;
}

namespace {

// Up to six decimals, trailing zeros dropped.
std::string shortNumber(double value) {
    std::string s = formatFixed(value, 0, 6);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string twoDigitsOf(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string describeAngle(const DeedAngle& a) {
    std::string s = std::to_string(a.degrees) + " " + twoDigitsOf(a.minutes);
    if (a.hasSeconds) {
        const std::string seconds = shortNumber(a.seconds);
        s += " " + (a.seconds < 10 ? "0" + seconds : seconds);
    }
    return s;
}

}  // namespace

std::string describeBearing(const DeedBearing& b) {
    return std::string(1, b.northSouth) + " " + describeAngle(b.angle) + " " + b.eastWest;
}

std::string describeDistance(const DeedDistance& d) {
    std::string s = shortNumber(d.value) + " " + unitName(d.unit);
    if (!d.unitStated) s = shortNumber(d.value) + " (no unit)";
    if (d.moreOrLess) s += " more or less";
    return s;
}

std::string describeCall(const DeedCall& call) {
    if (call.kind == DeedCallKind::Straight)
        return describeBearing(call.bearing) + " " + describeDistance(call.distance);
    const DeedCurve& c = call.curve;
    std::string s = "curve";
    if (c.side == CurveSide::Right) s += " right";
    if (c.side == CurveSide::Left) s += " left";
    if (c.concaveAzimuth) s += " concave " + shortNumber(*c.concaveAzimuth);
    if (c.radius) s += ", R " + describeDistance(*c.radius);
    if (c.arcLength) s += ", L " + describeDistance(*c.arcLength);
    if (c.centralAngle) s += ", delta " + describeAngle(*c.centralAngle);
    if (c.chord) s += ", C " + describeDistance(*c.chord);
    if (c.tangentLength) s += ", T " + describeDistance(*c.tangentLength);
    if (c.chordBearing) s += ", chord " + describeBearing(*c.chordBearing);
    if (c.tangency == Tangency::Tangent) s += ", tangent";
    if (c.tangency == Tangency::NonTangent) s += ", non-tangent";
    return s;
}

std::string unitName(DeedUnit unit) {
    switch (unit) {
        case DeedUnit::Feet:
            return "feet";
        case DeedUnit::Chains:
            return "chains";
        case DeedUnit::Links:
            return "links";
        case DeedUnit::Rods:
            return "rods";
        case DeedUnit::Metres:
            return "metres";
        case DeedUnit::Varas:
            return "varas";
    }
    return "feet";
}

}  // namespace veldorin
