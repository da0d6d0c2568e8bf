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

// The figure of a closed plat drawn in braille: one group of dots besides the north arrow, and
// no dot in it where a line ends.
void expectClosedFigure(const std::vector<std::string>& courses, Adapter adapter, int columns,
                        int rows, std::string_view scale = "") {
    test::EntryRun r;
    r.courses = courses;
    r.io.graphics().install(adapter);
    r.runPart("<F3>" + std::string(scale) + "<Enter>", [&](Program& p) {
        r.prepare(p);
        registerGraphicsDrivers(p);
        runEntryEditor(p);
    });
    ASSERT_TRUE(r.io.graphics().showing());
    const auto frame = terminal_graphics::brailleFrame(r.io.graphics(), columns, rows);
    auto found = groups(dotsOf(frame));
    // The arrow is the group furthest right.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.rbegin()->first < b.rbegin()->first; });
    ASSERT_EQ(found.size(), 2u) << "the figure is broken";
    const std::set<Dot>& figure = found[0];
    // A line may pass under the caption's characters; anywhere else it must go on.
    auto underText = [&](Dot d) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = (d.first + dx) / 2;
                const int row = (d.second + dy) / 4;
                if (d.first + dx < 0 || d.second + dy < 0 || c >= frame.columns ||
                    row >= frame.rows)
                    continue;
                const char32_t ch = frame.cells[static_cast<std::size_t>(row * frame.columns + c)];
                if (ch != U' ' && (ch < 0x2800 || ch > 0x28FF)) return true;
            }
        return false;
    };
    for (const Dot& d : figure) {
        if (underText(d)) continue;
        EXPECT_GE(neighbours(figure, d), 2) << "a line ends at dot " << d.first << "," << d.second;
    }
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

TEST(SketchBraille, ArcPlatIsUnbroken) {
    // Not at the smallest scale: there the figure fills the screen's width, and the rounding of
    // each course may put a side just off it.
    expectClosedFigure(kArcPlat, Adapter::VGA, 80, 25, "25");
    expectClosedFigure(kArcPlat, Adapter::Hercules, 80, 25, "25");
    expectClosedFigure(kArcPlat, Adapter::CGA, 120, 40, "25");
}

}  // namespace
}  // namespace veldorin
