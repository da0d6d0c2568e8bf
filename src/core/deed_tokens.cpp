/*
 * Turns the text of a description into tokens for the parser: lower-case words, numbers as plain
 * decimal digits, and punctuation reduced to a small set of marks. tokenize scans the bytes once,
 * then passes the list through three clean-up steps that collapse bracketed doubtful readings,
 * rejoin broken words and split a bearing letter off the call word. Each token keeps its byte
 * offsets in the input, and the later steps rely on them: whether two tokens touch or stand apart
 * decides what is joined or split. The Tokens methods at the end are the lookups for reading the
 * finished list.
 */
#include "core/deed_tokens.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/number_text.h"

namespace veldorin::deed {

namespace {

// Plain ASCII tests, independent of the locale; the bytes of a multi-byte character are neither
// digit nor letter and so end a word or number.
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
// The first match wins, so the doubled apostrophe must stand before the single one, or seconds
// would be read as two minute marks. Round, square and curly brackets share their marks; only the
// token's text tells them apart.
constexpr Symbol kSymbols[] = {
    {"\xC2\xB0", Mark::Degree},      // degree sign
    {"\xC2\xBA", Mark::Degree},      // masculine ordinal, often typed for it
    {"\xCB\x9A", Mark::Degree},      // ring above
    {"\xE2\x80\xB2", Mark::Minute},  // prime
    {"\xE2\x80\x99", Mark::Minute},  // right single quotation mark
    {"\xE2\x80\x98", Mark::Minute},  // left single quotation mark
    {"\xE2\x80\xB3", Mark::Second},  // double prime
    {"\xE2\x80\x9D", Mark::Second},  // right double quotation mark
    {"\xE2\x80\x9C", Mark::Second},  // left double quotation mark
    {"\xE3\x80\x83", Mark::Second},  // ditto mark
    {"\xE2\x80\x93", Mark::Dash},    // en dash
    {"\xE2\x80\x94", Mark::Dash},    // em dash
    {"\xC2\xB7", Mark::Dash},        // middle dot: "one·hundredths"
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
    {"{", Mark::Open},
    {"}", Mark::Close},
    {"+", Mark::Plus},
    {"?", Mark::Question},
};

// Vulgar fractions, in UTF-8, and their values.
struct Fraction {
    std::string_view bytes;
    // Starts with the decimal point so that it can be appended to a whole number: "31" and ".5"
    // make "31.5".
    const char* value;
};
constexpr Fraction kFractions[] = {
    {"\xC2\xBD", ".5"},          {"\xC2\xBC", ".25"},         {"\xC2\xBE", ".75"},
    {"\xE2\x85\x93", ".333333"}, {"\xE2\x85\x94", ".666667"}, {"\xE2\x85\x9B", ".125"},
    {"\xE2\x85\x9C", ".375"},    {"\xE2\x85\x9D", ".625"},    {"\xE2\x85\x9E", ".875"},
};

// The top bits of the first byte give the length. A stray continuation byte or an invalid lead
// counts as 1, so the scan still moves on.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

const Fraction* fractionAt(std::string_view text, std::size_t i) {
    for (const Fraction& f : kFractions)
        if (text.substr(i, f.bytes.size()) == f.bytes) return &f;
    return nullptr;
}

// "<br>", "<br/>", "<br />" as a web copy has them: a line end.
std::size_t lineBreakTagAt(std::string_view text, std::size_t i) {
    // The result is the number of bytes to skip, 0 when there is no tag: "<br />" gives 6. Case
    // does not matter, but a tag with attributes is not recognised.
    if (text[i] != '<') return 0;
    std::size_t j = i + 1;
    if (j + 1 >= text.size() || std::tolower(static_cast<unsigned char>(text[j])) != 'b' ||
        std::tolower(static_cast<unsigned char>(text[j + 1])) != 'r')
        return 0;
    j += 2;
    while (j < text.size() && text[j] == ' ')
        ++j;
    if (j < text.size() && text[j] == '/') ++j;
    if (j < text.size() && text[j] == '>') return j + 1 - i;
    return 0;
}

// The words a description is read by: a piece broken off one of them is joined back to it.
constexpr std::string_view kDeedWords[] = {
    "zero",          "one",           "two",       "three",     "four",          "five",
    "six",           "seven",         "eight",     "nine",      "ten",           "eleven",
    "twelve",        "thirteen",      "fourteen",  "fifteen",   "sixteen",       "seventeen",
    "eighteen",      "nineteen",      "twenty",    "thirty",    "forty",         "fourty",
    "fifty",         "sixty",         "seventy",   "eighty",    "ninety",        "hundred",
    "thousand",      "half",          "halves",    "quarter",   "quarters",      "third",
    "thirds",        "fourth",        "fourths",   "fifth",     "fifths",        "sixth",
    "sixths",        "seventh",       "sevenths",  "eighth",    "eighths",       "ninth",
    "ninths",        "tenth",         "tenths",    "hundredth", "hundredths",    "thousandth",
    "thousandths",   "degree",        "degrees",   "deg",       "minute",        "minutes",
    "second",        "seconds",       "feet",      "foot",      "chain",         "chains",
    "link",          "links",         "rod",       "rods",      "pole",          "poles",
    "perch",         "perches",       "metre",     "metres",    "meter",         "meters",
    "vara",          "varas",         "mile",      "miles",     "north",         "south",
    "east",          "west",          "northeast", "northwest", "southeast",     "southwest",
    "northerly",     "southerly",     "easterly",  "westerly",  "northeasterly", "northwesterly",
    "southeasterly", "southwesterly", "and",       "thence",    "beginning",     "distance",
    "radius",        "chord",         "curve",     "tangent",   "central",       "more",
    "less",          "point"};

// The call word, when a bearing's letter is glued to it ("thence" + "s88").
bool isThence(std::string_view w) {
    return w == "thence" || w == "then";
}

// Joins the pieces of broken words: up to four words apart, or two pieces around a dash at a
// line end ("de- grees"), or two pieces around a period with no blank ("ti.ence", "cl.ains"),
// when together they make a word of the vocabulary (or, around a period, nearly one) and one of
// the pieces alone is none.
std::vector<Token> joinBrokenWords(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token& first = tokens[i];
        if (first.kind != TokenKind::Word) {
            out.push_back(first);
            ++i;
            continue;
        }
        // The word made of the n tokens from i on.
        auto join = [&](const std::string& word, std::size_t n) {
            // The joined token starts as a copy of the first piece, keeping its begin and its line
            // break, and ends where the last piece ends, so its span covers the blanks or marks
            // between them.
            Token t = first;
            t.text = word;
            t.end = tokens[i + n - 1].end;
            t.joined = true;
            out.push_back(std::move(t));
            i += n;
        };
        bool done = false;
        // Pieces around a dash at a line end or before a blank: "de- grees", "north- west".
        if (i + 2 < tokens.size() && tokens[i + 1].kind == TokenKind::Mark &&
            tokens[i + 1].mark == Mark::Dash && tokens[i + 1].begin == first.end &&
            tokens[i + 2].kind == TokenKind::Word && tokens[i + 2].begin > tokens[i + 1].end) {
            // The dash must touch the first piece and have space after it. "de- grees" is joined
            // because "de" is no word of the vocabulary; two pieces that are both words are left
            // alone.
            const std::string joined = first.text + tokens[i + 2].text;
            if (isDeedWord(joined) &&
                (!isDeedWord(first.text) || !isDeedWord(tokens[i + 2].text))) {
                join(joined, 3);
                continue;
            }
        }
        // Pieces around a period with no blank: "ti.ence".
        if (i + 2 < tokens.size() && tokens[i + 1].kind == TokenKind::Mark &&
            tokens[i + 1].mark == Mark::Period && tokens[i + 1].begin == first.end &&
            tokens[i + 2].kind == TokenKind::Word && tokens[i + 2].begin == tokens[i + 1].end &&
            first.text.size() > 1 && tokens[i + 2].text.size() > 1) {
            const std::string joined = first.text + tokens[i + 2].text;
            // One wrong letter is allowed: "ti.ence" gives "tience", one edit from "thence". The
            // text stays "tience"; it is not corrected here. Words under five letters must match
            // exactly, since one edit would turn too many of them into each other.
            bool near = isDeedWord(joined);
            if (!near && joined.size() >= 5)
                for (std::string_view w : kDeedWords)
                    if (w.size() >= 5 && editDistance(joined, w, 1) <= 1) near = true;
            if (near) {
                join(joined, 3);
                continue;
            }
        }
        // Pieces apart: "thr ee", "hund red", "o ne", "chain s". The longest join wins.
        for (std::size_t n = std::min<std::size_t>(4, tokens.size() - i); n >= 2 && !done; --n) {
            std::string joined;
            bool allWords = true;
            // At least one piece must be unknown by itself. "hund red" is joined because of
            // "hund", while "north east" stays two words although "northeast" is in the list.
            bool anyStranger = false;
            for (std::size_t k = 0; k < n; ++k) {
                const Token& piece = tokens[i + k];
                // Pieces must be separated by something. Two words can touch when one comes from
                // an "&", which is turned into "and".
                if (piece.kind != TokenKind::Word ||
                    (k > 0 && piece.begin == tokens[i + k - 1].end)) {
                    allWords = false;
                    break;
                }
                if (!isDeedWord(piece.text)) anyStranger = true;
                joined += piece.text;
            }
            if (!allWords || !anyStranger || joined.size() > 20 || !isDeedWord(joined)) continue;
            // A lone letter at the end may be the letter of a bearing: "chain S 10 E".
            const Token& last = tokens[i + n - 1];
            // The number may follow directly or after a period, as in "S 10" and "S. 10".
            const bool numberNext =
                i + n < tokens.size() &&
                (tokens[i + n].kind == TokenKind::Number ||
                 (tokens[i + n].kind == TokenKind::Mark && tokens[i + n].mark == Mark::Period &&
                  i + n + 1 < tokens.size() && tokens[i + n + 1].kind == TokenKind::Number));
            // Without this, "chain S 10 E" would become "chains 10 E" and the bearing would lose
            // its quadrant letter. A shorter join is still tried.
            if (last.text.size() == 1 && numberNext) continue;
            join(joined, n);
            done = true;
        }
        if (done) continue;
        out.push_back(first);
        ++i;
    }
    return out;
}

// "THENCES88°": the call word and the letter of the bearing glued together and to its number.
std::vector<Token> splitGluedLetters(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size() + 4);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // The number has to touch the word; a blank between them means the last letter belongs to
        // the word.
        const bool beforeNumber = i + 1 < tokens.size() &&
                                  tokens[i + 1].kind == TokenKind::Number &&
                                  tokens[i + 1].begin == t.end;
        if (t.kind == TokenKind::Word && beforeNumber && t.text.size() > 4 && !t.joined) {
            const char letter = t.text.back();
            const std::string_view rest(t.text.data(), t.text.size() - 1);
            // "thences" before 88 splits into "thence" and "s". The call word may have one wrong
            // letter, but "whence" is itself one edit from "thence" and has to be excluded by
            // name.
            if ((letter == 'n' || letter == 's' || letter == 'e' || letter == 'w') &&
                (isThence(rest) || editDistance(rest, "thence", 1) <= 1) && rest != "whence") {
                Token word = t;
                word.text = std::string(rest);
                word.end = t.end - 1;
                Token bearing = t;
                bearing.text = std::string(1, letter);
                // The letter is the last byte of the word, so the two spans meet without a gap and
                // the letter still touches its number.
                bearing.begin = t.end - 1;
                bearing.lineBreakBefore = false;
                out.push_back(std::move(word));
                out.push_back(std::move(bearing));
                continue;
            }
        }
        out.push_back(t);
    }
    return out;
}

