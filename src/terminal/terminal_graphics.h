// How the terminal face shows the graphics screen: as pixels where the terminal has said that it
// speaks sixel or the kitty graphics protocol, otherwise as braille characters, two by four dots
// a cell. The pieces here are pure: the start-up query and its replies, the fitting to the
// window, and the three encodings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_adapter.h"

namespace veldorin::terminal_graphics {

enum class Method { Braille, Sixel, Kitty };

// VELDORIN_GRAPHICS: "sixel", "kitty" or "braille", in upper or lower case; nothing for anything
// else, and for an empty setting, which leaves the choice to the terminal's answers.
std::optional<Method> methodFromSetting(std::string_view setting);
// Whether the setting is empty or one of those words: VELDORIN refuses to start with any other.
bool knownGraphicsSetting(std::string_view setting);
// "sixel, kitty, braille", for the message that refuses an unknown word.
std::string graphicsSettingWords();

// What the terminal told about itself.
struct TerminalAnswers {
    bool kitty = false;   // answered the kitty graphics query with OK
    bool sixel = false;   // device attributes list sixel
    bool fenced = false;  // the device attributes, which come last, arrived
    int cellWidth = 0;    // pixels, 0 when not told
    int cellHeight = 0;
};
// The kitty query, the cell size in pixels, then the device attributes that every terminal
// answers, as the fence after which no other reply will come.
std::string startupQuery();
TerminalAnswers parseAnswers(std::string_view replies);

// Writes the query to out and reads the replies from in (a terminal), waiting at most
// timeoutMs for the fence; the terminal's modes are put back as they were.
TerminalAnswers askTerminal(int in, int out, int timeoutMs);

// Which way to show graphics: the setting if there is one, braille inside tmux, else the
// terminal's answers. A setting of sixel or kitty that cannot be honoured (inside tmux, which
// passes neither on, or on a terminal that tells no size of its pixels) gives braille, and
// whyBraille says why in a line for the user.
struct MethodChoice {
    Method method = Method::Braille;
    std::string whyBraille;
};
MethodChoice chooseMethod(std::optional<Method> setting, bool insideTmux, bool pixelSizeKnown,
                          const TerminalAnswers& answers);

// A one-bit picture: which pixels are lit.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lit;  // 0 or 1, row by row
    bool at(int x, int y) const {
        return lit[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] != 0;
    }
};
Bitmap litPixels(const Framebuffer& framebuffer);

// The size of a picture of the framebuffer that fills a window of the given pixel size in the
// 4:3 shape of the screen the adapter drove, whatever its pixels: as wide as a whole multiple of
// the framebuffer when one fits, or else a reduction of it.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize fitPicture(int framebufferWidth, int framebufferHeight, int windowWidth,
                       int windowHeight);
// The bitmap resized: whole multiples repeat each pixel, a reduction lights a pixel when any
// pixel of its area is lit, so that no thin line breaks up.
Bitmap resize(const Bitmap& bitmap, PictureSize size);

// A sixel image of two colours, black and the given one.
std::string sixelImage(const Bitmap& bitmap, Rgb colour);
// A kitty graphics image: a PNG in base64 chunks, shown at the cursor, the cursor left there.
std::string kittyImage(const Bitmap& bitmap, Rgb colour);
// Removes every kitty image from the screen.
std::string kittyDelete();

// The graphics screen in braille cells over a window of columns by rows, with the texts written
// in graphics put in as characters. A cell that holds figure dots keeps them: when the figure
// takes cells of a text's row, the texts stand in a row of their own above the picture, and the
// picture is drawn a row smaller if the window has none to spare.
struct BrailleFrame {
    int left = 0;  // the first cell column and row used, from 0
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::vector<char32_t>
        cells;  // columns x rows, row by row: a braille pattern, a text or a blank
    std::vector<std::uint8_t> colours;  // the brightest pixel value behind each cell
};
BrailleFrame brailleFrame(const GraphicsAdapter& adapter, int windowColumns, int windowRows);

}  // namespace veldorin::terminal_graphics
