/*
 * Reads one number starting at a given token, whether in digits, in words or mixed with a
 * fraction, and reports the value and the index of the token after it. Digit tokens are tried
 * first, then words. The word path has two readers that call each other: a whole-number reader
 * that must stop before a fraction, and a fraction reader that starts by reading its numerator as
 * a whole number. Each call between them starts at a later token or ends at a word that does not
 * fit, so the recursion ends. The tokens are read in place and never changed, and a failed read
 * returns nothing.
 */
#include "core/deed_numbers.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/number_text.h"

namespace veldorin::deed {

namespace {

// The kind decides what may follow in readCardinal: a ones word may follow a tens word, while a
// ones or teens word ends the group until "hundred" or "thousand".
enum class WordKind { Ones, Teens, Tens };

struct NumberWord {
    // A view and no copy: for a glued word it points into the caller's text and must not outlive
    // it.
    std::string_view word;
    int value;
    WordKind kind;
};
constexpr NumberWord kNumberWords[] = {
    {"zero", 0, WordKind::Ones},       {"one", 1, WordKind::Ones},
    {"two", 2, WordKind::Ones},        {"three", 3, WordKind::Ones},
    {"four", 4, WordKind::Ones},       {"five", 5, WordKind::Ones},
    {"six", 6, WordKind::Ones},        {"seven", 7, WordKind::Ones},
    {"eight", 8, WordKind::Ones},      {"nine", 9, WordKind::Ones},
    {"ten", 10, WordKind::Teens},      {"eleven", 11, WordKind::Teens},
    {"twelve", 12, WordKind::Teens},   {"thirteen", 13, WordKind::Teens},
    {"fourteen", 14, WordKind::Teens}, {"fifteen", 15, WordKind::Teens},
    {"sixteen", 16, WordKind::Teens},  {"seventeen", 17, WordKind::Teens},
    {"eighteen", 18, WordKind::Teens}, {"nineteen", 19, WordKind::Teens},
    {"twenty", 20, WordKind::Tens},    {"thirty", 30, WordKind::Tens},
    {"forty", 40, WordKind::Tens},     {"fourty", 40, WordKind::Tens},
    {"fifty", 50, WordKind::Tens},     {"sixty", 60, WordKind::Tens},
    {"seventy", 70, WordKind::Tens},   {"eighty", 80, WordKind::Tens},
    {"ninety", 90, WordKind::Tens},
};

const NumberWord* exactNumberWord(std::string_view w) {
    for (const NumberWord& n : kNumberWords)
        if (w == n.word) return &n;
    return nullptr;
}

// A number word, or a tens word glued to a ones word ("fiftyfour").
std::optional<NumberWord> numberWordOf(std::string_view w) {
    // The exact match comes first, so a word in the table is never split.
    if (const NumberWord* n = exactNumberWord(w)) return *n;
    for (const NumberWord& tens : kNumberWords) {
        if (tens.kind != WordKind::Tens || w.size() <= tens.word.size() ||
            w.substr(0, tens.word.size()) != tens.word)
            continue;
        const NumberWord* ones = exactNumberWord(w.substr(tens.word.size()));
        // The remainder must be one to nine, so "fiftyzero" and "fiftyten" are refused.
        // "fiftyfour" becomes 50 + 4 = 54 and is given the kind Ones, so that no further number
        // word is added to it.
        if (ones && ones->kind == WordKind::Ones && ones->value > 0)
            return NumberWord{w, tens.value + ones->value, WordKind::Ones};
    }
    return std::nullopt;
}

std::optional<NumberWord> numberWordAt(const Tokens& t, std::size_t i) {
    if (!t.valid(i) || t.all[i].kind != TokenKind::Word) return std::nullopt;
    return numberWordOf(t.all[i].text);
}

// Declared ahead because readCardinal has to look for a fraction after "and", while the fraction
// reader itself calls readCardinal.
std::optional<std::pair<double, std::size_t>> readWordFraction(const Tokens& t, std::size_t i);

// cardinal -> { ones | teens | tens ['-'] ones | 'hundred' | 'thousand' | 'and' } : a whole
// number in words, "three hundred and seventy-eight", "five hundred sixty two".
std::optional<std::pair<long long, std::size_t>> readCardinal(const Tokens& t, std::size_t i) {
    // total holds the finished thousands and current the group still being built. "two thousand
    // three hundred five" moves 2 * 1000 into total, then builds 3, 300 and 305 in current, which
    // gives 2305.
    long long total = 0;
    long long current = 0;
    enum { Nothing, Ones, Teens, Tens, Hundred, Thousand } last = Nothing;
    std::size_t p = i;
    std::size_t end = i;
    while (t.valid(p)) {
        if (const auto w = numberWordAt(t, p)) {
            // Two number words in a row belong together only as tens and ones. Stopping here
            // leaves "twenty" in "eleven twenty-fifths" to the denominator.
            if (last == Ones || last == Teens) break;
            if (last == Tens && w->kind != WordKind::Ones) break;
            current += w->value;
            last = w->kind == WordKind::Ones ? Ones : w->kind == WordKind::Teens ? Teens : Tens;
            end = ++p;
            continue;
        }
        // A bare "hundred" with no number before it is not read as 100.
        if (t.isWord(p, "hundred") && (last == Ones || last == Teens || last == Tens)) {
            current *= 100;
            last = Hundred;
            end = ++p;
            continue;
        }
        if (t.isWord(p, "thousand") && last != Nothing && last != Thousand) {
            total += current * 1000;
            current = 0;
            last = Thousand;
            end = ++p;
            continue;
        }
        // The hyphen is passed over only when a ones word follows, so in "twenty-fifths" it stays
        // unread and end still points just after "twenty".
        if (t.isMark(p, Mark::Dash) && last == Tens && numberWordAt(t, p + 1) &&
            numberWordAt(t, p + 1)->kind == WordKind::Ones) {
            ++p;
            continue;
        }
        if (t.isWord(p, "and") && (last == Hundred || last == Thousand) && numberWordAt(t, p + 1)) {
            // "hundred and eight" goes on; "and twenty-nine one-hundredths" is a fraction, which
            // the caller reads.
            if (readWordFraction(t, p + 1)) break;
            ++p;
            continue;
        }
        break;
    }
    // Tests last and not the value, because "zero" is a valid reading of 0.
    if (last == Nothing) return std::nullopt;
    return std::make_pair(total + current, end);
}

// The value of an ordinal: "fifth" 5, "twelfths" 12, "hundredth" 100.
std::optional<int> ordinalValue(std::string_view w) {
    // The plural is cut by one letter, which is why the table holds "halve" for "halves".
    if (w.size() > 1 && w.back() == 's') w.remove_suffix(1);
    struct Ordinal {
        std::string_view word;
        int value;
    };
    static constexpr Ordinal kOrdinals[] = {
        {"half", 2},        {"halve", 2},         {"third", 3},       {"fourth", 4},
        {"quarter", 4},     {"fifth", 5},         {"sixth", 6},       {"seventh", 7},
        {"eighth", 8},      {"ninth", 9},         {"tenth", 10},      {"eleventh", 11},
        {"twelfth", 12},    {"thirteenth", 13},   {"fourteenth", 14}, {"fifteenth", 15},
        {"sixteenth", 16},  {"seventeenth", 17},  {"eighteenth", 18}, {"nineteenth", 19},
        {"twentieth", 20},  {"thirtieth", 30},    {"fortieth", 40},   {"fiftieth", 50},
        {"sixtieth", 60},   {"seventieth", 70},   {"eightieth", 80},  {"ninetieth", 90},
        {"hundredth", 100}, {"thousandth", 1000},
    };
    for (const Ordinal& o : kOrdinals)
        if (w == o.word) return o.value;
    return std::nullopt;
}

// denominator -> ['one' ['-']] ('tenths' | 'hundredths' | 'thousandths')
//              | [tens '-'] ordinal
// "one-hundredths", "hundredths", "fifths", "twenty-fifths".
std::optional<std::pair<double, std::size_t>> readDenominator(const Tokens& t, std::size_t i) {
    std::size_t p = i;
    // A leading "one" or "a" is skipped only before tenths, hundredths or thousandths. Before
    // another word p stays on it, and since "one" is no ordinal the read fails.
    if (t.isWordIn(p, {"one", "a"})) {
        std::size_t q = p + 1;
        if (t.isMark(q, Mark::Dash)) ++q;
        if (t.isWordIn(q,
                       {"tenths", "tenth", "hundredths", "hundredth", "thousandths", "thousandth"}))
            p = q;
    }
    if (!t.valid(p) || t.all[p].kind != TokenKind::Word) return std::nullopt;
    // "twenty-fifths" is 20 + 5 = 25. The ordinal after the hyphen must be below ten, and a tens
    // word without the hyphen is not joined to what follows.
    if (const auto w = numberWordAt(t, p);
        w && w->kind == WordKind::Tens && t.isMark(p + 1, Mark::Dash) && t.valid(p + 2)) {
        const auto o = ordinalValue(t.all[p + 2].text);
        if (o && *o < 10) return std::make_pair(static_cast<double>(w->value + *o), p + 3);
    }
    if (const auto o = ordinalValue(t.all[p].text)) return std::make_pair(double(*o), p + 1);
    return std::nullopt;
}

// fraction -> (cardinal | 'a') ['-'] denominator: "one-half", "a half", "seven-tenths",
// "eleven twenty-fifths", "twenty-nine one-hundredths".
std::optional<std::pair<double, std::size_t>> readWordFraction(const Tokens& t, std::size_t i) {
    // The value 1 stands for the numerator when the fraction begins with "a", as in "a half".
    double numerator = 1;
    std::size_t p = i;
    if (t.isWord(p, "a")) {
        ++p;
    } else if (auto c = readCardinal(t, p)) {
        // In "twenty-nine one-hundredths" the cardinal stops at 29 because "one" cannot follow
        // "nine"; the denominator then reads 100, giving 0.29.
        numerator = static_cast<double>(c->first);
        p = c->second;
    } else {
        return std::nullopt;
    }
    if (t.isMark(p, Mark::Dash)) ++p;
    const auto d = readDenominator(t, p);
    if (!d) {
        // "one hundredths": the cardinal read "one" and stopped before the denominator.
        return std::nullopt;
    }
    return std::make_pair(numerator / d->first, d->second);
}

// The fraction is tried before the whole number, otherwise "eleven twenty-fifths" would be taken
// as 11 with the rest left over. A fraction led by "a" counts only after "and", so a plain article
// does not start a number.
std::optional<NumberRead> readWordsNumber(const Tokens& t, std::size_t i) {
    NumberRead n;
    n.words = true;
    // A fraction alone: "one-half", "eight one-hundredths", "eleven twenty-fifths".
    if (auto f = readWordFraction(t, i); f && !t.isWord(i, "a")) {
        n.value = f->first;
        n.next = f->second;
        return n;
    }
    auto cardinal = readCardinal(t, i);
    if (!cardinal) return std::nullopt;
    n.value = static_cast<double>(cardinal->first);
    n.next = cardinal->second;
    // "one hundred and eight one-hundredths" gets here with 100, because readCardinal broke off
    // before "and"; adding 8 / 100 gives 100.08. If no fraction follows, "and" is left for the
    // caller.
    if (t.isWord(n.next, "and")) {
        // "fifty-two and twenty-nine one-hundredths", "twelve and one-half", "and a half".
        if (auto f = readWordFraction(t, n.next + 1)) {
            n.value += f->first;
            n.next = f->second;
        }
    }
    return n;
}

// strtod stops at the first character it cannot use, so the token text must hold a plain decimal
// number without thousands commas.
double numberOf(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool isNumberWord(std::string_view word) {
    // "no" counts as a number word here although numberWordValue has no value for it. "hundred"
    // and "thousand" are not in the table; they scale a number inside readCardinal.
    return word == "no" || numberWordOf(word).has_value();
}

std::optional<int> numberWordValue(std::string_view word) {
    if (const auto w = numberWordOf(word)) return w->value;
    return std::nullopt;
}

std::optional<NumberRead> readNumber(const Tokens& t, std::size_t i) {
    if (t.isNumber(i)) {
        NumberRead n;
        n.value = numberOf(t.all[i].text);
        n.digits = t.all[i].text;
        n.next = i + 1;
        // A figure that already has decimals takes no fraction after it.
        const bool whole = t.all[i].text.find('.') == std::string::npos;
        if (t.isNumber(i + 1) && t.isMark(i + 2, Mark::Slash) && t.isNumber(i + 3) && whole) {
            // "19 1/2", "994 1/2".
            const double denominator = numberOf(t.all[i + 3].text);
            // With a denominator of zero the fraction is left unread: value and next still
            // describe the first number alone.
            if (denominator > 0) {
                n.value += numberOf(t.all[i + 1].text) / denominator;
                // No single digit string in the text matches the combined value, so digits is
                // emptied and users must go by value.
                n.digits.clear();
                n.next = i + 4;
            }
        } else if (t.isMark(i + 1, Mark::Slash) && t.isNumber(i + 2) && t.glued(i)) {
            // "1/2" alone.
            const double denominator = numberOf(t.all[i + 2].text);
            if (denominator > 0) {
                n.value /= denominator;
                n.digits.clear();
                n.next = i + 3;
            }
        } else if (whole && t.isNumber(i + 1) && t.all[i + 1].joined &&
                   t.all[i + 1].text.rfind("0.", 0) == 0) {
            // "31 ½": a vulgar fraction standing apart.
            n.value += numberOf(t.all[i + 1].text);
            // Here the digits are rebuilt from the sum, with at most six decimals: 31 and 0.5 give
            // "31.5".
            n.digits = formatFixed(n.value, 0, 6);
            while (n.digits.back() == '0')
                n.digits.pop_back();
            n.next = i + 2;
        }
        // Both tests use n.next, so the plus may also follow a fraction that was just read.
        if (t.isMark(n.next, Mark::Plus) && t.glued(n.next - 1)) {
            if (t.isNumber(n.next + 1) && t.glued(n.next)) {
                // "1083+36.98": hundreds of feet and feet of a station.
                n.station = true;
                // "1083+36.98" becomes 1083 * 100 + 36.98 = 108336.98.
                n.value = n.value * 100 + numberOf(t.all[n.next + 1].text);
                n.next += 2;
            } else {
                n.plus = true;
                ++n.next;
            }
        }
        return n;
    }
    auto words = readWordsNumber(t, i);
    if (!words) return std::nullopt;
    // "Five Hundred Sixty Two and Seventy Nine Hundredths (562.79)": the digits are the check.
    if (t.isMark(words->next, Mark::Open) && t.isNumber(words->next + 1) &&
        t.isMark(words->next + 2, Mark::Close)) {
        const double digits = numberOf(t.all[words->next + 1].text);
        // The tolerance absorbs binary rounding, since 562 + 0.79 need not equal the parsed 562.79
        // exactly. The digits replace the value either way; a real difference also leaves a note.
        if (std::fabs(digits - words->value) > 1e-9)
            words->note = "the words read " + trimLeadingBlanks(formatFixed(words->value, 0, 3)) +
                          ", the digits " + t.all[words->next + 1].text + "; the digits were taken";
        words->value = digits;
        words->digits = t.all[words->next + 1].text;
        words->next += 3;
    }
    return words;
}

}  // namespace veldorin::deed
