#include "platform/text_screen.h"

#include "platform/cp437.h"

namespace veldorin {

namespace {
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
}  // namespace

TextScreen::TextScreen() {
    textMode();
}

Cell TextScreen::blank() const {
    return Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
}

void TextScreen::textMode() {
    fg_ = 7;
    bg_ = 0;
    blink_ = false;
    clearScreen();
}

void TextScreen::clearScreen() {
    cells_.fill(blank());
    column_ = 1;
    row_ = 1;
    ++generation_;
}

void TextScreen::clearToEndOfLine() {
    for (int c = column_; c <= kColumns; ++c)
        cells_[index(c, row_)] = blank();
    ++generation_;
}

void TextScreen::gotoXY(int column, int row) {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
    column_ = column;
    row_ = row;
}

void TextScreen::setForeground(int colour) {
    fg_ = colour & 15;
    blink_ = (colour & ~15) != 0;
}

void TextScreen::setBackground(int colour) {
    bg_ = colour & 7;
}

void TextScreen::scrollUp() {
    for (int r = 1; r < kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            cells_[index(c, r)] = cells_[index(c, r + 1)];
    for (int c = 1; c <= kColumns; ++c)
        cells_[index(c, kRows)] = blank();
}

void TextScreen::lineFeed() {
    if (row_ == kRows)
        scrollUp();
    else
        ++row_;
}

void TextScreen::put(std::uint8_t ch) {
    cells_[index(column_, row_)] =
        Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
    if (++column_ > kColumns) {
        column_ = 1;
        lineFeed();
    }
}

int TextScreen::write(std::string_view bytes) {
    int bells = 0;
    for (char c : bytes) {
        const auto ch = static_cast<std::uint8_t>(c);
        switch (ch) {
            case kBell:
                ++bells;
                break;
            case kBackspace:
                if (column_ > 1) --column_;
                break;
            case kLineFeed:
                lineFeed();
                break;
            case kCarriageReturn:
                column_ = 1;
                break;
            default:
                put(ch);
        }
    }
    ++generation_;
    return bells;
}

void TextScreen::writeGlyphs(std::string_view bytes) {
    for (char c : bytes)
        put(static_cast<std::uint8_t>(c));
    ++generation_;
}

std::string TextScreen::rowText(int row, int first, int last) const {
    std::string out;
    for (int c = first; c <= last; ++c)
        appendUtf8(out, cp437ToUnicode(cell(c, row).ch));
    return out;
}

std::string TextScreen::rowText(int row) const {
    return rowText(row, 1, kColumns);
}

std::string TextScreen::text() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        out += rowText(r);
        out += '\n';
    }
    return out;
}

}  // namespace veldorin
