// Numbers as descriptions write them: in digits ("1,429.50", "19 1/2", "31½", ".68", "2375+")
// or in words ("fifty-two and twenty-nine one-hundredths", "fiftyfour", "eleven twenty-fifths",
// "Five Hundred Sixty Two and Seventy Nine Hundredths (562.79)").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/deed_tokens.h"

namespace veldorin::deed {

struct NumberRead {
    double value = 0;
    std::size_t next = 0;
    std::string digits;  // the number as written in digits, empty for words and fractions
    bool words = false;
    bool plus = false;     // "2375+": the figure is a rounded one
    bool station = false;  // "1083+36.98": a station along a line, no length
    std::string note;      // a disagreement between words and the digits beside them
};

// number -> digits [fraction] ['+'] | words [fraction] ['(' digits ')']
std::optional<NumberRead> readNumber(const Tokens& t, std::size_t i);

// Whether the word is a number word ("four", "fiftyfour", "hundred") or "no".
bool isNumberWord(std::string_view word);

// The word's value as a whole number in words would count it, or nothing.
std::optional<int> numberWordValue(std::string_view word);

}  // namespace veldorin::deed
