#include "printout/printer_stream.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace veldorin {

namespace {

// Control bytes, by their ASCII names.
constexpr unsigned char kNul = 0;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kVerticalTab = 11;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kShiftOut = 14;  // double width for the rest of the line
constexpr unsigned char kShiftIn = 15;   // compressed print
constexpr unsigned char kDc2 = 18;       // compressed print off
constexpr unsigned char kDc4 = 20;       // one-line double width off
constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;

// Paper movement is counted in 1/216 inch, the finest step of the line-spacing commands.
constexpr int kUnitsPerInch = 216;
constexpr int kSixthOfInch = 36;
constexpr int kPowerOnSpacing = kSixthOfInch;
constexpr double kNormalPitch = 10;            // characters per inch
constexpr double kEmphasisOffset = 1.0 / 120;  // the second impression of emphasised print
constexpr double kDoubleStrikeOffset = 1.0 / kUnitsPerInch;
constexpr int kPins = 8;
constexpr double kPinPitch = 1.0 / 72;
constexpr int kTabColumns = 8;

struct Carriage {
    double lineWidth;
    double leftMargin;
};

class Printer {
  public:
    Printer(const PaperFormat& paper, const PageSink& sink) : sink_(sink) {
        carriage_.lineWidth = paper.wideCarriage ? 13.6 : 8.0;
        carriage_.leftMargin = (formWidth(paper) - carriage_.lineWidth) / 2;
        // A pitch the printer could not have falls back to the usual compressed print.
        condensedPitch_ = paper.condensedCharsPerInch >= 5 && paper.condensedCharsPerInch <= 30
                              ? paper.condensedCharsPerInch
                              : 17.1;
        pageUnits_ = static_cast<int>(kFormHeight * kUnitsPerInch);
    }

    void run(std::string_view bytes);
    // The pages still held; blank ones at the end are not handed over.
    PagesPrinted finish() {
        handOver(page_);
        handOver(next_);
        return done_;
    }

  private:
    // The byte at i, or -1 past the end of the stream.
    int byteAt(std::size_t i) const {
        return i < bytes_.size() ? static_cast<unsigned char>(bytes_[i]) : -1;
    }
    bool has(std::size_t count) const { return pos_ + count <= bytes_.size(); }

    void control(unsigned char c);
    // Reads one escape sequence from pos_ (just after ESC); false when the stream ends inside
    // it.
    bool escape();
    bool bitImage(double columnsPerInch, std::size_t columns, std::size_t bytesPerColumn);
    void character(unsigned char code);
    void reset();

    double cellWidth() const {
        const double pitch = condensed_ ? condensedPitch_ : kNormalPitch;
        return (doubleWidth_ || lineDoubleWidth_ ? 2 : 1) / pitch;
    }
    double y() const { return static_cast<double>(y_) / kUnitsPerInch; }

    void carriageReturn() {
        x_ = 0;
        lineDoubleWidth_ = false;
    }
    void feed(int units) {
        lineDoubleWidth_ = false;
        y_ += units;
        if (y_ >= pageUnits_) {
            // Continuous forms: the paper runs on into the next form.
            y_ -= pageUnits_;
            nextPage();
        }
    }
    void formFeed() {
        carriageReturn();
        y_ = 0;
        nextPage();
    }
    // Nothing more can land on the page the paper leaves: it is handed over and forgotten, and
    // the next one, which marks running over the bottom may have reached, becomes the page.
    void nextPage() {
        handOver(page_);
        std::swap(page_, next_);
    }
    // A blank page waits until a page with marks follows it, so that none ends the printout.
    void handOver(PrintedPage& page) {
        if (page.blank()) {
            ++blanksWaiting_;
            return;
        }
        static const PrintedPage kBlank;
        for (; blanksWaiting_ > 0; --blanksWaiting_, ++done_.pages)
            sink_(kBlank);
        sink_(page);
        ++done_.pages;
        page = PrintedPage{};
    }
    // A mark that runs over the bottom of its form shows its rest at the top of the next.
    void addDot(double x, double y) {
        keep(page_.dots, {x, y}, kMostDotsOnAPage);
        if (y + kDotDiameter / 2 > kFormHeight)
            keep(next_.dots, {x, y - kFormHeight}, kMostDotsOnAPage);
    }
    void addGlyph(const PrintedGlyph& g) {
        keep(page_.glyphs, g, kMostGlyphsOnAPage);
        if (g.y + kCellHeight > kFormHeight) {
            PrintedGlyph rest = g;
            rest.y -= kFormHeight;
            keep(next_.glyphs, rest, kMostGlyphsOnAPage);
        }
    }
    template <typename Mark>
    void keep(std::vector<Mark>& marks, const Mark& mark, std::size_t most) {
        if (marks.size() < most)
            marks.push_back(mark);
        else
            ++done_.marksLeftOut;
    }

