// Code page 437, the PC character set, and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veldorin {

// The Unicode character a PC showed for a code 0-255 (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);
// The code page 437 code of a Unicode character, if the page has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);
void appendUtf8(std::string& out, char32_t ch);
// Turns a UTF-8 text into code page 437 bytes; characters without a code become '?'.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace veldorin