// "[62?]", "[south?]": a transcriber's doubtful reading of one word or number, kept as that
// token marked doubtful.
std::vector<Token> markDoubtfulReadings(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The text is compared because Mark::Open and Mark::Close also stand for round and curly
        // brackets. Exactly one word or number may stand before the question mark; longer
        // bracketed notes pass through unchanged.
        if (i + 3 < tokens.size() && tokens[i].kind == TokenKind::Mark && tokens[i].text == "[" &&
            tokens[i + 1].kind != TokenKind::Mark && tokens[i + 2].kind == TokenKind::Mark &&
            tokens[i + 2].mark == Mark::Question && tokens[i + 3].kind == TokenKind::Mark &&
            tokens[i + 3].text == "]") {
            Token t = tokens[i + 1];
            // The span takes in the brackets, so in "[62?]°" the number still touches the degree
            // sign. The line break is taken from the bracket, which is the token that came first
            // on the line.
            t.begin = tokens[i].begin;
            t.end = tokens[i + 3].end;
            t.lineBreakBefore = tokens[i].lineBreakBefore;
            t.doubtful = true;
            out.push_back(std::move(t));
            i += 3;
            continue;
        }
        out.push_back(tokens[i]);
    }
    return out;
}

}  // namespace

bool isDeedWord(std::string_view word) {
    // An exact comparison with a lower-case list, so the word must already be in lower case.
    for (std::string_view w : kDeedWords)
        if (word == w) return true;
    return false;
}

