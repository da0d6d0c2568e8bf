#include "platform/graphics_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/cp437.h"

namespace veldorin {

namespace {

// The CGA's own 8x8 character set, the one the graphics adapters draw text with.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/pc/Px_IBM_CGA.ttf",
    "/usr/share/fonts/truetype/pc/Px_IBM_CGA.ttf",
};

bool render(Font8x8& font, const char* file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Face(library, file, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, 8) == 0;
    if (ok) {
        const long ascender = face->size->metrics.ascender >> 6;
        for (int code = 0; code < 256; ++code) {
            Glyph8x8& glyph = font.glyphs[static_cast<std::size_t>(code)];
            glyph.fill(0);
            if (code == 0 || code == ' ') continue;
            const FT_ULong ch = cp437ToUnicode(static_cast<std::uint8_t>(code));
            if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) !=
                0)
                continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& b = slot->bitmap;
            for (unsigned r = 0; r < b.rows; ++r) {
                const long row = ascender - slot->bitmap_top + static_cast<long>(r);
                if (row < 0 || row >= 8) continue;
                for (unsigned x = 0; x < b.width; ++x) {
                    const long column = slot->bitmap_left + static_cast<long>(x);
                    if (column < 0 || column >= 8) continue;
                    const unsigned char byte = b.buffer[static_cast<long>(r) * b.pitch + x / 8];
                    if ((byte >> (7 - x % 8)) & 1)
                        glyph[static_cast<std::size_t>(row)] |=
                            static_cast<std::uint8_t>(0x80u >> column);
                }
            }
        }
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

Font8x8 loadFont() {
    Font8x8 font;
    for (const char* file : kFontFiles)
        if (render(font, file)) {
            font.loaded = true;
            break;
        }
    return font;
}

}  // namespace

const Font8x8& builtInFont() {
    static const Font8x8 font = loadFont();
    return font;
}

}  // namespace veldorin
