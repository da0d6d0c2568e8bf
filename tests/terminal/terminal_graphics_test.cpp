#include "terminal/terminal_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_png.h"
#include "platform/text_screen.h"
#include "sixel_decode.h"

namespace veldorin::terminal_graphics {
namespace {

TEST(TerminalAnswers, DeviceAttributesTellSixel) {
    struct Case {
        const char* replies;
        bool sixel;
    };
    for (const Case& c : {
             Case{"\033[?63;1;2;4;6;9;15;16;22;28c", true},          // xterm as a VT340
             Case{"\033[?64;1;2;6;9;15;16;17;18;21;22;28c", false},  // xterm as a VT420
             Case{"\033[?62;c", false},                              // kitty
             Case{"\033[?62;4;22c", true},                           // a VT220 class with sixel
             Case{"\033[?1;2c", false},                              // tmux
             Case{"\033[?1;2;4c", true},                             // tmux built with sixel
             Case{"\033[?1;4c", false},                              // a VT100's option bits
         }) {
        const TerminalAnswers a = parseAnswers(c.replies);
        EXPECT_TRUE(a.fenced) << c.replies + 1;
        EXPECT_EQ(a.sixel, c.sixel) << c.replies + 1;
        EXPECT_FALSE(a.kitty);
    }
}

TEST(TerminalAnswers, KittyAndTheCellSize) {
    const TerminalAnswers a = parseAnswers("\033_Gi=31;OK\033\\\033[6;20;9t\033[?62;c");
    EXPECT_TRUE(a.kitty);
    EXPECT_EQ(a.cellWidth, 9);
    EXPECT_EQ(a.cellHeight, 20);
    EXPECT_TRUE(a.fenced);
    // An error reply is no OK; without the device attributes the answers are not complete.
    const TerminalAnswers b = parseAnswers("\033_Gi=31;ENOTSUPPORTED:x\033\\");
    EXPECT_FALSE(b.kitty);
    EXPECT_FALSE(b.fenced);
    EXPECT_EQ(startupQuery(), "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[16t\033[c");
}

TEST(TerminalAnswers, ChoosingTheMethod) {
    const TerminalAnswers none;
    TerminalAnswers kitty;
    kitty.kitty = true;
    TerminalAnswers sixel;
    sixel.sixel = true;
    const auto method = [](std::optional<Method> setting, bool tmux, const TerminalAnswers& a) {
        return chooseMethod(setting, tmux, true, a).method;
    };
    EXPECT_EQ(method(std::nullopt, false, none), Method::Braille);
    EXPECT_EQ(method(std::nullopt, false, kitty), Method::Kitty);
    EXPECT_EQ(method(std::nullopt, false, sixel), Method::Sixel);
    EXPECT_EQ(method(std::nullopt, true, sixel), Method::Braille);
    EXPECT_EQ(method(Method::Sixel, false, none), Method::Sixel);
    EXPECT_EQ(method(Method::Kitty, false, none), Method::Kitty);
    EXPECT_EQ(method(Method::Braille, false, kitty), Method::Braille);
    EXPECT_TRUE(chooseMethod(std::nullopt, true, false, sixel).whyBraille.empty());
    EXPECT_TRUE(chooseMethod(Method::Braille, true, false, none).whyBraille.empty());
    // A way of pixels asked for and not to be had: braille, and the reason.
    const MethodChoice inTmux = chooseMethod(Method::Sixel, true, true, sixel);
    EXPECT_EQ(inTmux.method, Method::Braille);
    EXPECT_EQ(inTmux.whyBraille,
              "VELDORIN_GRAPHICS=sixel: tmux passes no sixel pictures on, so the sketch is drawn "
              "in braille");
    const MethodChoice noSize = chooseMethod(Method::Kitty, false, false, kitty);
    EXPECT_EQ(noSize.method, Method::Braille);
    EXPECT_EQ(noSize.whyBraille,
              "VELDORIN_GRAPHICS=kitty: the terminal tells no size of its pixels, so the sketch "
              "is drawn in braille");
    EXPECT_EQ(methodFromSetting("kitty"), Method::Kitty);
    EXPECT_EQ(methodFromSetting("sixel"), Method::Sixel);
    EXPECT_EQ(methodFromSetting("braille"), Method::Braille);
    EXPECT_EQ(methodFromSetting(""), std::nullopt);
    EXPECT_EQ(methodFromSetting("iterm"), std::nullopt);
    EXPECT_EQ(methodFromSetting("SIXEL"), Method::Sixel);
    for (const char* known : {"", "sixel", "Kitty", "braille"})
        EXPECT_TRUE(knownGraphicsSetting(known)) << known;
    for (const char* unknown : {"iterm", "pixels", " sixel", "sixel,kitty"})
        EXPECT_FALSE(knownGraphicsSetting(unknown)) << unknown;
    EXPECT_EQ(graphicsSettingWords(), "sixel, kitty, braille");
}

TEST(PictureFit, TheScreensShapeWholeMultiplesAcross) {
    struct Case {
        int w, h, windowW, windowH, width, height;
    };
    for (const Case& c : {
             Case{640, 480, 720, 480, 640, 480},     // kitty's 80x24 usable rows of 9x20
             Case{640, 480, 1600, 1000, 1280, 960},  // twice
             Case{640, 200, 720, 480, 640, 480},     // CGA pixels are tall: 2.4 times down
             Case{640, 200, 1400, 1000, 1280, 960}, Case{640, 350, 800, 500, 640, 480},  // EGA
             Case{720, 348, 720, 480, 640, 480},  // Hercules: reduced across to keep the shape
             Case{720, 348, 1500, 1200, 1440, 1080},
             Case{640, 480, 480, 325, 433, 324},  // too small: reduced, 4:3
         }) {
        const PictureSize s = fitPicture(c.w, c.h, c.windowW, c.windowH);
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h << " in " << c.windowW << "x" << c.windowH;
        EXPECT_EQ(s.height, c.height)
            << c.w << "x" << c.h << " in " << c.windowW << "x" << c.windowH;
    }
    // Whatever the window, the shape stays that of the screen.
    for (int windowW = 300; windowW <= 2000; windowW += 77)
        for (int windowH = 200; windowH <= 1500; windowH += 59) {
            const PictureSize s = fitPicture(640, 200, windowW, windowH);
            EXPECT_NEAR(static_cast<double>(s.width) / s.height, 4.0 / 3, 0.01)
                << windowW << "x" << windowH;
            EXPECT_LE(s.width, windowW);
            EXPECT_LE(s.height, windowH);
        }
}

Bitmap diagonal(int w, int h) {
    Bitmap b{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0)};
    for (int x = 0; x < w; ++x)
        b.lit[static_cast<std::size_t>((x * (h - 1) / (w - 1)) * w + x)] = 1;
    return b;
}

TEST(PictureFit, ResizingRepeatsOrPoolsPixels) {
    const Bitmap line = diagonal(9, 5);
    const Bitmap big = resize(line, {18, 15});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 18; ++x)
            EXPECT_EQ(big.at(x, y), line.at(x / 2, y / 3)) << x << "," << y;
    // A one-pixel line reduced to a third stays a line in every column.
    const Bitmap small = resize(diagonal(300, 200), {100, 67});
    for (int x = 0; x < 100; ++x) {
        bool any = false;
        for (int y = 0; y < 67; ++y)
            any = any || small.at(x, y);
        EXPECT_TRUE(any) << x;
    }
}

