// The 80x25 colour text screen as the PC's console kept it: cells of the PC character set with an
// attribute each, a cursor and the current colours. Both faces of the platform hold one of these;
// the terminal face only draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldorin {

struct Cell {
    std::uint8_t ch = ' ';  // code page 437
    std::uint8_t fg = 7;    // 0-15
    std::uint8_t bg = 0;    // 0-7
    bool blink = false;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
  public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;

    TextScreen();

    // Sets 80x25 colour text mode: clears the screen, colours back to 7 on 0, cursor home.
    void textMode();
    // Fills the screen with blanks in the current colours; cursor to column 1, row 1.
    void clearScreen();
    // Fills from the cursor to the end of its row with blanks in the current colours; the cursor
    // stays.
    void clearToEndOfLine();
    // Places the cursor; a position outside 1-80, 1-25 leaves the cursor where it is.
    void gotoXY(int column, int row);
    int column() const { return column_; }
    int row() const { return row_; }

    // A colour above 15 sets the foreground to its low four bits with blink.
    void setForeground(int colour);
    // Backgrounds are 0-7; higher bits are dropped.
    void setBackground(int colour);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    bool blinking() const { return blink_; }

    // Writes bytes by the console's rules (see text_screen.cpp). Returns how many bell characters
    // (7) it met; they write nothing.
    int write(std::string_view bytes);
    // Writes every byte as the character the PC showed for it, controls included, so that text
    // from outside (file names, file lines) can neither move the cursor nor ring the bell.
    void writeGlyphs(std::string_view bytes);

    const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
    // One row as UTF-8, all 80 cells.
    std::string rowText(int row) const;
    // The characters of columns first..last of a row as UTF-8.
    std::string rowText(int row, int first, int last) const;
    // All 25 rows, each followed by a line feed.
    std::string text() const;
    // Counts every change to the cells; the terminal face redraws when it moves.
    std::uint64_t generation() const { return generation_; }

  private:
    static int index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
    Cell blank() const;
    void put(std::uint8_t ch);
    void lineFeed();
    void scrollUp();

    std::array<Cell, kColumns * kRows> cells_;
    int column_ = 1;
    int row_ = 1;
    int fg_ = 7;
    int bg_ = 0;
    bool blink_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace veldorin
