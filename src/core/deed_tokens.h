// The words, numbers and marks of a description, each with its place in the input, and the
// readers of the small pieces that calls are made of: numbers in digits or words, angles,
// bearings and distances.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/deed_reader.h"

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
    Other
};

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;  // words in lower case; numbers without thousands separators
    Mark mark = Mark::None;
    std::size_t begin = 0;  // bytes
    std::size_t end = 0;
    bool lineBreakBefore = false;
};

std::vector<Token> tokenize(std::string_view text);

// Reading position over the tokens of one stretch of the input.
struct Tokens {
    const std::vector<Token>& all;
    std::size_t end;  // one past the last token that may be read

    bool isWord(std::size_t i, std::string_view w) const;
    bool isWordIn(std::size_t i, std::initializer_list<std::string_view> words) const;
    bool isMark(std::size_t i, Mark m) const;
    bool isNumber(std::size_t i) const;
    bool valid(std::size_t i) const { return i < end; }
    // Past a period or a comma standing right after an abbreviation or a number.
    std::size_t skipPeriod(std::size_t i) const;
};

struct NumberRead {
    double value = 0;
    std::size_t next = 0;
    std::string digits;  // the digits as written, empty for words and fractions
    bool words = false;
    std::string note;  // a disagreement between words and the digits beside them
};
// A number in digits (with a fraction such as "19 1/2") or in words ("fifty-two and twenty-nine
// one-hundredths"); words followed by digits in brackets take the digits.
std::optional<NumberRead> readNumber(const Tokens& t, std::size_t i);
bool isNumberWord(std::string_view word);

struct AngleRead {
    DeedAngle angle;
    std::size_t next = 0;
    bool marked = false;  // a degree, minute or second mark or word was seen
    bool valid = true;    // false when minutes or seconds are 60 or more
};
// Degrees, minutes and seconds with marks, words or dashes; a bare number as whole degrees only
// when allowBare.
std::optional<AngleRead> readAngle(const Tokens& t, std::size_t i, bool allowBare);
DeedAngle angleFromSeconds(double totalSeconds, bool hasSeconds);

struct BearingRead {
    DeedBearing bearing;
    std::size_t next = 0;
    bool valid = true;
};
// N or S, an angle, E or W. A letter, angle and no second letter gives nothing; see
// halfBearingAt.
std::optional<BearingRead> readBearing(const Tokens& t, std::size_t i);
// An angle with marks after N or S but no E or W, or an angle with marks and E or W but no N or
// S: what is missing, or empty.
std::string halfBearingAt(const Tokens& t, std::size_t i, std::size_t* next);

struct DistanceRead {
    DeedDistance distance;
    std::size_t next = 0;
    std::string note;
};
// A number and its unit(s), "more or less" after it; without a unit only when allowBare.
std::optional<DistanceRead> readDistance(const Tokens& t, std::size_t i, bool allowBare,
                                         const DeedOptions& options);

// "north" 0, "northeast" 45, ... for the whole and "-erly" forms of the eight directions.
std::optional<double> directionAzimuth(std::string_view word);

}  // namespace veldorin::deed
