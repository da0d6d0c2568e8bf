// A square plat comes out square on every adapter, in the pictures the terminal shows: the
// picture of pixels (sixel, decoded back; the kitty protocol sends the same bitmap as a PNG) and
// braille dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sixel_decode.h"
#include "support/program_run.h"
#include "terminal/terminal_graphics.h"

namespace veldorin {
namespace {

using namespace terminal_graphics;

// The least box around what is lit in a picture, the caption (in the top sixteenth of the left
// third) and the north arrow (in the right twentieth) left out.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    double aspect() const { return static_cast<double>(right - left) / (bottom - top); }
};
template <typename Lit>
Box figureBox(int width, int height, Lit lit) {
    Box b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool corner = (y < height / 16 && x < width / 3) || x >= width * 19 / 20;
            if (corner || !lit(x, y)) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    return b;
}

// From the first start on, as a user goes: the PRINTER.DTA VELDORIN makes, a 100-foot square
// typed, F3 at 40 feet to the inch.
struct SquareSketch : test::ProgramRun {
    explicit SquareSketch(Adapter adapter) {
        withPrinterSettings = false;
        io.graphics().install(adapter);
        run(" Y1AN0000E100<Enter>N9000E100<Enter>S0000E100<Enter>N9000W100<Enter><F3>40<Enter>");
    }
};

TEST(SketchShape, ASquareIsSquareInEveryPicture) {
    for (Adapter adapter :
         {Adapter::CGA, Adapter::MCGA, Adapter::EGA, Adapter::EGA64, Adapter::EGAMono,
          Adapter::Hercules, Adapter::ATT400, Adapter::VGA, Adapter::PC3270}) {
        SquareSketch r(adapter);
        const GraphicsAdapter& g = r.io.graphics();
        ASSERT_TRUE(g.showing());
        const Framebuffer& fb = g.framebuffer();
        SCOPED_TRACE(std::to_string(fb.width) + "x" + std::to_string(fb.height));

        // Pixels: kitty's 80 by 24 cells of 9 by 20 left free of the last row, as the face asks.
        const PictureSize size = fitPicture(fb.width, fb.height, 720, 480);
        const Bitmap picture = resize(litPixels(fb), size);
        const test::DecodedSixel sixel = test::decodeSixel(sixelImage(picture, Rgb{255, 255, 255}));
        ASSERT_EQ(sixel.width, size.width);
        ASSERT_EQ(sixel.height, size.height);
        const Box onSixel = figureBox(sixel.width, sixel.height,
                                      [&](int x, int y) { return sixel.at(x, y).r == 255; });
        EXPECT_NEAR(onSixel.aspect(), 1, 0.03);

        // Braille in an 80 by 25 pane: two by four dots a cell, about square.
        const BrailleFrame f = brailleFrame(g, 80, 25);
        const auto dotLit = [&](int x, int y) {
            const char32_t ch = f.cells[static_cast<std::size_t>((y / 4) * f.columns + x / 2)];
            static constexpr int kBits[4][2] = {
                {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
            return ch >= 0x2800 && ch <= 0x28FF &&
                   ((ch - 0x2800) & static_cast<char32_t>(kBits[y % 4][x % 2])) != 0;
        };
        const Box inBraille = figureBox(f.columns * 2, f.rows * 4, dotLit);
        EXPECT_NEAR(inBraille.aspect(), 1, 0.06);
    }
}

}  // namespace
}  // namespace veldorin
