// Pure text helpers for numbers and blanks.
#pragma once

#include <string>
#include <string_view>

namespace veldorin {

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

}  // namespace veldorin
