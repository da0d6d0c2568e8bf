// Pure text helpers for numbers and blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldorin {

namespace number_reading {
// The powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Digits that a double holds exactly, whatever they are.
inline constexpr std::ptrdiff_t kExactDigits = 15;
}  // namespace number_reading

// Removes the leading blanks; an all-blank text becomes empty.
std::string trimLeadingBlanks(std::string_view text);
// Inserts "," separators into a fixed-point number text: the integer part grouped in threes from
// the point, the sign counted as a digit, a separator left right behind the sign dropped.
std::string withThousandsSeparators(std::string_view number);

// A text field read as a number, the way every field of the program is read: leading blanks are
// skipped, then a decimal number (optional sign, digits with an optional fraction, ".5" and "5."
// included, optional exponent) must fill the rest; anything else, a trailing blank included,
// reads as 0.
double readReal(std::string_view text);
// The same rule in full, however the field is written.
double readAnyReal(std::string_view text);
// The same for a whole number (optional sign and digits only, within 16 bits); "1.5" reads as 0.
int readWholeNumber(std::string_view text);

// A real in fixed point with the given decimals, right-aligned in width (wider when it needs);
// halves of the last decimal are rounded away from zero.
std::string formatFixed(double value, int width, int decimals);
// Fixed point with up to `decimals` decimals and no leading blanks, trailing zeros and a trailing
// point dropped.
std::string trimmedFixed(double value, int decimals);
// A whole number right-aligned in width.
std::string formatInteger(long long value, int width);
std::string padLeft(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

inline double readReal(std::string_view text) {
    using namespace number_reading;
    // Every walk reads each distance and angle again, so this is the walks' inner loop, and
    // nearly every field is plain digits with a point. Up to 15 digits make a whole number that
    // a double holds exactly, and divided by a power of ten it holds exactly they give one
    // correctly rounded division: the nearest double, as the full reading gives it.
    const char* p = text.data();
    const char* const end = p + text.size();
    auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::uint64_t whole = 0;
    const char* const first = p;
    while (p != end && digit(*p))
        whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::ptrdiff_t digits = p - first, decimals = 0;
    if (p != end && *p == '.') {
        const char* const point = ++p;
        while (p != end && digit(*p))
            whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimals = p - point;
        digits += decimals;
    }
    if (p == end && digits > 0 && digits <= kExactDigits)
        return static_cast<double>(whole) / kExactPowersOfTen[decimals];
    return readAnyReal(text);
}

}  // namespace veldorin
