/*
 * Checks that the adapter picks a driver and mode for the hardware installed, draws lines and text
 * into its framebuffer, and gives back a blank text screen on closing. A test starts graphics with
 * initGraph, draws, and then reads single pixels. Errors wait in graphResult(), which clears them
 * as it is read, so a test that needs the code twice must keep it. The closing tests cover the
 * words of the adapter setting and the coding of a framebuffer as PNG.
 */
#include "platform/graphics_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics_font.h"
#include "platform/graphics_png.h"
#include "platform/text_screen.h"

namespace veldorin {
namespace {

struct Graphics {
    TextScreen screen;
    // The adapter works on the screen above it, which is declared first so that it is built before
    // the adapter and destroyed after it.
    GraphicsAdapter g{screen};

    // Registers the driver images along with the adapter, so initGraph finds its driver in memory
    // and has no file to look for.
    explicit Graphics(Adapter a = Adapter::VGA) {
        g.install(a);
        for (auto image : {graphics::DriverImage::Cga, graphics::DriverImage::EgaVga,
                           graphics::DriverImage::Herc, graphics::DriverImage::Att,
                           graphics::DriverImage::Pc3270})
            g.registerDriver(image);
    }
    // The result handed back has been read and so cleared, which lets a test look at later errors
    // alone. The driver and mode that initGraph fills in are dropped.
    int init() {
        int driver = graphics::kDetect;
        int mode = 0;
        g.initGraph(driver, mode, "");
        return g.graphResult();
    }
};

TEST(GraphicsAdapter, DetectionReportsTheRealAdapter) {
    struct Case {
        Adapter adapter;
        int driver, mode, width, height, maxColour;
    };
    for (const Case& c :
         {Case{Adapter::CGA, 1, 4, 640, 200, 1}, Case{Adapter::MCGA, 2, 5, 640, 480, 1},
          Case{Adapter::EGA, 3, 1, 640, 350, 15}, Case{Adapter::EGA64, 4, 1, 640, 350, 3},
          Case{Adapter::EGAMono, 5, 3, 640, 350, 1}, Case{Adapter::Hercules, 7, 0, 720, 348, 1},
          Case{Adapter::ATT400, 8, 5, 640, 400, 1}, Case{Adapter::VGA, 9, 2, 640, 480, 15},
          Case{Adapter::PC3270, 10, 0, 720, 350, 1}}) {
        Graphics t(c.adapter);
        int driver = graphics::kDetect;
        // No row of the table expects -1, so the right number can only have been written by
        // initGraph.
        int mode = -1;
        t.g.initGraph(driver, mode, "");
        EXPECT_EQ(t.g.graphResult(), 0);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(mode, c.mode);
        // Coordinates count from 0, so a width of 640 gives 639 as the last column. The highest
        // colour is likewise one less than the number of colours.
        EXPECT_EQ(t.g.getMaxX(), c.width - 1);
        EXPECT_EQ(t.g.getMaxY(), c.height - 1);
        EXPECT_EQ(t.g.getMaxColor(), c.maxColour);
        EXPECT_TRUE(t.g.showing());
    }
}

TEST(GraphicsAdapter, NoAdapterIsNotDetected) {
    Graphics t(Adapter::None);
    int driver = graphics::kDetect;
    int mode = 0;
    t.g.initGraph(driver, mode, "");
    // The error replaces the driver number as well as waiting in graphResult(), so a caller can
    // notice it in either place.
    EXPECT_EQ(driver, -2);
    EXPECT_EQ(t.g.graphResult(), -2);
    EXPECT_EQ(t.g.graphResult(), 0);  // read once
    EXPECT_FALSE(t.g.showing());
    EXPECT_EQ(graphics::errorMessage(-2), "Graphics hardware not detected");
    EXPECT_EQ(graphics::errorMessage(0), "No error");
}

TEST(GraphicsAdapter, AnUnregisteredDriverIsLookedForAsAFile) {
    TextScreen screen;
    // Built without the Graphics helper, which would register the other images too. The adapter
    // detected here needs a driver other than the CGA one.
    GraphicsAdapter g(screen);
    g.registerDriver(graphics::DriverImage::Cga);
    int driver = graphics::kDetect;
    int mode = 0;
    g.initGraph(driver, mode, "");
    EXPECT_EQ(driver, graphics::kFileNotFound);
    EXPECT_EQ(g.graphResult(), graphics::kFileNotFound);
    EXPECT_EQ(graphics::errorMessage(graphics::kFileNotFound), "Device driver file not found");
}

TEST(GraphicsAdapter, ModesOfTheDriver) {
    Graphics t(Adapter::VGA);
    t.init();
    // Mode 0 has 200 lines where the detected VGA mode has 480, so the height shows which mode is
    // in force.
    t.g.setGraphMode(0);
    EXPECT_EQ(t.g.graphResult(), 0);
    EXPECT_EQ(t.g.framebuffer().height, 200);
    t.g.setGraphMode(4);
    EXPECT_EQ(t.g.graphResult(), graphics::kInvalidMode);
    // A refused mode leaves the framebuffer of the mode before it.
    EXPECT_EQ(t.g.framebuffer().height, 200);
}

TEST(GraphicsAdapter, CloseGivesAnEmptyTextScreen) {
    Graphics t;
    // Set before graphics start, to show that closing blanks the cells and sends the cursor home
    // but keeps the colour.
    t.screen.setForeground(14);
    t.screen.write("some text");
    t.init();
    t.g.closeGraph();
    EXPECT_FALSE(t.g.showing());
    EXPECT_EQ(t.screen.rowText(1), std::string(80, ' '));
    EXPECT_EQ(t.screen.column(), 1);
    EXPECT_EQ(t.screen.row(), 1);
    EXPECT_EQ(t.screen.foreground(), 14);
}

TEST(GraphicsAdapter, LinesIncludeBothEnds) {
    Graphics t;
    t.init();
    t.g.setColor(15);
    t.g.moveTo(10, 10);
    t.g.lineRel(5, 0);
    for (int x = 10; x <= 15; ++x)
        EXPECT_EQ(t.g.framebuffer().at(x, 10), 15) << x;
    EXPECT_FALSE(t.g.framebuffer().lit(16, 10));
    EXPECT_FALSE(t.g.framebuffer().lit(9, 10));
    // The current point moved; a line by absolute points leaves it.
    t.g.line(100, 100, 103, 106);
    // Starts from (15,10), where the first lineRel ended, and so reaches (15,12). Had line() moved
    // the current point, this would start at (103,106).
    t.g.lineRel(0, 2);
    EXPECT_TRUE(t.g.framebuffer().lit(15, 12));
    EXPECT_TRUE(t.g.framebuffer().lit(100, 100));
    EXPECT_TRUE(t.g.framebuffer().lit(103, 106));
    // Colour 0 draws the background.
    t.g.setColor(0);
    t.g.line(10, 10, 15, 10);
    EXPECT_FALSE(t.g.framebuffer().lit(12, 10));
}

// A line in each octant, and along the axes and diagonals: one pixel for every step along its
// longer axis, each the nearest to the true line (a tie either way), and nothing else.
TEST(GraphicsAdapter, LinesInEveryOctant) {
    struct Case {
        int dx, dy;
    };
    for (const Case& c :
         {Case{10, 3}, Case{3, 10}, Case{-3, 10}, Case{-10, 3}, Case{-10, -3}, Case{-3, -10},
          Case{3, -10}, Case{10, -3}, Case{7, 0}, Case{0, 7}, Case{-7, 0}, Case{0, -7}, Case{6, 6},
          Case{-6, 6}, Case{-6, -6}, Case{6, -6}, Case{9, 4}, Case{-4, -9}}) {
        // A fresh screen for each line, since the count below takes in every lit pixel.
        Graphics t;
        t.init();
        // The middle of 640 by 480, so lines of at most 10 steps never reach an edge and are not
        // clipped.
        const int x0 = 320, y0 = 240;
        t.g.line(x0, y0, x0 + c.dx, y0 + c.dy);
        const Framebuffer& fb = t.g.framebuffer();
        // On a diagonal both axes are equally long and either would do. The longer axis is never 0
        // in these cases, so the divisions below are sound.
        const bool acrossMajor = std::abs(c.dx) >= std::abs(c.dy);
        const int steps = std::max(std::abs(c.dx), std::abs(c.dy));
        int lit = 0;
        for (int y = 0; y < fb.height; ++y)
            for (int x = 0; x < fb.width; ++x)
                if (fb.lit(x, y)) ++lit;
        // Both ends are drawn, so (10,3) lights 11 pixels. Together with one pixel found at each
        // step, this count leaves no room for a stray one.
        EXPECT_EQ(lit, steps + 1) << c.dx << "," << c.dy;
        for (int i = 0; i <= steps; ++i) {
            // The pixel of step i along the longer axis, and where the true line crosses it.
            const int major = (acrossMajor ? (c.dx < 0 ? -i : i) : (c.dy < 0 ? -i : i));
            const double minor = acrossMajor ? static_cast<double>(major) * c.dy / c.dx
                                             : static_cast<double>(major) * c.dx / c.dy;
            bool found = false;
            // For (3,10) at step 5 the true line lies at 5 * 3 / 10 = 1.5, so the pixels 1 and 2
            // are tried; it is a tie and either passes.
            for (int m = static_cast<int>(std::floor(minor - 0.5));
                 m <= static_cast<int>(std::ceil(minor + 0.5)); ++m) {
                const int x = x0 + (acrossMajor ? major : m);
                const int y = y0 + (acrossMajor ? m : major);
                if (fb.lit(x, y)) {
                    // The small allowance keeps a tie of exactly one half from failing through
                    // rounding in the division.
                    EXPECT_LE(std::abs(m - minor), 0.5 + 1e-9)
                        << c.dx << "," << c.dy << " step " << i;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << c.dx << "," << c.dy << " step " << i;
        }
        EXPECT_TRUE(fb.lit(x0, y0));
        EXPECT_TRUE(fb.lit(x0 + c.dx, y0 + c.dy));
    }
}

TEST(GraphicsAdapter, LinesAreClippedToTheScreen) {
    Graphics t(Adapter::CGA);
    t.init();
    t.g.moveTo(-100, 100);
    // Runs from x = -100 to x = 900 and so crosses both edges; the first and last columns must
    // still be lit.
    t.g.lineRel(1000, 0);
    EXPECT_TRUE(t.g.framebuffer().lit(0, 100));
    EXPECT_TRUE(t.g.framebuffer().lit(639, 100));
    // Far past the screen in both directions, still drawn where it crosses it.
    t.g.line(-2'000'000'000L, 50, 2'000'000'000L, 50);
    EXPECT_TRUE(t.g.framebuffer().lit(320, 50));
    t.g.line(-5, -5, -1, -1);
    // A line wholly outside is dropped; moving its points to the nearest edge would light this
    // corner.
    EXPECT_FALSE(t.g.framebuffer().lit(0, 0));
}

TEST(GraphicsAdapter, TextInTheBuiltInFont) {
    const Font8x8& font = builtInFont();
    // Stops the test when the font is not there, since the glyph checks would then mean nothing.
    ASSERT_TRUE(font.loaded) << "the fonts-pc package is not installed";
    // The PC's capital A: two columns of two pixels under a point.
    EXPECT_EQ(font.glyphs['A'][0], 0x30);
    // The crossbar: 0xFC is 11111100 in binary, six pixels from the left. The highest bit is the
    // leftmost pixel.
    EXPECT_EQ(font.glyphs['A'][4], 0xFC);
    EXPECT_EQ(font.glyphs[' '], Glyph8x8{});
    EXPECT_EQ(font.glyphs[219], (Glyph8x8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    Graphics t;
    t.init();
    t.g.outTextXY(16, 8, "AA");
    const Framebuffer& fb = t.g.framebuffer();
    // Goes over both letters, unlit pixels included. Column 9 is the second pixel of the second A:
    // 9 % 8 = 1, and 0x80 >> 1 picks its bit.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 16; ++column)
            EXPECT_EQ(fb.lit(16 + column, 8 + row),
                      (font.glyphs['A'][row] & (0x80 >> (column % 8))) != 0)
                << column << "," << row;
    // Besides the pixels, the adapter keeps the words of each call with their colour, here the one
    // in force when none has been set.
    ASSERT_EQ(t.g.texts().size(), 1u);
    EXPECT_EQ(t.g.texts()[0].text, "AA");
    EXPECT_EQ(t.g.texts()[0].colour, 15);
}

TEST(GraphicsAdapter, Settings) {
    EXPECT_EQ(adapterFromSetting(""), Adapter::VGA);
    EXPECT_EQ(adapterFromSetting("CGA"), Adapter::CGA);
    EXPECT_EQ(adapterFromSetting("egamono"), Adapter::EGAMono);
    EXPECT_EQ(adapterFromSetting("HERC"), Adapter::Hercules);
    EXPECT_EQ(adapterFromSetting("NONE"), Adapter::None);
    // An unknown word gives no adapter value, which is not the same as NONE, a setting of its own.
    EXPECT_EQ(adapterFromSetting("XGA"), std::nullopt);
    EXPECT_EQ(adapterSettingWords(),
              "CGA, MCGA, EGA, EGA64, EGAMONO, HERC, ATT400, VGA, PC3270, NONE");
}

TEST(GraphicsPng, RoundTrip) {
    Graphics t;
    t.init();
    t.g.setColor(14);
    t.g.line(0, 0, 639, 479);
    const RgbImage image = framebufferImage(t.g);
    const auto back = decodePng(encodePng(image));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 480);
    EXPECT_TRUE(back->pixels == image.pixels);
    // The line starts in the top left corner, so pixel 0 carries colour 14, which the palette
    // turns into bright yellow.
    EXPECT_EQ(back->pixels[0], (Rgb{255, 255, 85}));
    // Bytes that are no PNG give an empty result instead of an exception.
    EXPECT_FALSE(decodePng("not a picture"));
}

}  // namespace
}  // namespace veldorin
