/*
 * Works out what damaged figures in a bearing or a number may have been meant as. For a bearing,
 * the tokens between the N or S and the E or W are put into a plain form, repairs are tried on it
 * one by one, and those that parse as an angle become candidates, each with a note of how it was
 * read. A number goes through the same plain form and the same swapping of letters for digits,
 * followed by repairs of its decimal point. The candidates are offered without choosing among
 * them, and the list can be empty.
 */
#include "core/deed_damage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/deed_figures.h"

namespace veldorin::deed {

namespace {

// Figures in a plain form: digits, '.', blanks, '#' for a degree mark, '\'' for a minute mark,
// '"' for a second mark, every other character as itself ('?' for one outside ASCII).
std::string plainFigures(std::string_view text, std::size_t begin, std::size_t end) {
    std::string s;
    std::size_t i = begin;
    auto put = [&](char c) {
        // Drops a blank at the start and the second of two blanks, so the repairs later need to
        // allow for one blank only.
        if (c == ' ' && (s.empty() || s.back() == ' ')) return;
        s += c;
    };
    while (i < end) {
        // The view stops at end, so a sequence of bytes that runs past the span is not matched.
        const std::string_view rest = text.substr(i, end - i);
        auto starts = [&](std::string_view p) { return rest.substr(0, p.size()) == p; };
        if (starts("\xC2\xB0") || starts("\xC2\xBA") || starts("\xCB\x9A")) {
            put('#');
            i += 2;
        } else if (starts("\xE2\x80\xB2") || starts("\xE2\x80\x99") || starts("\xE2\x80\x98")) {
            put('\'');
            i += 3;
        } else if (starts("\xE2\x80\xB3") || starts("\xE2\x80\x9D") || starts("\xE2\x80\x9C")) {
            put('"');
            i += 3;
        } else if (starts("''")) {
            // Two single marks in a row stand for one second mark. This has to be tested before
            // the last branch, which would put them out as two minute marks.
            put('"');
            i += 2;
        } else if (rest[0] == '`') {
            put('\'');
            ++i;
        } else if (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\n' || rest[0] == '\r') {
            put(' ');
            ++i;
        } else if (starts("\xC2\xBD") || starts("\xC2\xBC") || starts("\xC2\xBE")) {
            // "3½": the fraction as decimals.
            s += starts("\xC2\xBD") ? ".5" : starts("\xC2\xBC") ? ".25" : ".75";
            i += 2;
        } else if (static_cast<unsigned char>(rest[0]) >= 0x80) {
            // The whole character becomes one '?': the loop below skips its UTF-8 continuation
            // bytes, whose top bits are 10. digitsFor later lets a '?' stand for any digit.
            put('?');
            ++i;
            while (i < end && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
        } else {
            put(rest[0]);
            ++i;
        }
    }
    // Periods and commas at the end belong to the sentence: "12.5," gives "12.5".
    while (!s.empty() && (s.back() == ' ' || s.back() == '.' || s.back() == ','))
        s.pop_back();
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    return s;
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Degrees and minutes are floating-point here because damaged text may give them with decimals,
// such as "19.5".
struct Angle {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    bool hasSeconds = false;
};

// A plain angle: "41#39'", "5# 29'", "26#42'08\"", "19" (whole degrees); marks in order.
std::optional<Angle> parseAngle(std::string_view s) {
    Angle a;
    // The lowest mark still allowed: 0 for degrees, 1 for minutes, 2 for seconds. It only rises,
    // so "39'41#" and a repeated mark are refused, while a skipped one, as in "41#30\"", is
    // accepted.
    int slot = 0;
    std::size_t i = 0;
    bool any = false;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i == s.size()) break;
        std::size_t j = i;
        while (j < s.size() && (digit(s[j]) || s[j] == '.'))
            ++j;
        // Something other than a figure stands where a number has to begin, so this is no plain
        // angle.
        if (j == i) return std::nullopt;
        const std::string number(s.substr(i, j - i));
        if (number.find('.') != number.rfind('.')) return std::nullopt;
        const double value = std::strtod(number.c_str(), nullptr);
        std::size_t k = j;
        while (k < s.size() && s[k] == ' ')
            ++k;
        int target = -1;
        if (k < s.size() && s[k] == '#') target = 0;
        if (k < s.size() && s[k] == '\'') target = 1;
        if (k < s.size() && s[k] == '"') target = 2;
        if (target < 0) {
            // Only a lone number stands without a mark: whole degrees.
            if (any || k < s.size()) return std::nullopt;
            target = 0;
            // k is at the end of the text here; stepping back lets the common i = k + 1 below land
            // on the end and stop the loop.
            k = k - 1;
        }
        if (target < slot) return std::nullopt;
        if (target == 0) a.degrees = value;
        if (target == 1) a.minutes = value;
        if (target == 2) {
            a.seconds = value;
            a.hasSeconds = true;
        }
        slot = target + 1;
        any = true;
        i = k + 1;
    }
    if (!any) return std::nullopt;
    // These limits are what weeds out most wrong repairs: a variant that yields 75 minutes is
    // dropped here without any special test.
    if (a.degrees > 90 || a.minutes >= 60 || a.seconds >= 60) return std::nullopt;
    // Decimal degrees and minutes would give the fraction twice, so "41.5#30'" is refused.
    if (a.degrees != std::floor(a.degrees) && (a.minutes != 0 || a.seconds != 0))
        return std::nullopt;
    return a;
}

// The digits a letter or mark may stand for when character recognition misread a digit.
std::string_view digitsFor(char c) {
    // An empty answer means that the character cannot be a digit. Real digits get an empty answer
    // too, so callers test digit() as well. Case matters: 'G' gives 6 but 'g' gives 9.
    switch (c) {
        case 'O':
        case 'o':
        case 'Q':
        case 'D':
            return "0";
        case 'l':
        case 'I':
        case 'i':
        case '|':
        case '!':
        case ']':
            return "1";
        case 'Z':
        case 'z':
            return "2";
        case 'A':
            return "4";
        case 'S':
        case 's':
        case '$':
            // Either digit is possible, and each one becomes a variant of its own.
            return "58";
        case 'G':
        case 'b':
            return "6";
        case 'C':
        case 'c':
            return "06";
        case 'T':
            return "7";
        case 'B':
        case 'E':
            return "8";
        case 'g':
        case 'q':
            return "9";
        case '?':
            return "0123456789";
        default:
            return "";
    }
}

// One respelling of the figures, with a note of every character that was replaced.
struct Variant {
    std::string text;
    std::string how;
};

// Every way of reading the letters and marks glued to digits as digits; nothing when there are
// none, or too many ways to try.
std::vector<Variant> digitVariants(const std::string& s) {
    // Runs of digits and such letters that hold a digit or stand before a mark: "2C#", "Ol#".
    std::vector<std::size_t> places;
    auto figureChar = [&](std::size_t i) { return digit(s[i]) || !digitsFor(s[i]).empty(); };
    for (std::size_t i = 0; i < s.size();) {
        if (!figureChar(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool anyDigit = false;
        while (j < s.size() && figureChar(j)) {
            anyDigit = anyDigit || digit(s[j]);
            ++j;
        }
        // One blank may stand between the run and its mark, as in "Ol #".
        std::size_t after = j < s.size() && s[j] == ' ' ? j + 1 : j;
        const bool beforeMark =
            after < s.size() && (s[after] == '#' || s[after] == '\'' || s[after] == '"');
        // A run with neither a digit in it nor a mark after it is left alone, since it may be a
        // plain word.
        if (anyDigit || beforeMark)
            for (std::size_t k = i; k < j; ++k)
                if (!digit(s[k])) places.push_back(k);
        i = j;
    }
    std::vector<Variant> out;
    if (places.empty()) return out;
    // The choices multiply: two '?' give 100 variants, three would give 1000. Past 200 the answer
    // is no variants at all rather than the first 200.
    std::size_t combinations = 1;
    for (std::size_t p : places) {
        combinations *= digitsFor(s[p]).size();
        if (combinations > 200) return out;
    }
    for (std::size_t k = 0; k < combinations; ++k) {
        Variant v{s, ""};
        // k is used as a number whose places have different bases, one place for each replaced
        // character. For an S ("58") followed by a C ("06"), k = 0, 1, 2, 3 gives 50, 80, 56, 86,
        // so each combination comes up once.
        std::size_t rest = k;
        for (std::size_t p : places) {
            // Looks at s, not at v.text, where the character may already be replaced.
            const std::string_view options = digitsFor(s[p]);
            const char d = options[rest % options.size()];
            rest /= options.size();
            v.text[p] = d;
            if (!v.how.empty()) v.how += ", ";
            v.how += std::string("the ") +
                     (s[p] == '?' ? "unreadable character" : std::string(1, s[p])) + " read as " +
                     d;
        }
        out.push_back(std::move(v));
    }
    return out;
}

void addAngle(std::vector<BearingCandidate>& out, char ns, char ew, const Angle& a,
              std::string how) {
    DeedBearing b;
    b.northSouth = ns;
    b.eastWest = ew;
    // Going through total seconds brings decimal degrees into the usual parts: 19.5 degrees is
    // passed as 70200 seconds.
    b.angle = angleFromSeconds(a.degrees * 3600 + a.minutes * 60 + a.seconds, a.hasSeconds);
    const double total = angleInDegrees(b.angle);
    // Of two readings with the same angle the first stays, along with its explanation, so the
    // order of the readings decides which note is kept. Only the angle is compared, which is
    // enough because one list holds one pair of letters.
    for (const BearingCandidate& c : out)
        if (std::fabs(angleInDegrees(c.bearing.angle) - total) < 1e-9) return;
    out.push_back({b, std::move(how)});
}

// The readings an angle in plain figures may have been meant as.
std::vector<std::pair<Angle, std::string>> angleReadings(const std::string& s, bool* plainOnly) {
    std::vector<std::pair<Angle, std::string>> out;
    // The printed reading goes in first, so that a repair arriving at the same angle cannot
    // replace its note.
    const auto plain = parseAngle(s);
    if (plain) out.push_back({*plain, "as printed"});
    *plainOnly = true;
    // A repair that does not parse is dropped without a word. One that does is kept, and it clears
    // plainOnly if it differs from the printed angle by more than a millionth of a second or if
    // there is no printed angle.
    auto add = [&](const std::string& variant, const std::string& how) {
        if (auto a = parseAngle(variant)) {
            out.push_back({*a, how});
            if (!plain ||
                std::fabs(a->degrees * 3600 + a->minutes * 60 + a->seconds -
                          (plain->degrees * 3600 + plain->minutes * 60 + plain->seconds)) > 1e-6)
                *plainOnly = false;
        }
    };
    // The first number runs to three or more digits without a degree mark: a 0 in it may be the
    // degree sign ("41039 '", "050 29'", "190").
    std::size_t firstEnd = 0;
    while (firstEnd < s.size() && digit(s[firstEnd]))
        ++firstEnd;
    const bool markedAfter = firstEnd < s.size() && s[firstEnd] == '#';
    // Degrees have at most two digits, so a longer first number must hold more than the degrees.
    if (firstEnd >= 3 && !markedAfter) {
        const std::string number = s.substr(0, firstEnd);
        const std::string rest = s.substr(firstEnd);
        // The 0 is sought only after one or two digits. In "190" it is the third character, which
        // gives "19#", or 19 degrees.
        for (std::size_t p = 1; p <= 2 && p < number.size(); ++p) {
            if (number[p] != '0') continue;
            const std::string degrees = number.substr(0, p);
            const std::string after = number.substr(p + 1);
            // For "41039'" the third character is the 0, so degrees is "41", after is "39" and the
            // variant is "41#39'".
            std::string variant = degrees + "#" + after + rest;
            // "55005147\"": the minute mark read as a 1 or a 7 as well.
            if (after.size() == 5 && !rest.empty() && rest[0] == '"' &&
                (after[2] == '1' || after[2] == '7'))
                variant = degrees + "#" + after.substr(0, 2) + "'" + after.substr(3) + rest;
            // In "55005147\"" the text after the 0 is "05147"; its 1 is taken for the minute mark
            // and the variant is "55#05'47\"". Without that step the seconds would be 5147 and
            // parseAngle would refuse them.
            add(variant, "the 0 after " + degrees + " read as a degree sign");
        }
    }
    // One odd character where the degree sign stands: "15x 54'", "37:36'", "0'06'", "79# 27#".
    {
        std::size_t i = 0;
        while (i < s.size() && digit(s[i]))
            ++i;
        // Looks only where one or two digits open the text, as degrees do.
        if (i > 0 && i <= 2 && i < s.size()) {
            std::size_t j = i;
            if (s[j] == ' ') ++j;
            const char odd = j < s.size() ? s[j] : '\0';
            std::size_t k = j + 1;
            if (k < s.size() && s[k] == ' ') ++k;
            std::size_t m = k;
            while (m < s.size() && (digit(s[m]) || s[m] == '.'))
                ++m;
            // A minute mark counts as odd here, because in "0'06'" the first one stands where the
            // degree sign belongs. A real degree sign is handled by the next case.
            const bool oddMark = odd != '\0' && odd != '#' && !digit(odd) && odd != ' ' &&
                                 odd != '"' && odd != '.' && odd != ',';
            // The second number has to look like minutes: at most two characters, with a mark
            // behind it. "37:36'" then gives "37#36'", and whatever follows, such as seconds, is
            // kept.
            if (oddMark && m > k && m - k <= 2 && m < s.size() && (s[m] == '\'' || s[m] == '#')) {
                const std::string variant =
                    s.substr(0, i) + "#" + s.substr(k, m - k) + "'" + s.substr(m + 1);
                add(variant, (odd == '?' ? std::string("the mark") : std::string("the ") + odd) +
                                 " after " + s.substr(0, i) + " read as a degree sign");
            }
            // "79# 27#" gives "79# 27'"; parseAngle would refuse the repeated degree sign.
            if (odd == '#' && m > k && m < s.size() && s[m] == '#') {
                add(s.substr(0, m) + "'" + s.substr(m + 1),
                    "the second degree sign read as a minute mark");
            }
        }
    }
    // A blank inside a number before its mark: "48# 3 5'30\"".
    for (std::size_t i = 1; i + 2 < s.size(); ++i) {
        // The digit before the blank has to stand alone. "3 5'" may be a split 35', but in "48
        // 35'" the blank separates two whole numbers.
        if (s[i] == ' ' && digit(s[i - 1]) && digit(s[i + 1]) && (i < 2 || !digit(s[i - 2]))) {
            std::size_t j = i + 1;
            while (j < s.size() && digit(s[j]))
                ++j;
            if (j < s.size() && (s[j] == '\'' || s[j] == '"'))
                add(s.substr(0, i) + s.substr(i + 1),
                    "the blank inside " + s.substr(i - 1, j - i + 1) + " dropped");
        }
    }
    // Letters among the digits.
    for (const Variant& v : digitVariants(s))
        add(v.text, v.how);
    return out;
}

bool angleLike(const Tokens& t, std::size_t i) {
    if (!t.valid(i)) return false;
    const Token& k = t.all[i];
    if (k.kind == TokenKind::Number) return true;
    // Any mark may turn up inside a damaged angle except a semicolon, which ends the search.
    if (k.kind == TokenKind::Mark) return k.mark != Mark::Semicolon;
    // Short words glued among the figures ("2C°"), marks written as words, a stray "&".
    return (k.text.size() <= 2 && k.text != "e" && k.text != "w" && k.text != "to") ||
           t.isWordIn(i, {"deg", "min", "sec"}) || (k.text == "and" && k.end == k.begin + 1);
}

}  // namespace

// Without asRead, any span with the right letters and at least one number gives a result, even one
// with no candidates. With asRead, the angle the plain reader already found, there is a result
// only when the figures can also mean a different angle.
std::optional<DamagedBearing> readDamagedBearing(std::string_view text, const Tokens& t,
                                                 std::size_t i, const DeedAngle* asRead) {
    char ns = 0;
    if (t.isWordIn(i, {"n", "north"})) ns = 'N';
    if (t.isWordIn(i, {"s", "south"})) ns = 'S';
    if (!ns) return std::nullopt;
    std::size_t p = i + 1;
    if (t.isMark(p, Mark::Period) || t.isMark(p, Mark::Comma)) ++p;
    std::size_t q = p;
    // The search stops after 28 tokens, at an E or W, or at a word that opens a new line, so that
    // it does not run on into the following text.
    while (q < p + 28 && angleLike(t, q) && !t.isWordIn(q, {"e", "w"}) &&
           !(q > p && t.all[q].lineBreakBefore && t.all[q].kind == TokenKind::Word))
        ++q;
    // A longer word or number opening a new line is not taken as the end of this bearing, even if
    // it is "West"; a single letter there still is.
    if (q > p && t.valid(q) && t.all[q].lineBreakBefore && t.all[q].text.size() > 1)
        return std::nullopt;
    if (q == p || !t.isWordIn(q, {"e", "w", "east", "west"})) return std::nullopt;
    bool anyDigit = false;
    for (std::size_t k = p; k < q; ++k)
        anyDigit = anyDigit || t.isNumber(k);
    // Letters alone, even ones that can stand for digits, are not enough to make a bearing.
    if (!anyDigit) return std::nullopt;
    const char ew = t.isWordIn(q, {"e", "east"}) ? 'E' : 'W';
    std::string s = plainFigures(text, t.all[p].begin, t.all[q - 1].end);
    // Marks written as words: "Ol deg. 07 min.".
    std::string lower = s;
    // The lowered copy is only for finding the words. s keeps its case, because digitsFor tells
    // 'B' from 'b'.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The forms with a period come first; otherwise "deg." would leave its period behind and the
    // angle would not parse.
    for (auto [word, mark] : {std::pair<std::string_view, char>{"deg.", '#'},
                              {"deg", '#'},
                              {"min.", '\''},
                              {"min", '\''},
                              {"sec.", '"'},
                              {"sec", '"'}}) {
        std::size_t at = 0;
        while ((at = lower.find(word, at)) != std::string::npos) {
            // Both strings get the same replacement, so that a position found in one stays right
            // for the other.
            lower.replace(at, word.size(), std::string(1, mark));
            s.replace(at, word.size(), std::string(1, mark));
            ++at;
        }
    }
    // Closes up a blank before a mark, so "Ol # 07 '" becomes "Ol# 07'". k stays put after an
    // erase, because a new character has moved into its place.
    for (std::size_t k = 0; k + 1 < s.size();) {
        if ((s[k + 1] == '#' || s[k + 1] == '\'' || s[k + 1] == '"') && s[k] == ' ')
            s.erase(k, 1);
        else
            ++k;
    }
    bool plainOnly = true;
    auto readings = angleReadings(s, &plainOnly);
    if (asRead) {
        // Read plainly already: damaged only if the figures can be meant as another angle too.
        Angle plain{static_cast<double>(asRead->degrees), static_cast<double>(asRead->minutes),
                    asRead->seconds, asRead->hasSeconds};
        // The plain reader's angle replaces the printed reading found here and goes to the front,
        // where addAngle lets it win over a repair with the same angle.
        std::erase_if(readings, [](const auto& r) { return r.second == "as printed"; });
        readings.insert(readings.begin(), {plain, "as printed"});
        bool other = false;
        for (const auto& r : readings)
            if (std::fabs(r.first.degrees * 3600 + r.first.minutes * 60 + r.first.seconds -
                          angleInDegrees(*asRead) * 3600) > 1e-6)
                other = true;
        // Every reading gives the same angle, so there is no doubt to report.
        if (!other) return std::nullopt;
    } else if (plainOnly && !readings.empty()) {
        // The plain reader could not read it, but its figures read one way once stray marks
        // between them are dropped ("N. 57°17'., W"): a reading for the closure to confirm.
        for (auto& r : readings)
            if (r.second == "as printed") r.second = "as printed, the stray marks dropped";
    }
    DamagedBearing d;
    // Reading goes on after the E or W and a period that may follow it.
    d.next = t.skipPeriod(q + 1);
    for (const auto& [angle, how] : readings)
        addAngle(d.candidates, ns, ew, angle, how);
    return d;
}

std::optional<DamagedNumber> readDamagedNumber(std::string_view text, const Tokens& t,
                                               std::size_t i) {
    if (!t.isNumber(i)) return std::nullopt;
    std::size_t j = i + 1;
    bool damaged = false;
    // Takes in at most eight tokens, the first number included.
    while (t.valid(j) && j < i + 8) {
        const Token& k = t.all[j];
        const bool touching = k.begin == t.all[j - 1].end;
        // "441. 32": a blank after a decimal point.
        const bool afterPoint = !touching && t.isMark(j - 1, Mark::Period) && t.isNumber(j - 2) &&
                                k.kind == TokenKind::Number && !k.lineBreakBefore;
        // A blank ends the number unless it follows a decimal point that has a number before it,
        // so "441. 32" stays together and "441 32" does not.
        if (!touching && !afterPoint) break;
        // A short word counts by its first character as printed in the text, because digitsFor
        // depends on case. A comma counts only with a number behind it, so one that ends a phrase
        // is left out.
        const bool figure = k.kind == TokenKind::Number ||
                            (k.kind == TokenKind::Word && k.text.size() <= 2 &&
                             !digitsFor(text[k.begin]).empty()) ||
                            t.isMark(j, Mark::Other) || t.isMark(j, Mark::Question) ||
                            t.isMark(j, Mark::Period) || t.isMark(j, Mark::Dash) ||
                            (t.isMark(j, Mark::Comma) && t.isNumber(j + 1) && t.glued(j));
        if (!figure) break;
        damaged = damaged || k.kind != TokenKind::Number;
        ++j;
    }
    // Points and dashes at the end are given back to the sentence, and d.next will point at them.
    while (j > i + 1 && (t.isMark(j - 1, Mark::Period) || t.isMark(j - 1, Mark::Dash)))
        --j;
    // The damage may have been only a period that was just given back. Then a single number is
    // left, and there is nothing to repair.
    if (!damaged || j == i + 1) return std::nullopt;
    const std::string s = plainFigures(text, t.all[i].begin, t.all[j - 1].end);
    DamagedNumber d;
    d.next = j;
    // Turns one spelling into a value, adding to its note for each repair, or drops it.
    auto add = [&](std::string figures, std::string how) {
        // Separators a damaged decimal point leaves: "441. 32", "444-02", "2.027.64".
        std::string clean;
        for (char c : figures)
            if (c != ' ') clean += c;
        // Only a lone dash in figures without a point is taken for one: "444-02" gives 444.02.
        if (const auto dash = clean.find('-'); dash != std::string::npos &&
                                               clean.find('.') == std::string::npos &&
                                               clean.find('-', dash + 1) == std::string::npos) {
            clean[dash] = '.';
            how += (how.empty() ? "" : ", ") + std::string("the dash read as a decimal point");
        }
        const auto firstPoint = clean.find('.');
        if (firstPoint != std::string::npos && clean.rfind('.') != firstPoint) {
            const auto second = clean.find('.', firstPoint + 1);
            // The first point is a thousands separator only with exactly three characters between
            // it and the last: "2.027.64" has points at 1 and 5 and gives 2027.64.
            if (second == firstPoint + 4 && clean.rfind('.') == second) {
                clean.erase(firstPoint, 1);
                how += (how.empty() ? "" : ", ") +
                       std::string("the first period read as a thousands separator");
            }
        }
        // Asks the figures as they came, since clean has lost its blanks already.
        if (figures.find(' ') != std::string::npos)
            how += (how.empty() ? "" : ", ") +
                   std::string("the blank after the decimal point dropped");
        // A comma or any other character still left drops this spelling.
        for (char c : clean)
            if (!digit(c) && c != '.') return;
        if (clean.empty() || clean.find('.') != clean.rfind('.') || clean == ".") return;
        const double value = std::strtod(clean.c_str(), nullptr);
        // Zero is not offered as a reading.
        if (!(value > 0)) return;
        // Spellings with equal values, such as 12.5 and 12.50, make one candidate, and the first
        // note is kept.
        for (const NumberCandidate& c : d.candidates)
            if (c.value == value) return;
        d.candidates.push_back({value, clean, how});
    };
    const std::vector<Variant> variants = digitVariants(s);
    // There are no variants either when no letters were found or when there were too many
    // combinations. In the second case the letters are still in s, so add drops it and the result
    // has no candidates.
    if (variants.empty()) add(s, "");
    for (const Variant& v : variants)
        add(v.text, v.how);
    return d;
}

}  // namespace veldorin::deed
