// The graphics adapter's built-in 8-by-8 character set, read from the PC fonts installed with
// the system (code page 437 order).
#pragma once

#include <array>
#include <cstdint>

namespace veldorin {

// Eight rows of a character, top first; bit 7 is the leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

struct Font8x8 {
    std::array<Glyph8x8, 256> glyphs{};
    bool loaded = false;  // false when no font file could be read: every glyph is blank
};

// Loaded once, on first use, from the 8x8 PC font of the fonts-pc package.
const Font8x8& builtInFont();

}  // namespace veldorin
