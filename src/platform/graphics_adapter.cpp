#include "platform/graphics_adapter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/graphics_font.h"
#include "platform/text_screen.h"

namespace veldorin {

namespace {

struct Mode {
    int number;
    int width;
    int height;
    int maxColour;
};

struct Driver {
    int number;
    graphics::DriverImage image;
    int defaultMode;  // the mode detection chooses: the adapter's best
    std::vector<Mode> modes;
};

const std::vector<Mode> kCgaModes = {
    {0, 320, 200, 3}, {1, 320, 200, 3}, {2, 320, 200, 3}, {3, 320, 200, 3}, {4, 640, 200, 1}};

const Driver* driverInfo(int number) {
    using graphics::DriverImage;
    static const std::vector<Driver> drivers = {
        {graphics::kCga, DriverImage::Cga, 4, kCgaModes},
        {graphics::kMcga,
         DriverImage::Cga,
         5,
         {{0, 320, 200, 3},
          {1, 320, 200, 3},
          {2, 320, 200, 3},
          {3, 320, 200, 3},
          {4, 640, 200, 1},
          {5, 640, 480, 1}}},
        {graphics::kEga, DriverImage::EgaVga, 1, {{0, 640, 200, 15}, {1, 640, 350, 15}}},
        {graphics::kEga64, DriverImage::EgaVga, 1, {{0, 640, 200, 15}, {1, 640, 350, 3}}},
        {graphics::kEgaMono, DriverImage::EgaVga, 3, {{3, 640, 350, 1}}},
        {graphics::kHercMono, DriverImage::Herc, 0, {{0, 720, 348, 1}}},
        {graphics::kAtt400,
         DriverImage::Att,
         5,
         {{0, 320, 200, 3},
          {1, 320, 200, 3},
          {2, 320, 200, 3},
          {3, 320, 200, 3},
          {4, 640, 200, 1},
          {5, 640, 400, 1}}},
        {graphics::kVga,
         DriverImage::EgaVga,
         2,
         {{0, 640, 200, 15}, {1, 640, 350, 15}, {2, 640, 480, 15}}},
        {graphics::kPc3270, DriverImage::Pc3270, 0, {{0, 720, 350, 1}}},
    };
    for (const Driver& d : drivers)
        if (d.number == number) return &d;
    return nullptr;
}

const Mode* modeInfo(const Driver& d, int mode) {
    for (const Mode& m : d.modes)
        if (m.number == mode) return &m;
    return nullptr;
}

int driverNumber(Adapter a) {
    switch (a) {
        case Adapter::CGA:
            return graphics::kCga;
        case Adapter::MCGA:
            return graphics::kMcga;
        case Adapter::EGA:
            return graphics::kEga;
        case Adapter::EGA64:
            return graphics::kEga64;
        case Adapter::EGAMono:
            return graphics::kEgaMono;
        case Adapter::Hercules:
            return graphics::kHercMono;
        case Adapter::ATT400:
            return graphics::kAtt400;
        case Adapter::VGA:
            return graphics::kVga;
        case Adapter::PC3270:
            return graphics::kPc3270;
        case Adapter::None:
            break;
    }
    return graphics::kNotDetected;
}

struct SettingWord {
    const char* word;
    Adapter adapter;
};
constexpr SettingWord kSettingWords[] = {
    {"CGA", Adapter::CGA},       {"MCGA", Adapter::MCGA},       {"EGA", Adapter::EGA},
    {"EGA64", Adapter::EGA64},   {"EGAMONO", Adapter::EGAMono}, {"HERC", Adapter::Hercules},
    {"ATT400", Adapter::ATT400}, {"VGA", Adapter::VGA},         {"PC3270", Adapter::PC3270},
    {"NONE", Adapter::None},
};

// The four-colour modes' first palette: background, green, red, brown.
constexpr std::array<Rgb, 4> kPalette4 = {
    {{0, 0, 0}, {85, 255, 85}, {255, 85, 85}, {255, 255, 85}}};

// Keeps the pen's position far from overflowing whatever a caller adds to it.
constexpr long kCoordinateLimit = 1'000'000'000L;
long clampCoordinate(long v) {
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace

std::optional<Adapter> adapterFromSetting(std::string_view setting) {
    if (setting.empty()) return Adapter::VGA;
    std::string upper;
    for (char c : setting)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const SettingWord& w : kSettingWords)
        if (upper == w.word) return w.adapter;
    return std::nullopt;
}

std::string adapterSettingWords() {
    std::string out;
    for (const SettingWord& w : kSettingWords) {
        if (!out.empty()) out += ", ";
        out += w.word;
    }
    return out;
}

std::string graphics::errorMessage(int code) {
    switch (code) {
        case kOk:
            return "No error";
        case kNoInitGraph:
            return "(BGI) graphics not installed";
        case kNotDetected:
            return "Graphics hardware not detected";
        case kFileNotFound:
            return "Device driver file not found";
        case kInvalidDriver:
            return "Invalid device driver file";
        case kNoLoadMem:
            return "Not enough memory to load driver";
        case kNoScanMem:
            return "Out of memory in scan fill";
        case kNoFloodMem:
            return "Out of memory in flood fill";
        case kFontNotFound:
            return "Font file not found";
        case kNoFontMem:
            return "Not enough memory to load font";
        case kInvalidMode:
            return "Invalid graphics mode for selected driver";
        case kError:
            return "Graphics error";
        case kIoError:
            return "Graphics I/O error";
        case kInvalidFont:
            return "Invalid font file";
        case kInvalidFontNum:
            return "Invalid font number";
        case kInvalidVersion:
            return "Invalid version of file";
        default:
            return "Graphics error (" + std::to_string(code) + ")";
    }
}

int GraphicsAdapter::detectedDriver() const {
    return driverNumber(installed_);
}

void GraphicsAdapter::record(std::string line) {
    if (logging_) log_.push_back(std::move(line));
}

int GraphicsAdapter::registerDriver(graphics::DriverImage image) {
    registered_[static_cast<std::size_t>(image)] = true;
    int number = 0;
    switch (image) {
        case graphics::DriverImage::Cga:
            number = graphics::kCga;
            break;
        case graphics::DriverImage::EgaVga:
            number = graphics::kEga;
            break;
        case graphics::DriverImage::Herc:
            number = graphics::kHercMono;
            break;
        case graphics::DriverImage::Att:
            number = graphics::kAtt400;
            break;
        case graphics::DriverImage::Pc3270:
            number = graphics::kPc3270;
            break;
    }
    result_ = graphics::kOk;
    record("registerDriver " + std::to_string(number));
    return number;
}

void GraphicsAdapter::initGraph(int& driver, int& mode, std::string_view path) {
    auto fail = [&](int code) {
        result_ = code;
        driver = code;
        record("initGraph -> " + std::to_string(code));
    };
    int number = driver;
    int chosenMode = mode;
    if (number == graphics::kDetect) {
        number = driverNumber(installed_);
        if (number < 0) return fail(graphics::kNotDetected);
        chosenMode = driverInfo(number)->defaultMode;
    }
    const Driver* d = driverInfo(number);
    if (!d) return fail(graphics::kInvalidDriver);
    // The drivers come only from memory: no driver file lies anywhere the path could name.
    (void)path;
    if (!registered_[static_cast<std::size_t>(d->image)]) return fail(graphics::kFileNotFound);
    if (!modeInfo(*d, chosenMode)) return fail(graphics::kInvalidMode);
    driver = number;
    mode = chosenMode;
    driver_ = number;
    initialised_ = true;
    result_ = graphics::kOk;
    record("initGraph -> driver " + std::to_string(number) + " mode " + std::to_string(chosenMode));
    setGraphMode(chosenMode);
}

int GraphicsAdapter::graphResult() {
    const int r = result_;
    result_ = graphics::kOk;
    return r;
}

void GraphicsAdapter::closeGraph() {
    record("closeGraph");
    initialised_ = false;
    showing_ = false;
    ++generation_;
    // Setting the text mode blanks the screen; the console's colours are its own.
    const int fg = screen_.foreground() + (screen_.blinking() ? 16 : 0);
    const int bg = screen_.background();
    screen_.textMode();
    screen_.setForeground(fg);
    screen_.setBackground(bg);
}

void GraphicsAdapter::textModeSet() {
    if (showing_) ++generation_;
    showing_ = false;
}

void GraphicsAdapter::clearDevice() {
    std::fill(framebuffer_.pixels.begin(), framebuffer_.pixels.end(), std::uint8_t{0});
    texts_.clear();
    x_ = 0;
    y_ = 0;
    ++generation_;
}

void GraphicsAdapter::setGraphMode(int mode) {
    const Driver* d = initialised_ ? driverInfo(driver_) : nullptr;
    if (!d) {
        result_ = graphics::kNoInitGraph;
        record("setGraphMode " + std::to_string(mode) + " -> " + std::to_string(result_));
        return;
    }
    const Mode* m = modeInfo(*d, mode);
    if (!m) {
        result_ = graphics::kInvalidMode;
        record("setGraphMode " + std::to_string(mode) + " -> " + std::to_string(result_));
        return;
    }
    mode_ = mode;
    framebuffer_.width = m->width;
    framebuffer_.height = m->height;
    framebuffer_.pixels.assign(static_cast<std::size_t>(m->width * m->height), 0);
    clearDevice();
    colour_ = m->maxColour;
    showing_ = true;
    result_ = graphics::kOk;
    record("setGraphMode " + std::to_string(mode));
}

void GraphicsAdapter::setTextStyle(int font, int direction, int size) {
    record("setTextStyle " + std::to_string(font) + " " + std::to_string(direction) + " " +
           std::to_string(size));
    // Only the built-in font is linked in; the stroked fonts would come from files.
    result_ = font == 0 ? graphics::kOk : graphics::kFontNotFound;
}

void GraphicsAdapter::outTextXY(int x, int y, std::string_view text) {
    record("outTextXY " + std::to_string(x) + " " + std::to_string(y) + " \"" + std::string(text) +
           "\"");
    if (!showing_) return;
    const Font8x8& font = builtInFont();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph8x8& g = font.glyphs[static_cast<unsigned char>(text[i])];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (g[static_cast<std::size_t>(row)] & (0x80u >> column))
                    plot(x + static_cast<long>(i) * 8 + column, y + row);
    }
    texts_.push_back({x, y, std::string(text), colour_});
    ++generation_;
}

void GraphicsAdapter::moveTo(long x, long y) {
    record("moveTo " + std::to_string(x) + " " + std::to_string(y));
    x_ = clampCoordinate(x);
    y_ = clampCoordinate(y);
}

void GraphicsAdapter::lineRel(long dx, long dy) {
    record("lineRel " + std::to_string(dx) + " " + std::to_string(dy));
    const long x2 = clampCoordinate(x_ + clampCoordinate(dx));
    const long y2 = clampCoordinate(y_ + clampCoordinate(dy));
    drawLine(x_, y_, x2, y2);
    x_ = x2;
    y_ = y2;
}

void GraphicsAdapter::line(long x1, long y1, long x2, long y2) {
    record("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
           " " + std::to_string(y2));
    drawLine(clampCoordinate(x1), clampCoordinate(y1), clampCoordinate(x2), clampCoordinate(y2));
}

void GraphicsAdapter::setColor(int colour) {
    record("setColor " + std::to_string(colour));
    if (colour < 0 || colour > getMaxColor()) {
        result_ = graphics::kError;
        return;
    }
    colour_ = colour;
}

int GraphicsAdapter::getMaxColor() const {
    const Driver* d = driverInfo(driver_);
    const Mode* m = d ? modeInfo(*d, mode_) : nullptr;
    return m ? m->maxColour : 1;
}

Rgb GraphicsAdapter::colourOf(std::uint8_t pixel) const {
    const int maxColour = getMaxColor();
    if (maxColour == 1) return pixel ? Rgb{255, 255, 255} : Rgb{};
    if (maxColour == 3) return kPalette4[pixel & 3];
    return kDefaultPalette16[pixel & 15];
}

void GraphicsAdapter::plot(long x, long y) {
    if (x < 0 || y < 0 || x >= framebuffer_.width || y >= framebuffer_.height) return;
    framebuffer_.pixels[static_cast<std::size_t>(y * framebuffer_.width + x)] =
        static_cast<std::uint8_t>(colour_);
}

void GraphicsAdapter::drawLine(long x1, long y1, long x2, long y2) {
    if (!showing_) return;
    ++generation_;
    const long w = framebuffer_.width;
    const long h = framebuffer_.height;
    // Wholly to one side of the screen: nothing of it shows.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= w && x2 >= w) || (y1 >= h && y2 >= h))
        return;
    // A line far longer than the screen is cut to the part near it first, so that it takes no
    // longer to draw than one across the screen.
    constexpr long kLongLine = 1L << 16;
    if (std::labs(x2 - x1) > kLongLine || std::labs(y2 - y1) > kLongLine) {
        double t0 = 0;
        double t1 = 1;
        const double fx = static_cast<double>(x1);
        const double fy = static_cast<double>(y1);
        const double ddx = static_cast<double>(x2 - x1);
        const double ddy = static_cast<double>(y2 - y1);
        const double p[4] = {-ddx, ddx, -ddy, ddy};
        const double q[4] = {fx + 1, static_cast<double>(w) - fx, fy + 1,
                             static_cast<double>(h) - fy};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1) return;
        return drawLine(std::lround(fx + t0 * ddx), std::lround(fy + t0 * ddy),
                        std::lround(fx + t1 * ddx), std::lround(fy + t1 * ddy));
    }
    // Bresenham's line, both end points included; the steps off the screen are not drawn.
    const long dx = std::labs(x2 - x1);
    const long dy = -std::labs(y2 - y1);
    const long sx = x1 < x2 ? 1 : -1;
    const long sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    long x = x1;
    long y = y1;
    for (;;) {
        plot(x, y);
        if (x == x2 && y == y2) break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
        // Once the line has left the screen for good there is nothing more to draw.
        if ((sx > 0 && x >= w) || (sx < 0 && x < 0) || (sy > 0 && y >= h) || (sy < 0 && y < 0))
            break;
    }
}

}  // namespace veldorin