TEST(SixelImage, DecodesToItsPixels) {
    Bitmap b = diagonal(13, 7);
    b.lit[0] = 1;
    b.lit[12] = 1;
    const std::string sixel = sixelImage(b, Rgb{255, 255, 255});
    ASSERT_FALSE(sixel.empty());
    EXPECT_EQ(sixel.rfind("\033P", 0), 0u);

    const test::DecodedSixel decoded = test::decodeSixel(sixel);
    EXPECT_EQ(decoded.width, 13);
    EXPECT_EQ(decoded.height, 7);
    ASSERT_EQ(decoded.pixels.size(), 13u * 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            const Rgb p = decoded.at(x, y);
            EXPECT_EQ(p.r == 255 && p.g == 255, b.at(x, y)) << x << "," << y;
        }
}

std::string fromBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        bits = bits << 6 | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

TEST(KittyImage, ChunksOfAPngOfItsPixels) {
    // Big enough for several chunks: noise does not compress.
    Bitmap b{200, 150, std::vector<std::uint8_t>(200 * 150, 0)};
    unsigned seed = 12345;
    for (auto& p : b.lit) {
        seed = seed * 1103515245 + 12345;
        p = (seed >> 16) & 1;
    }
    const std::string out = kittyImage(b, Rgb{255, 255, 85});
    std::string payload;
    int chunks = 0;
    bool ended = false;
    for (std::size_t at = 0; at < out.size();) {
        ASSERT_EQ(out.compare(at, 3, "\033_G"), 0);
        const std::size_t semicolon = out.find(';', at);
        const std::size_t end = out.find("\033\\", at);
        ASSERT_NE(end, std::string::npos);
        const std::string keys = out.substr(at + 3, semicolon - at - 3);
        if (chunks == 0) {
            EXPECT_EQ(keys.rfind("a=T,f=100,", 0), 0u) << keys;
        }
        EXPECT_LE(end - semicolon - 1, 4096u);
        ended = keys.find("m=0") != std::string::npos;
        payload += out.substr(semicolon + 1, end - semicolon - 1);
        ++chunks;
        at = end + 2;
    }
    EXPECT_GT(chunks, 1);
    EXPECT_TRUE(ended);
    const auto image = decodePng(fromBase64(payload));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(image->pixels[static_cast<std::size_t>(y * 200 + x)],
                      b.at(x, y) ? (Rgb{255, 255, 85}) : Rgb{})
                << x << "," << y;
}

TEST(BrailleFrame, DotsAndText) {
    TextScreen screen;
    GraphicsAdapter g(screen);
    g.install(Adapter::CGA);
    g.registerDriver(graphics::DriverImage::Cga);
    int driver = graphics::kDetect;
    int mode = 0;
    g.initGraph(driver, mode, "");
    // 640x200 on 80x25 cells: 133x100 dots, so a dot is about 4.8 by 2 pixels.
    g.moveTo(0, 0);
    g.lineRel(0, 0);
    g.moveTo(639, 199);
    g.lineRel(0, 0);
    g.outTextXY(0, 100, "Hi");
    const BrailleFrame f = brailleFrame(g, 80, 25);
    EXPECT_EQ(f.columns, 67);
    EXPECT_EQ(f.rows, 25);
    EXPECT_EQ(f.left, 6);
    EXPECT_EQ(f.top, 0);
    EXPECT_EQ(f.cells[0], U'\u2801');  // the top-left dot
    // 99 dot rows: the last pixel row lands in the third dot row of the last cell row.
    EXPECT_EQ(f.cells.back(), U'\u2804');
    EXPECT_EQ(f.cells[1], U' ');
    EXPECT_EQ(f.cells[12 * 67 + 0], U'H');
    EXPECT_EQ(f.cells[12 * 67 + 1], U'i');
    EXPECT_EQ(f.colours[0], 1);
}

}  // namespace
}  // namespace veldorin::terminal_graphics
