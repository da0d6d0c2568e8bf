// The sketch as the terminal shows it without pixels: braille dots, every side unbroken.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "plat/entry_fixture.h"
#include "sketch/screen_sketch.h"
#include "terminal/terminal_graphics.h"

namespace veldorin {
namespace {

using Dot = std::pair<int, int>;  // column, row of a dot

// The lit dots of the braille cells; text cells count as none.
std::set<Dot> dotsOf(const terminal_graphics::BrailleFrame& f) {
    static constexpr int kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    std::set<Dot> dots;
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c) {
            const char32_t ch = f.cells[static_cast<std::size_t>(r * f.columns + c)];
            if (ch < 0x2800 || ch > 0x28FF) continue;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if ((ch - 0x2800) & static_cast<char32_t>(kBits[dy][dx]))
                        dots.insert({c * 2 + dx, r * 4 + dy});
        }
    return dots;
}

// The 8-connected groups of dots.
std::vector<std::set<Dot>> groups(std::set<Dot> dots) {
    std::vector<std::set<Dot>> out;
    while (!dots.empty()) {
        std::set<Dot> group;
        std::vector<Dot> todo{*dots.begin()};
        dots.erase(dots.begin());
        while (!todo.empty()) {
            const Dot d = todo.back();
            todo.pop_back();
            group.insert(d);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    auto it = dots.find({d.first + dx, d.second + dy});
                    if (it == dots.end()) continue;
                    todo.push_back(*it);
                    dots.erase(it);
                }
        }
        out.push_back(group);
    }
    return out;
}

int neighbours(const std::set<Dot>& dots, Dot d) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && dots.count({d.first + dx, d.second + dy})) ++n;
    return n;
}

// The sketch of a plat (the smallest scale unless one is given) in braille in a pane of
// columns by rows.
terminal_graphics::BrailleFrame sketchFrame(const std::vector<std::string>& courses,
                                            Adapter adapter, int columns, int rows,
                                            std::string_view scale = "") {
    test::EntryRun r;
    r.courses = courses;
    r.io.graphics().install(adapter);
    r.runPart("<F3>" + std::string(scale) + "<Enter>", [&](Program& p) {
        r.prepare(p);
        registerGraphicsDrivers(p);
        runEntryEditor(p);
    });
    EXPECT_TRUE(r.io.graphics().showing());
    return terminal_graphics::brailleFrame(r.io.graphics(), columns, rows);
}

// The figure of a closed plat drawn in braille: one group of dots besides the north arrow, and
// no dot in it where a line ends.
void expectClosedFigure(const std::vector<std::string>& courses, Adapter adapter, int columns,
                        int rows, std::string_view scale = "") {
    const auto frame = sketchFrame(courses, adapter, columns, rows, scale);
    auto found = groups(dotsOf(frame));
    // The arrow is the group furthest right.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.rbegin()->first < b.rbegin()->first; });
    ASSERT_EQ(found.size(), 2u) << "the figure is broken";
    const std::set<Dot>& figure = found[0];
    // No line ends: the caption's characters never stand in for the figure's dots.
    for (const Dot& d : figure)
        EXPECT_GE(neighbours(figure, d), 2) << "a line ends at dot " << d.first << "," << d.second;
}

const std::vector<std::string> kSquare = {"N0000E100", "N9000E100", "S0000E100", "N9000W100"};
// The square's north side bulging as an arc of five tracing courses, with its chord.
const std::vector<std::string> kArcPlat = {"N0000E100",      "N5400E30.9017A", "N7200E30.9017A",
                                           "N9000E30.9017A", "S7200E30.9017A", "S5400E30.9017A",
                                           "N9000E139.68C",  "S0000E100",      "N9000W139.68"};

TEST(SketchBraille, SquareIsUnbroken) {
    expectClosedFigure(kSquare, Adapter::VGA, 80, 25);
    expectClosedFigure(kSquare, Adapter::CGA, 80, 25);
    expectClosedFigure(kSquare, Adapter::VGA, 200, 60);
}

// The row of cells as text, braille patterns as '#'.
std::string rowText(const terminal_graphics::BrailleFrame& f, int row) {
    std::string out;
    for (int c = 0; c < f.columns; ++c) {
        const char32_t ch = f.cells[static_cast<std::size_t>(row * f.columns + c)];
        out += ch >= 0x2800 && ch <= 0x28FF ? '#' : ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return out;
}

TEST(SketchBraille, TheCaptionLeavesTheFigureWhole) {
    // At the smallest scale on a CGA the square's north side is in the top row, under the
    // caption's place: the caption moves to a row of its own above the picture, drawn a row
    // smaller to make room.
    const auto frame = sketchFrame(kSquare, Adapter::CGA, 80, 25);
    EXPECT_EQ(frame.rows, 25);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(rowText(frame, 0).rfind("Scale : 15 feet per inch ", 0), 0u) << rowText(frame, 0);
    EXPECT_EQ(rowText(frame, 0).find('#'), std::string::npos);
    // The north side below it, every cell of it dots.
    const std::string north = rowText(frame, 1);
    const std::size_t west = north.find('#');
    const std::size_t east = north.find(' ', west);
    ASSERT_NE(west, std::string::npos);
    EXPECT_GT(east - west, 40u) << north;
    expectClosedFigure(kSquare, Adapter::CGA, 80, 25);
    // Where the caption's row is free it stays there, at the top-left.
    const auto small = sketchFrame(kSquare, Adapter::CGA, 80, 25, "40");
    EXPECT_EQ(rowText(small, 0).rfind("Scale : 40 feet per inch", 0), 0u) << rowText(small, 0);
    EXPECT_EQ(small.columns, 67);
}

TEST(SketchBraille, ArcPlatIsUnbroken) {
    // Not at the smallest scale: there the figure fills the screen's width, and the rounding of
    // each course may put a side just off it.
    expectClosedFigure(kArcPlat, Adapter::VGA, 80, 25, "25");
    expectClosedFigure(kArcPlat, Adapter::Hercules, 80, 25, "25");
    expectClosedFigure(kArcPlat, Adapter::CGA, 120, 40, "25");
}

}  // namespace
}  // namespace veldorin
