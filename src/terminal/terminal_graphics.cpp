#include "terminal/terminal_graphics.h"

#include <poll.h>
#include <sixel/sixel.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <tuple>

#include "platform/cp437.h"
#include "platform/graphics_font.h"
#include "platform/graphics_png.h"

namespace veldorin::terminal_graphics {

namespace {

constexpr std::string_view kKittyQuery = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
constexpr std::string_view kKittyOk = "\033_Gi=31;OK";
constexpr std::string_view kCellSizeQuery = "\033[16t";
constexpr std::string_view kDeviceAttributes = "\033[c";

// A control sequence's numeric parameters, blank ones as -1.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string_view p =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        int v = -1;
        if (!p.empty() && p.size() < 9 &&
            std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            v = std::stoi(std::string(p));
        out.push_back(v);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

int appendSixel(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return size;
}

}  // namespace

namespace {

struct SettingWord {
    const char* word;
    Method method;
};
constexpr SettingWord kSettingWords[] = {
    {"sixel", Method::Sixel}, {"kitty", Method::Kitty}, {"braille", Method::Braille}};

const char* settingWord(Method m) {
    for (const SettingWord& w : kSettingWords)
        if (w.method == m) return w.word;
    return "";
}

}  // namespace

std::optional<Method> methodFromSetting(std::string_view setting) {
    std::string lower;
    for (char c : setting)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const SettingWord& w : kSettingWords)
        if (lower == w.word) return w.method;
    return std::nullopt;
}

bool knownGraphicsSetting(std::string_view setting) {
    return setting.empty() || methodFromSetting(setting).has_value();
}

std::string graphicsSettingWords() {
    std::string out;
    for (const SettingWord& w : kSettingWords) {
        if (!out.empty()) out += ", ";
        out += w.word;
    }
    return out;
}

std::string startupQuery() {
    return std::string(kKittyQuery) + std::string(kCellSizeQuery) + std::string(kDeviceAttributes);
}

TerminalAnswers parseAnswers(std::string_view replies) {
    TerminalAnswers a;
    a.kitty = replies.find(kKittyOk) != std::string_view::npos;
    for (std::size_t at = replies.find("\033["); at != std::string_view::npos;
         at = replies.find("\033[", at + 2)) {
        std::size_t end = at + 2;
        while (end < replies.size() && !(replies[end] >= 0x40 && replies[end] <= 0x7E))
            ++end;
        if (end >= replies.size()) break;
        const char final = replies[end];
        std::string_view body = replies.substr(at + 2, end - at - 2);
        if (final == 'c' && !body.empty() && body[0] == '?') {
            a.fenced = true;
            const std::vector<int> p = parameters(body.substr(1));
            // A VT220-class answer lists its features after the class; a VT100-style "1;n"
            // answer has a bit field second, where 4 means something else.
            const std::size_t first = p[0] >= 62 ? 1 : (p[0] == 1 ? 2 : p.size());
            for (std::size_t i = first; i < p.size(); ++i)
                if (p[i] == 4) a.sixel = true;
        } else if (final == 't') {
            const std::vector<int> p = parameters(body);
            if (p.size() == 3 && p[0] == 6 && p[1] > 0 && p[2] > 0) {
                a.cellHeight = p[1];
                a.cellWidth = p[2];
            }
        }
    }
    return a;
}

TerminalAnswers askTerminal(int in, int out, int timeoutMs) {
    termios saved{};
    if (tcgetattr(in, &saved) != 0) return {};
    termios quiet = saved;
    // Replies must neither be echoed nor wait for a line end.
    quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(in, TCSANOW, &quiet);
    std::string replies;
    const std::string query = startupQuery();
    if (::write(out, query.data(), query.size()) == static_cast<ssize_t>(query.size())) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{in, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n <= 0) break;
            replies.append(buffer, static_cast<std::size_t>(n));
            if (parseAnswers(replies).fenced) break;
        }
    }
    tcsetattr(in, TCSANOW, &saved);
    return parseAnswers(replies);
}