// Counts the inserted, deleted or replaced letters needed to turn a into b. A result above the
// limit means only that they are too far apart, not by how much. A difference in length is a lower
// bound on the distance, so it settles many pairs before the table is built.
int editDistance(std::string_view a, std::string_view b, int limit) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    if (std::abs(n - m) > limit) return limit + 1;
    std::vector<int> row(static_cast<std::size_t>(m) + 1);
    for (int j = 0; j <= m; ++j)
        row[static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= n; ++i) {
        // One row is enough when the value up and to the left is saved before it is overwritten:
        // row[j] still holds the previous line until it is assigned, and diagonal carries the old
        // row[j - 1].
        int diagonal = row[0];
        row[0] = i;
        int best = row[0];
        for (int j = 1; j <= m; ++j) {
            const int above = row[static_cast<std::size_t>(j)];
            const int cost =
                a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1, diagonal + cost});
            diagonal = above;
            best = std::min(best, row[static_cast<std::size_t>(j)]);
        }
        // The smallest value of a row never falls from one row to the next, so once it is over the
        // limit the final distance is too.
        if (best > limit) return limit + 1;
    }
    return row[static_cast<std::size_t>(m)];
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    // Remembered until the next token, which takes it over; blanks in between do not clear it.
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
        // Tested before the marks, or the tag would be broken into a mark, the word "br" and
        // another mark.
        if (const std::size_t tag = lineBreakTagAt(text, i)) {
            lineBreak = true;
            i += tag;
            continue;
        }
        Token token;
        token.begin = i;
        token.lineBreakBefore = lineBreak;
        lineBreak = false;
        // A period before a digit starts a number only when no digit or letter stands right before
        // it. ".5" is read as 0.5, but in "No.5" the period stays a mark and 5 is the number.
        // After "45.50" in "45.50.25" the second period is likewise a mark.
        const bool leadingDecimal = c == '.' && i + 1 < text.size() && isDigit(text[i + 1]) &&
                                    (i == 0 || !(isDigit(text[i - 1]) || isLetter(text[i - 1])));
        if (isLetter(c)) {
            while (i < text.size() && isLetter(text[i]))
                token.text +=
                    static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            token.kind = TokenKind::Word;
        } else if (c == '&') {
            token.text = "and";
            ++i;
            token.kind = TokenKind::Word;
        } else if (isDigit(c) || leadingDecimal) {
            token.kind = TokenKind::Number;
            // Only the zero is added here; the loop below then takes the period and the digits, so
            // ".5" becomes "0.5".
            if (leadingDecimal) token.text = "0";
            while (i < text.size()) {
                if (isDigit(text[i])) {
                    token.text += text[i++];
                } else if (text[i] == ',' && i + 3 < text.size() && isDigit(text[i + 1]) &&
                           isDigit(text[i + 2]) && isDigit(text[i + 3]) &&
                           (i + 4 >= text.size() || !isDigit(text[i + 4])) &&
                           token.text.find('.') == std::string::npos) {
                    // Dropped only before exactly three digits and never after a decimal point:
                    // "1,538.36" becomes "1538.36", while in "12,3456" the comma stays a mark
                    // between two numbers.
                    ++i;  // a thousands separator
                } else if (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]) &&
                           token.text.find('.') == std::string::npos) {
                    // Taken only with a digit after it, so the period that ends a sentence in "100
                    // feet to 25." remains a mark.
                    token.text += text[i++];
                } else {
                    break;
                }
            }
            // "31½": a vulgar fraction glued to the whole number.
            if (const Fraction* f = fractionAt(text, i);
                f && token.text.find('.') == std::string::npos) {
                // Only a fraction that touches the number is added to it; in "31 ½" the blank
                // leaves two numbers, 31 and 0.5. The flag tells later readers that the text
                // differs from the input.
                token.text += f->value;
                i += f->bytes.size();
                token.joined = true;
            }
        } else if (const Fraction* f = fractionAt(text, i)) {
            token.kind = TokenKind::Number;
            token.text = std::string("0") + f->value;
            token.joined = true;
            i += f->bytes.size();
        } else {
            token.kind = TokenKind::Mark;
            token.mark = Mark::Other;
            // A character of several bytes, as far as its bytes really continue it.
            std::size_t length = 1;
            // A character cut short at the end of the text or by a wrong byte yields only the
            // bytes that belong to it, so the next character is not swallowed.
            for (const std::size_t full = utf8Length(static_cast<unsigned char>(c));
                 length < full && i + length < text.size() &&
                 (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80;)
                ++length;
            // A known symbol sets its own length, which matters for the doubled apostrophe: it is
            // two characters but one mark. Anything unknown stays as Mark::Other with its bytes as
            // text.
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
    // The order matters. A bracketed reading is first reduced to one token so that the next steps
    // see a plain word or number, and the splitting comes last because it passes over the words
    // that the joining has flagged.
    return splitGluedLetters(joinBrokenWords(markDoubtfulReadings(std::move(tokens))));
}

// Words were put in lower case by tokenize, so w has to be given in lower case. An index that is
// not valid gives false here and in the other tests.
bool Tokens::isWord(std::size_t i, std::string_view w) const {
    return valid(i) && all[i].kind == TokenKind::Word && all[i].text == w;
}

bool Tokens::isWordIn(std::size_t i, std::initializer_list<std::string_view> words) const {
    if (!valid(i) || all[i].kind != TokenKind::Word) return false;
    for (std::string_view w : words)
        if (all[i].text == w) return true;
    return false;
}

// The kind is tested too, because tokenize sets the mark only on tokens of kind Mark.
bool Tokens::isMark(std::size_t i, Mark m) const {
    return valid(i) && all[i].kind == TokenKind::Mark && all[i].mark == m;
}

bool Tokens::isNumber(std::size_t i) const {
    return valid(i) && all[i].kind == TokenKind::Number;
}

// Returns a reference, so an invalid index needs a string that outlives the call: the shared empty
// one.
const std::string& Tokens::text(std::size_t i) const {
    static const std::string none;
    return valid(i) ? all[i].text : none;
}

// Steps over one period at most, as after the abbreviation in "N. 10"; without a period the index
// comes back unchanged.
std::size_t Tokens::skipPeriod(std::size_t i) const {
    return isMark(i, Mark::Period) ? i + 1 : i;
}

// True when no byte stands between the token and the next one, as in "88°". The last token has no
// neighbour and gives false.
bool Tokens::glued(std::size_t i) const {
    return valid(i + 1) && all[i + 1].begin == all[i].end;
}

}  // namespace veldorin::deed
