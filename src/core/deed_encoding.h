// A description's bytes as the UTF-8 text the reader works on. Descriptions saved by older
// editors and word processors are in Windows-1252 (Latin-1 with its printable additions), where
// the degree sign is the single byte 0xB0; read as UTF-8 that byte is no character at all, and
// a degree sign lost that way looks like the 0 that character recognition makes of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldorin::deed {

// Whether the bytes are well-formed UTF-8 throughout (no overlong forms, no surrogates, nothing
// past U+10FFFF).
bool isUtf8(std::string_view bytes);

// Nothing when the bytes are well-formed UTF-8: they are read as they are. Otherwise the text
// in UTF-8, each byte that is not part of a well-formed UTF-8 sequence read as the Windows-1252
// character it is (0xB0 the degree sign, 0xBA the masculine ordinal typed for it, 0x92 a right
// single quotation mark), and each well-formed sequence kept: a text pasted together from two
// sources keeps the degree signs of both. Every byte of the input gives one character, so
// character offsets, lines and columns count alike in both.
std::optional<std::string> utf8FromWindows1252(std::string_view bytes);

}  // namespace veldorin::deed
