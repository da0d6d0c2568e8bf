// The pictures of the README, made from what the program really draws on the headless face: a
// plat typed into the entry screen, its text screen drawn with the PC's VGA font in the VGA's 16
// colours, and the plat's screen sketch, the graphics adapter's framebuffer.
//
//   veldorin_readme_pictures OUTPUT_DIR [REFERENCE_DIR]
//
// writes the pictures into OUTPUT_DIR; with REFERENCE_DIR it also compares them with the
// pictures there (those the README shows) and fails when they differ.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics_adapter.h"
#include "platform/graphics_png.h"
#include "platform/headless.h"
#include "shell/main_menu.h"
#include "state/program.h"

namespace fs = std::filesystem;

namespace veldorin {
namespace {

// The VGA's text mode: 9 by 16 pixels a character, 720 by 400 for the screen.
constexpr char kVgaFont[] = "/usr/share/fonts/pc/Px_IBM_VGA9.ttf";
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

// The PC font as one bit per pixel of each of the 256 characters.
class PcFont {
  public:
    explicit PcFont(const char* file) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(library_, file, 0, &face_) != 0)
            throw std::runtime_error(std::string("cannot read the PC font ") + file +
                                     " (Debian package fonts-pc)");
        FT_Set_Pixel_Sizes(face_, 0, kCellHeight);
        for (int code = 0; code < 256; ++code)
            render(code);
    }
    ~PcFont() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    PcFont(const PcFont&) = delete;
    PcFont& operator=(const PcFont&) = delete;

    bool lit(int code, int x, int y) const {
        return glyphs_[static_cast<std::size_t>(code)]
                      [static_cast<std::size_t>(y * kCellWidth + x)];
    }

  private:
    void render(int code) {
        auto& glyph = glyphs_[static_cast<std::size_t>(code)];
        glyph.fill(false);
        const char32_t ch = cp437ToUnicode(static_cast<std::uint8_t>(code));
        if (ch == U' ') return;
        if (FT_Load_Char(face_, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
            return;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int ascender = static_cast<int>(face_->size->metrics.ascender >> 6);
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = ascender - slot->bitmap_top + row;
            if (y < 0 || y >= kCellHeight) continue;
            for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
                const int x = slot->bitmap_left + column;
                if (x < 0 || x >= kCellWidth) continue;
                const unsigned char byte = bitmap.buffer[row * bitmap.pitch + column / 8];
                if (byte & (0x80 >> (column % 8)))
                    glyph[static_cast<std::size_t>(y * kCellWidth + x)] = true;
            }
        }
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::array<std::array<bool, kCellWidth * kCellHeight>, 256> glyphs_{};
};

// The text screen as the VGA showed it; a blinking cell is shown in its lit phase.
RgbImage textScreenPicture(const TextScreen& screen, const PcFont& font) {
    RgbImage picture{TextScreen::kColumns * kCellWidth, TextScreen::kRows * kCellHeight, {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    const auto at = [&picture](int x, int y) -> Rgb& {
        return picture
            .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                    static_cast<std::size_t>(x)];
    };
    for (int row = 1; row <= TextScreen::kRows; ++row)
        for (int column = 1; column <= TextScreen::kColumns; ++column) {
            const Cell& cell = screen.cell(column, row);
            const Rgb fg = kDefaultPalette16[cell.fg & 15];
            const Rgb bg = kDefaultPalette16[cell.bg & 7];
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < kCellWidth; ++x)
                    at((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) =
                        font.lit(cell.ch, x, y) ? fg : bg;
        }
    return picture;
}

// The plat of the README's first steps: five courses in degrees and minutes, distances in feet.
constexpr char kPlatKeys[] =
    "1A"
    "N1230E210<Enter>"
    "S8015E150.25<Enter>"
    "S1045W195.6<Enter>"
    "S8210W60<Enter>"
    "N7759W99.79<Enter>";

// What the machine shows when the program waits for a key after the script.
struct Shown {
    TextScreen screen;
    RgbImage graphics;
};

// Runs the program on the keys, on a VGA, until it waits for one more. It starts as the README's
// first start does: the notice that PRINTER.DTA is missing, a key, and Y to the settings shown.
Shown shownAfter(const std::string& keys) {
    HeadlessPlatform io;
    io.graphics().install(Adapter::VGA);
    io.type(" Y" + keys);
    Program program(io);
    try {
        runProgram(program);
    } catch (const ScriptExhausted&) {
        return {io.screen(), framebufferImage(io.graphics())};
    }
    throw std::runtime_error("the program ended before the keys ran out: " + keys);
}

// A picture that shows something: the size it should have and more than one colour.
bool sane(const RgbImage& picture, int width, int height) {
    if (picture.width != width || picture.height != height) return false;
    std::set<std::uint32_t> colours;
    for (const Rgb& p : picture.pixels)
        colours.insert(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
    return colours.size() > 1;
}

std::optional<RgbImage> readPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return decodePng(bytes);
}

int run(const fs::path& outputDir, const std::optional<fs::path>& referenceDir) {
    const PcFont font(kVgaFont);
    struct Made {
        std::string name;
        RgbImage picture;
        int width, height;
    };
    std::vector<Made> made;
    made.push_back({"entry-screen.png", textScreenPicture(shownAfter(kPlatKeys).screen, font),
                    TextScreen::kColumns * kCellWidth, TextScreen::kRows * kCellHeight});
    // F3 at 40 feet to the inch (the smallest that fits is 34.024), which leaves a margin around
    // the lot on the VGA's 640 by 480.
    made.push_back({"screen-sketch.png",
                    shownAfter(std::string(kPlatKeys) + "<F3>40<Enter>").graphics, 640, 480});

    fs::create_directories(outputDir);
    int failures = 0;
    for (const Made& m : made) {
        const fs::path file = outputDir / m.name;
        writePng(m.picture, file);
        const auto written = readPng(file);
        if (!written || !sane(*written, m.width, m.height)) {
            std::cerr << "FAIL: " << file << " is no picture of the screen\n";
            ++failures;
            continue;
        }
        std::cout << "wrote " << file.string() << "\n";
        if (!referenceDir) continue;
        const auto reference = readPng(*referenceDir / m.name);
        if (!reference || reference->width != written->width ||
            reference->height != written->height || reference->pixels != written->pixels) {
            std::cerr << "FAIL: " << (*referenceDir / m.name).string()
                      << " no longer shows what the program draws; look at " << file.string()
                      << " and, if it is right, copy it there (scripts/readme-pictures)\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace veldorin

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: veldorin_readme_pictures OUTPUT_DIR [REFERENCE_DIR]\n";
        return 2;
    }
    try {
        std::optional<fs::path> reference;
        if (argc == 3) reference = argv[2];
        return veldorin::run(argv[1], reference);
    } catch (const std::exception& e) {
        std::cerr << "veldorin_readme_pictures: " << e.what() << "\n";
        return 1;
    }
}