MethodChoice chooseMethod(std::optional<Method> setting, bool insideTmux, bool pixelSizeKnown,
                          const TerminalAnswers& answers) {
    if (setting && *setting != Method::Braille) {
        const std::string asked = std::string("VELDORIN_GRAPHICS=") + settingWord(*setting);
        // tmux passes neither protocol on by itself.
        if (insideTmux)
            return {Method::Braille, asked + ": tmux passes no " + settingWord(*setting) +
                                         " pictures on, so the sketch is drawn in braille"};
        if (!pixelSizeKnown)
            return {Method::Braille, asked + ": the terminal tells no size of its pixels, so " +
                                         "the sketch is drawn in braille"};
        return {*setting, {}};
    }
    if (setting || insideTmux) return {Method::Braille, {}};
    if (answers.kitty) return {Method::Kitty, {}};
    if (answers.sixel) return {Method::Sixel, {}};
    return {Method::Braille, {}};
}

Bitmap litPixels(const Framebuffer& fb) {
    Bitmap b{fb.width, fb.height, {}};
    b.lit.reserve(fb.pixels.size());
    for (std::uint8_t p : fb.pixels)
        b.lit.push_back(p != 0 ? 1 : 0);
    return b;
}

PictureSize fitPicture(int w, int h, int windowWidth, int windowHeight) {
    if (w <= 0 || h <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    // Every adapter drove a screen of 4:3, whatever its pixels: the picture has that shape, and
    // is as wide as a whole multiple of the framebuffer allows, so that its columns repeat
    // evenly; its rows repeat as the shape needs.
    for (int k = windowWidth / w; k >= 1; --k) {
        const long width = static_cast<long>(k) * w;
        const long height = std::lround(static_cast<double>(width) * 3 / 4);
        if (height <= windowHeight) return {static_cast<int>(width), static_cast<int>(height)};
    }
    const int width = std::min(windowWidth, windowHeight * 4 / 3);
    const int height = width * 3 / 4;
    return {std::max(width, 1), std::max(height, 1)};
}

Bitmap resize(const Bitmap& b, PictureSize size) {
    Bitmap out{size.width, size.height, {}};
    out.lit.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
    if (b.width <= 0 || b.height <= 0) return out;
    auto span = [](int o, int from, int to) {
        const long first = static_cast<long>(o) * from / to;
        const long last = std::max(first + 1, static_cast<long>(o + 1) * from / to);
        return std::pair<int, int>{static_cast<int>(first),
                                   static_cast<int>(std::min<long>(last, from))};
    };
    for (int oy = 0; oy < size.height; ++oy) {
        const auto [y0, y1] = span(oy, b.height, size.height);
        for (int ox = 0; ox < size.width; ++ox) {
            const auto [x0, x1] = span(ox, b.width, size.width);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y)
                for (int x = x0; x < x1 && !any; ++x)
                    any = b.at(x, y);
            if (any)
                out.lit[static_cast<std::size_t>(oy) * static_cast<std::size_t>(size.width) +
                        static_cast<std::size_t>(ox)] = 1;
        }
    }
    return out;
}

std::string sixelImage(const Bitmap& b, Rgb colour) {
    std::string out;
    if (b.width <= 0 || b.height <= 0) return out;
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&output, appendSixel, &out, nullptr))) return {};
    if (SIXEL_FAILED(sixel_dither_new(&dither, 2, nullptr))) {
        sixel_output_unref(output);
        return {};
    }
    unsigned char palette[6] = {0, 0, 0, colour.r, colour.g, colour.b};
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    std::vector<unsigned char> pixels(b.lit.begin(), b.lit.end());
    if (SIXEL_FAILED(sixel_encode(pixels.data(), b.width, b.height, 0, dither, output)))
        out.clear();
    sixel_dither_unref(dither);
    sixel_output_unref(output);
    return out;
}

