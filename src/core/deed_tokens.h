// The words, numbers and marks of a description, each with its place in the input, and the
// reading position the grammar walks them with.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin::deed {

enum class TokenKind { Word, Number, Mark };
enum class Mark {
    None,
    Degree,
    Minute,
    Second,
    Dash,
    Slash,
    Comma,
    Semicolon,
    Period,
    Colon,
    Open,
    Close,
    Plus,
    Question,
    Other
};

struct Token {
    TokenKind kind = TokenKind::Word;
    // Words in lower case ("&" is the word "and"); numbers as a decimal number without thousands
    // separators ("1429.50", "31.5" for "31½", "0.68" for ".68").
    std::string text;
    Mark mark = Mark::None;
    std::size_t begin = 0;  // bytes
    std::size_t end = 0;
    bool lineBreakBefore = false;
    // A word put together from pieces that character recognition or a line end broke apart
    // ("hund red", "de- grees"), or a number with a vulgar fraction.
    bool joined = false;
    // A transcriber's doubtful reading, "[62?]" or "[chains?]": the token within the brackets.
    bool doubtful = false;
};

// Splits the text, then joins the pieces of the words a description is read by ("thr ee",
// "o ne-hu ndred ths", "chain s") and splits a call word glued to its bearing ("THENCES88").
std::vector<Token> tokenize(std::string_view text);

// Whether a word is one of those a description is read by: numbers, units, angles, directions.
bool isDeedWord(std::string_view word);
// Levenshtein distance, stopping early above limit.
int editDistance(std::string_view a, std::string_view b, int limit);

// Reading position over the tokens of one stretch of the input.
struct Tokens {
    const std::vector<Token>& all;
    std::size_t end;  // one past the last token that may be read

    bool valid(std::size_t i) const { return i < end; }
    bool isWord(std::size_t i, std::string_view w) const;
    bool isWordIn(std::size_t i, std::initializer_list<std::string_view> words) const;
    bool isMark(std::size_t i, Mark m) const;
    bool isNumber(std::size_t i) const;
    const std::string& text(std::size_t i) const;
    // Past a period or a comma standing right after an abbreviation or a number.
    std::size_t skipPeriod(std::size_t i) const;
    // Whether tokens i and i + 1 touch, with no blank between them.
    bool glued(std::size_t i) const;
};

}  // namespace veldorin::deed
