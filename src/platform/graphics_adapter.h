// The PC's graphics adapter and its driver-based graphics library, in one: the drivers linked
// into the program are registered, detection finds the adapter the platform was set up with,
// and the drawing operations paint a framebuffer of the mode's size that each face shows in its
// own way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_drivers.h"

namespace veldorin {

class TextScreen;

// The adapters that detection can find; None stands for a machine without graphics.
enum class Adapter { CGA, MCGA, EGA, EGA64, EGAMono, Hercules, ATT400, VGA, PC3270, None };

// The setting's words: CGA, MCGA, EGA, EGA64, EGAMONO, HERC, ATT400, VGA, PC3270, NONE (upper
// or lower case). Empty gives the default, VGA; an unknown word gives nothing.
std::optional<Adapter> adapterFromSetting(std::string_view setting);
// "CGA, MCGA, ..., NONE", for the message that refuses an unknown word.
std::string adapterSettingWords();

namespace graphics {

// The library's text for a result code.
std::string errorMessage(int code);

// The driver images linked into the program, in the order they are registered.
enum class DriverImage { Cga, EgaVga, Herc, Att, Pc3270 };

}  // namespace graphics

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The sixteen colours of the EGA and VGA default palette, which the text colours share.
inline constexpr std::array<Rgb, 16> kDefaultPalette16 = {{{0, 0, 0},
                                                           {0, 0, 170},
                                                           {0, 170, 0},
                                                           {0, 170, 170},
                                                           {170, 0, 0},
                                                           {170, 0, 170},
                                                           {170, 85, 0},
                                                           {170, 170, 170},
                                                           {85, 85, 85},
                                                           {85, 85, 255},
                                                           {85, 255, 85},
                                                           {85, 255, 255},
                                                           {255, 85, 85},
                                                           {255, 85, 255},
                                                           {255, 255, 85},
                                                           {255, 255, 255}}};

// Colour numbers, one byte a pixel, row by row from the top-left.
struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool lit(int x, int y) const { return at(x, y) != 0; }
};

// A text the program wrote in graphics: where its top-left corner is and in which colour.
struct GraphicsText {
    int x = 0;
    int y = 0;
    std::string text;  // code page 437
    int colour = 0;
};

class GraphicsAdapter {
  public:
    explicit GraphicsAdapter(TextScreen& screen) : screen_(screen) {}

    // Which adapter detection finds (default VGA).
    void install(Adapter adapter) { installed_ = adapter; }
    Adapter installed() const { return installed_; }
    // The driver number detection reports for it, without initialising anything; kNotDetected
    // on a machine without graphics.
    int detectedDriver() const;

    // Makes a linked driver available from memory; the result is its driver number, or a
    // negative result code.
    int registerDriver(graphics::DriverImage image);
    // driver kDetect: detection fills in driver and mode. On failure driver holds the result
    // code and the display stays as it was. A driver that was not registered is looked for as a
    // file in path and never found there.
    void initGraph(int& driver, int& mode, std::string_view path);
    // The result of the last operation, then 0 again.
    int graphResult();
    // Back to the text mode in use before graphics: an empty text screen, cursor home.
    void closeGraph();
    // The console set a text mode itself: the display shows text, graphics stay initialised.
    void textModeSet();
    void setGraphMode(int mode);
    void setTextStyle(int font, int direction, int size);
    void outTextXY(int x, int y, std::string_view text);
    void moveTo(long x, long y);
    void lineRel(long dx, long dy);
    void line(long x1, long y1, long x2, long y2);
    void setColor(int colour);
    int getMaxColor() const;
    int getMaxX() const { return framebuffer_.width - 1; }
    int getMaxY() const { return framebuffer_.height - 1; }

    // What the faces show and tests read.
    bool showing() const { return showing_; }
    const Framebuffer& framebuffer() const { return framebuffer_; }
    const std::vector<GraphicsText>& texts() const { return texts_; }
    // Counts every change to what the display shows.
    std::uint64_t generation() const { return generation_; }
    // The screen colour of a pixel value in the mode in use.
    Rgb colourOf(std::uint8_t pixel) const;
    int driver() const { return driver_; }
    int mode() const { return mode_; }

    // Each operation as a line of text, when asked for (the headless face).
    void keepLog(bool on) { logging_ = on; }
    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }

  private:
    void record(std::string line);
    void clearDevice();
    void plot(long x, long y);
    void drawLine(long x1, long y1, long x2, long y2);

    TextScreen& screen_;
    Adapter installed_ = Adapter::VGA;
    std::array<bool, 5> registered_{};
    bool initialised_ = false;
    bool showing_ = false;
    int result_ = graphics::kOk;
    int driver_ = 0;
    int mode_ = 0;
    int colour_ = 0;
    long x_ = 0;
    long y_ = 0;
    Framebuffer framebuffer_;
    std::vector<GraphicsText> texts_;
    std::uint64_t generation_ = 0;
    bool logging_ = false;
    std::vector<std::string> log_;
};

}  // namespace veldorin