std::string kittyImage(const Bitmap& b, Rgb colour) {
    RgbImage image{b.width, b.height, {}};
    image.pixels.reserve(b.lit.size());
    for (std::uint8_t on : b.lit)
        image.pixels.push_back(on ? colour : Rgb{});
    const std::string data = base64(encodePng(image));
    // Chunks of at most 4096 characters; the first says what the whole is.
    constexpr std::size_t kChunk = 4096;
    std::string out;
    for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
        const bool last = at + kChunk >= data.size();
        out += "\033_G";
        if (at == 0) out += "a=T,f=100,q=2,C=1,";
        out += last ? "m=0;" : "m=1;";
        out += data.substr(at, kChunk);
        out += "\033\\";
        if (data.empty()) break;
    }
    return out;
}

std::string kittyDelete() {
    return "\033_Ga=d,d=A,q=2\033\\";
}

namespace {

// The braille cells of the framebuffer, dotsWide by dotsHigh dots, the pixels of the texts left
// out.
struct BrailleCells {
    int columns = 0;
    int rows = 0;
    std::vector<char32_t> cells;
    std::vector<std::uint8_t> colours;
};

BrailleCells brailleCells(const Framebuffer& fb, const std::vector<std::uint8_t>& textPixel,
                          int dotsWide, int dotsHigh) {
    BrailleCells b;
    b.columns = (dotsWide + 1) / 2;
    b.rows = (dotsHigh + 3) / 4;
    const std::size_t cellCount =
        static_cast<std::size_t>(b.columns) * static_cast<std::size_t>(b.rows);
    // Cells without a lit dot stay blank.
    constexpr char32_t kBraille = U'\u2800';
    b.cells.assign(cellCount, U' ');
    b.colours.assign(cellCount, 0);
    static constexpr std::uint8_t kDotBits[4][2] = {
        {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    auto span = [](int d, int pixels, int dots) {
        const long first = static_cast<long>(d) * pixels / dots;
        const long last = std::max(first + 1, static_cast<long>(d + 1) * pixels / dots);
        return std::pair<int, int>{static_cast<int>(first),
                                   static_cast<int>(std::min<long>(last, pixels))};
    };
    for (int dy = 0; dy < dotsHigh; ++dy) {
        const auto [y0, y1] = span(dy, fb.height, dotsHigh);
        for (int dx = 0; dx < dotsWide; ++dx) {
            const auto [x0, x1] = span(dx, fb.width, dotsWide);
            std::uint8_t brightest = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (!textPixel[static_cast<std::size_t>(y * fb.width + x)])
                        brightest = std::max(brightest, fb.at(x, y));
            if (!brightest) continue;
            const std::size_t cell =
                static_cast<std::size_t>(dy / 4) * static_cast<std::size_t>(b.columns) +
                static_cast<std::size_t>(dx / 2);
            if (b.cells[cell] == U' ') b.cells[cell] = kBraille;
            b.cells[cell] = static_cast<char32_t>(b.cells[cell] | kDotBits[dy % 4][dx % 2]);
            b.colours[cell] = std::max(b.colours[cell], brightest);
        }
    }
    return b;
}

// The most dots that fit the window with the screen's 4:3 shape; a cell is about twice as tall
// as wide, so its dots are about square.
std::pair<int, int> brailleDots(int windowColumns, int windowRows) {
    const int dotsWide = std::max(1, std::min(2 * windowColumns, 4 * windowRows * 4 / 3));
    const int dotsHigh = std::max(1, std::min(4 * windowRows, dotsWide * 3 / 4));
    return {dotsWide, dotsHigh};
}

// Where a text's first character stands among the cells, and in which row.
struct TextCell {
    long row = 0;
    long column = 0;
};
TextCell textCell(const GraphicsText& t, const Framebuffer& fb, int dotsWide, int dotsHigh) {
    return {static_cast<long>(t.y) * dotsHigh / fb.height / 4,
            static_cast<long>(t.x) * dotsWide / fb.width / 2};
}

bool cellsBlank(const BrailleFrame& f, long row, long column, std::size_t length) {
    if (row < 0 || row >= f.rows) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const long c = column + static_cast<long>(i);
        if (c < 0 || c >= f.columns) continue;
        if (f.cells[static_cast<std::size_t>(row * f.columns + c)] != U' ') return false;
    }
    return true;
}

// Writes the text into the row's cells, each character only where the cell is blank: a cell
// that shows the figure keeps its dots.
void putText(BrailleFrame& f, const GraphicsText& t, long row, long column) {
    if (row < 0 || row >= f.rows) return;
    for (unsigned char ch : t.text) {
        if (column >= 0 && column < f.columns) {
            const std::size_t cell = static_cast<std::size_t>(row * f.columns + column);
            if (f.cells[cell] == U' ') {
                f.cells[cell] = ch == ' ' ? U' ' : cp437ToUnicode(ch);
                f.colours[cell] = static_cast<std::uint8_t>(t.colour);
            }
        }
        ++column;
    }
}

}  // namespace

BrailleFrame brailleFrame(const GraphicsAdapter& adapter, int windowColumns, int windowRows) {
    const Framebuffer& fb = adapter.framebuffer();
    BrailleFrame f;
    if (fb.width <= 0 || fb.height <= 0 || windowColumns <= 0 || windowRows <= 0) return f;
    // The pixels of the texts are left out: the texts come in as characters.
    std::vector<std::uint8_t> textPixel(fb.pixels.size(), 0);
    const Font8x8& font = builtInFont();
    for (const GraphicsText& t : adapter.texts())
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            const Glyph8x8& g = font.glyphs[static_cast<unsigned char>(t.text[i])];
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 8; ++column) {
                    const long x = t.x + static_cast<long>(i) * 8 + column;
                    const long y = t.y + row;
                    if ((g[static_cast<std::size_t>(row)] & (0x80u >> column)) && x >= 0 &&
                        y >= 0 && x < fb.width && y < fb.height)
                        textPixel[static_cast<std::size_t>(y * fb.width + x)] = 1;
                }
        }

    auto [dotsWide, dotsHigh] = brailleDots(windowColumns, windowRows);
    BrailleCells picture = brailleCells(fb, textPixel, dotsWide, dotsHigh);
    const auto frameOf = [&](const BrailleCells& b, int extraTopRow) {
        BrailleFrame out;
        out.columns = b.columns;
        out.rows = b.rows + extraTopRow;
        out.left = (windowColumns - out.columns) / 2;
        out.top = (windowRows - out.rows) / 2;
        out.cells.assign(
            static_cast<std::size_t>(out.columns) * static_cast<std::size_t>(extraTopRow), U' ');
        out.colours.assign(out.cells.size(), 0);
        out.cells.insert(out.cells.end(), b.cells.begin(), b.cells.end());
        out.colours.insert(out.colours.end(), b.colours.begin(), b.colours.end());
        return out;
    };
    f = frameOf(picture, 0);
    // Text stays readable as characters, in the cell row that holds its top. Where the figure
    // takes some of those cells, the texts go to a row of their own above the picture, made by
    // drawing the picture one row smaller when the window has no row to spare.
    bool free = true;
    for (const GraphicsText& t : adapter.texts()) {
        const TextCell at = textCell(t, fb, dotsWide, dotsHigh);
        free = free && cellsBlank(f, at.row, at.column, t.text.size());
    }
    if (free) {
        for (const GraphicsText& t : adapter.texts()) {
            const TextCell at = textCell(t, fb, dotsWide, dotsHigh);
            putText(f, t, at.row, at.column);
        }
        return f;
    }
    if (picture.rows >= windowRows && windowRows > 1) {
        std::tie(dotsWide, dotsHigh) = brailleDots(windowColumns, windowRows - 1);
        picture = brailleCells(fb, textPixel, dotsWide, dotsHigh);
    }
    const int textRow = picture.rows < windowRows ? 1 : 0;
    f = frameOf(picture, textRow);
    for (const GraphicsText& t : adapter.texts())
        putText(f, t, 0, textCell(t, fb, dotsWide, dotsHigh).column);
    return f;
}

}  // namespace veldorin::terminal_graphics