    const PageSink& sink_;
    PrintedPage page_;  // the page under the print head
    PrintedPage next_;  // the rest of marks that ran over its bottom
    std::size_t blanksWaiting_ = 0;
    PagesPrinted done_;
    Carriage carriage_{};
    double condensedPitch_ = 17.1;
    int pageUnits_ = 0;
    std::string_view bytes_;
    std::size_t pos_ = 0;

    double x_ = 0;  // inches from the left margin
    int y_ = 0;     // 1/216 inch from the top of the form
    int lineSpacing_ = kPowerOnSpacing;
    int storedSpacing_ = kPowerOnSpacing;  // ESC A, waiting for ESC 2
    bool condensed_ = false;
    bool doubleWidth_ = false;
    bool lineDoubleWidth_ = false;
    bool emphasised_ = false;
    bool doubleStrike_ = false;
};

void Printer::reset() {
    lineSpacing_ = kPowerOnSpacing;
    storedSpacing_ = kPowerOnSpacing;
    condensed_ = doubleWidth_ = lineDoubleWidth_ = emphasised_ = doubleStrike_ = false;
}

void Printer::run(std::string_view bytes) {
    bytes_ = bytes;
    pos_ = 0;
    while (pos_ < bytes_.size()) {
        unsigned char c = static_cast<unsigned char>(bytes_[pos_++]);
        // The factory character set: codes 128 to 159 are the control codes once more (141 is
        // the carriage return of the corners sketch).
        if (c >= 128 && c < 160) c = static_cast<unsigned char>(c - 128);
        if (c == kEscape) {
            if (!escape()) return;
        } else if (c < 32 || c == kDelete) {
            control(c);
        } else {
            character(c);
        }
    }
}

void Printer::control(unsigned char c) {
    switch (c) {
        case kBackspace:
            x_ = std::max(0.0, x_ - cellWidth());
            break;
        case kTab: {
            const double step = kTabColumns * cellWidth();
            const double next = (static_cast<int>(x_ / step + 1e-9) + 1) * step;
            x_ = std::min(next, carriage_.lineWidth);
            break;
        }
        case kLineFeed:
        case kVerticalTab:
            carriageReturn();
            feed(lineSpacing_);
            break;
        case kFormFeed:
            formFeed();
            break;
        case kCarriageReturn:
            carriageReturn();
            break;
        case kShiftOut:
            lineDoubleWidth_ = true;
            break;
        case kShiftIn:
            condensed_ = true;
            break;
        case kDc2:
            condensed_ = false;
            break;
        case kDc4:
            lineDoubleWidth_ = false;
            break;
        default:
            break;  // bell, NUL and the rest move nothing
    }
}

void Printer::character(unsigned char code) {
    const double width = cellWidth();
    // A full line is printed and the carriage returns, as the printer's line buffer does.
    if (x_ + width > carriage_.lineWidth + 1e-9) {
        carriageReturn();
        feed(lineSpacing_);
    }
    if (code != ' ') {
        const double left = carriage_.leftMargin + x_;
        for (const double dy : {0.0, kDoubleStrikeOffset}) {
            if (dy != 0 && !doubleStrike_) continue;
            for (const double dx : {0.0, kEmphasisOffset}) {
                if (dx != 0 && !emphasised_) continue;
                addGlyph({left + dx, y() + dy, width, code});
            }
        }
    }
    x_ += width;
}

bool Printer::bitImage(double columnsPerInch, std::size_t columns, std::size_t bytesPerColumn) {
    const double columnWidth = 1 / columnsPerInch;
    for (std::size_t i = 0; i < columns; ++i) {
        if (!has(bytesPerColumn)) {
            pos_ = bytes_.size();
            return false;
        }
        const unsigned bits = static_cast<unsigned char>(bytes_[pos_]);
        pos_ += bytesPerColumn;
        // Columns beyond the end of the line are not printed.
        if (bytesPerColumn != 1 || x_ + columnWidth > carriage_.lineWidth + 1e-9) continue;
        const double cx = carriage_.leftMargin + x_ + columnWidth / 2;
        for (int pin = 0; pin < kPins; ++pin)
            if (bits & (0x80u >> pin)) addDot(cx, y() + pin * kPinPitch + kPinPitch / 2);
        x_ += columnWidth;
    }
    return true;
}

bool Printer::escape() {
    const int command = byteAt(pos_);
    if (command < 0) return false;
    ++pos_;
    // The parameters of a command with a fixed count: false when the stream ends first.
    const auto take = [&](std::size_t count, std::array<int, 3>& p) {
        if (!has(count)) {
            pos_ = bytes_.size();
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
            p[i] = static_cast<unsigned char>(bytes_[pos_ + i]);
        pos_ += count;
        return true;
    };
    std::array<int, 3> p{};
    switch (command) {
        case '0':
            lineSpacing_ = 27;  // 1/8 inch
            return true;
        case '1':
            lineSpacing_ = 21;  // 7/72 inch
            return true;
        case '2':
            lineSpacing_ = storedSpacing_;
            return true;
        case '3':
            if (!take(1, p)) return false;
            lineSpacing_ = p[0];
            return true;
        case 'A':
            // The ProPrinter keeps n/72 inch until ESC 2 puts it to use.
            if (!take(1, p)) return false;
            storedSpacing_ = p[0] * 3;
            return true;
        case 'J':
            // Paper moved at once, the carriage left where it is.
            if (!take(1, p)) return false;
            feed(p[0]);
            return true;
        case 'E':
            emphasised_ = true;
            return true;
        case 'F':
            emphasised_ = false;
            return true;
        case 'G':
            doubleStrike_ = true;
            return true;
        case 'H':
            doubleStrike_ = false;
            return true;
        case kShiftOut:
            lineDoubleWidth_ = true;
            return true;
        case kShiftIn:
            condensed_ = true;
            return true;
        case 'W':
            if (!take(1, p)) return false;
            doubleWidth_ = p[0] == 1 || p[0] == '1';
            return true;
        case '@':
            reset();
            return true;
        case 'K':
        case 'L':
        case 'Y':
        case 'Z': {
            if (!take(2, p)) return false;
            const double density = command == 'K' ? 60 : command == 'Z' ? 240 : 120;
            return bitImage(density, static_cast<std::size_t>(p[0] + 256 * p[1]), 1);
        }
        case '*': {
            if (!take(3, p)) return false;
            static constexpr std::array<double, 8> kDensities = {60, 120, 120, 240,
                                                                 80, 72,  90,  144};
            const std::size_t columns = static_cast<std::size_t>(p[1] + 256 * p[2]);
            if (p[0] < 8) return bitImage(kDensities[static_cast<std::size_t>(p[0])], columns, 1);
            return bitImage(60, columns, 3);  // 24-pin data: passed over
        }
        case '^': {
            if (!take(3, p)) return false;
            return bitImage(60, static_cast<std::size_t>(p[1] + 256 * p[2]), 2);
        }
        case 'C':
            // Form length in lines, or ESC C 0 n in inches.
            if (!take(1, p)) return false;
            if (p[0] == 0 && !take(1, p)) return false;
            return true;
        case '&': {
            // Characters for download: ESC & 0 first last, then attribute and 11 columns each.
            if (!take(3, p)) return false;
            const std::size_t count = p[2] >= p[1] ? static_cast<std::size_t>(p[2] - p[1] + 1) : 0;
            const std::size_t skip = count * 12;
            if (!has(skip)) {
                pos_ = bytes_.size();
                return false;
            }
            pos_ += skip;
            return true;
        }
        case 'B':
        case 'D':
        case 'b': {
            // Tab stops, ended by NUL (a lost NUL ends the list after the most stops there are).
            if (command == 'b' && !take(1, p)) return false;
            for (int i = 0; i < 33; ++i) {
                const int b = byteAt(pos_);
                if (b < 0) return false;
                ++pos_;
                if (b == kNul) break;
            }
            return true;
        }
        // Commands with one parameter byte.
        case '-':
        case '!':
        case '5':
        case 'I':
        case 'N':
        case 'Q':
        case 'R':
        case 'S':
        case 'U':
        case '_':
        case '%':
        case 'a':
        case 'i':
        case 'j':
        case 'k':
        case 'l':
        case 'p':
        case 'q':
        case 'r':
        case 's':
        case 't':
        case 'w':
        case 'x':
            return take(1, p);
        // Two parameter bytes.
        case '$':
        case '\\':
        case '?':
        case 'X':
        case 'e':
        case 'f':
            return take(2, p);
        case ':':
            return take(3, p);
        default:
            // Commands without parameters, and any the printer does not know: the byte after
            // ESC is never printed.
            return true;
    }
}

}  // namespace

double formWidth(const PaperFormat& paper) {
    return paper.wideCarriage ? 14.875 : 8.5;
}

PagesPrinted printPages(std::string_view bytes, const PaperFormat& paper, const PageSink& page) {
    Printer printer(paper, page);
    printer.run(bytes);
    return printer.finish();
}

Printout printStream(std::string_view bytes, const PaperFormat& paper) {
    Printout out;
    out.pageWidth = formWidth(paper);
    out.pageHeight = kFormHeight;
    printPages(bytes, paper, [&out](const PrintedPage& page) { out.pages.push_back(page); });
    return out;
}

}  // namespace veldorin
