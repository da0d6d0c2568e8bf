#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "drawing_plats.h"
#include "export/page_layout.h"
#include "export/plat_figure.h"
#include "export/text_metrics.h"

namespace veldorin {
namespace {

using test::fill;

bool hasText(const Page& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const PageText& t) { return t.text == text; });
}

const PageText* findText(const Page& page, const std::string& text) {
    for (const PageText& t : page.texts)
        if (t.text == text) return &t;
    return nullptr;
}

// A lot 400 feet by 100 whose north side steps north 2 feet halfway: the step's label is far
// longer than the step.
void steppedLot(Plat& plat) {
    fill(plat, {"N0000E100", "N9000E200", "N0000E2", "N9000E200", "S0000E102", "N9000W400"});
}

TEST(PageLayout, EverySideOfASimpleLotIsLabelledAndNoTableIsNeeded) {
    Plat plat;
    test::square(plat);
    const PageSet set = layOutPages(platFigure(plat, "LOT1.PLT"), true);
    ASSERT_EQ(set.pages.size(), 1u);
    const Page& page = set.pages[0];
    for (const char* label :
         {"N 00°00' E 100 ft", "N 90°00' E 100 ft", "S 00°00' E 100 ft", "N 90°00' W 100 ft"})
        EXPECT_TRUE(hasText(page, label)) << label;
    EXPECT_FALSE(hasText(page, "Lines"));
    EXPECT_TRUE(hasText(page, "1 inch = 30 feet"));
    EXPECT_EQ(set.unlistedCalls, 0u);
}

// Below a foot to the inch the scale keeps the decimals that reach its one figure.
TEST(PageLayout, TheScaleOfATinyFigureIsWrittenInFull) {
    struct Case {
        const char* side;
        const char* scale;
        const char* bar;
    };
    for (const Case& c : {Case{"0.01", "1 inch = 0.003 feet", "0.006 ft"},
                          Case{"2", "1 inch = 0.5 feet", "1.0 ft"}}) {
        Plat plat;
        const std::string d = c.side;
        fill(plat, {"N0000E" + d, "N9000E" + d, "S0000E" + d, "N9000W" + d});
        const PageSet set = layOutPages(platFigure(plat, "TINY.PLT"), true);
        EXPECT_TRUE(hasText(set.pages[0], c.scale)) << c.side;
        EXPECT_TRUE(hasText(set.pages[0], c.bar)) << c.side;
    }
}

TEST(PageLayout, AShortSideIsNumberedAndItsCallListed) {
    Plat plat;
    steppedLot(plat);
    const PageSet set = layOutPages(platFigure(plat, "STEP.PLT"), true);
    ASSERT_EQ(set.pages.size(), 1u);
    const Page& page = set.pages[0];
    EXPECT_FALSE(hasText(page, "N 00°00' E 2 ft"));
    EXPECT_TRUE(hasText(page, "N 90°00' E 200 ft"));
    // The number by the step, in its frame, and its row in the table of lines.
    const PageText* number = findText(page, "3");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->angle, 0);
    const PageText* title = findText(page, "Lines");
    ASSERT_NE(title, nullptr);
    for (const char* cell : {"No.", "Bearing", "Distance", "N 00°00' E", "2 ft"})
        EXPECT_TRUE(hasText(page, cell)) << cell;
    // The table stands right of the figure: every point of the figure's sides left of it.
    double tableLeft = 1e9;
    for (const PageText& t : page.texts)
        if (t.size == 7 && t.y > title->y - 1 && t.x > 500 && t.text != "3")
            tableLeft = std::min(tableLeft, t.x);
    const PagePath& sides = page.paths.front();
    for (const PathPiece& p : sides.pieces)
        EXPECT_LT(p.x, tableLeft - 16);
}

TEST(PageLayout, AnArcIsDrawnAsOneArc) {
    Plat plat;
    test::arcTriangle(plat);
    const PlatFigure f = platFigure(plat, "ARC.PLT");
    const PageSet set = layOutPages(f, true);
    const PagePath& sides = set.pages[0].paths.front();
    // Where it starts, the arc, and the two straight sides.
    ASSERT_EQ(sides.pieces.size(), 4u);
    EXPECT_EQ(sides.pieces[0].kind, PathPiece::Kind::Move);
    ASSERT_EQ(sides.pieces[1].kind, PathPiece::Kind::Arc);
    // Turning to the right, which is a growing angle with the page's y downward.
    EXPECT_NEAR(sides.pieces[1].sweep, kPi / 3, 2 * kPi / (180 * 60));
    EXPECT_EQ(sides.pieces[2].kind, PathPiece::Kind::Line);
    EXPECT_TRUE(hasText(set.pages[0], "R 100.00 ft, Δ 60°00', L 104.72 ft"));
    EXPECT_TRUE(hasText(set.pages[0], "chord N 45°00' E 100.000 ft"));

    // Courses that are no arc are drawn as they are.
    Plat edited;
    auto courses = test::kArcTriangle;
    courses[1] = "N3730E27.000A";
    fill(edited, courses);
    const PageSet drawn = layOutPages(platFigure(edited, ""), true);
    for (const PathPiece& p : drawn.pages[0].paths.front().pieces)
        EXPECT_NE(p.kind, PathPiece::Kind::Arc);
}

// A saw blade of 400 teeth a foot long: no label fits, and more numbers than one page lists.
void sawBlade(Plat& plat) {
    std::vector<std::string> courses;
    for (int i = 0; i < 200; ++i) {
        courses.push_back("N4500E1");
        courses.push_back("S4500E1");
    }
    courses.push_back("N9000W282.843");
    fill(plat, courses);
}

// The calls the tables of the pages list, by number, each counted.
std::multiset<int> listedCalls(const PageSet& set) {
    std::multiset<int> listed;
    for (const Page& page : set.pages)
        for (std::size_t i = 0; i + 2 < page.texts.size(); ++i) {
            const PageText& no = page.texts[i];
            // A row: its number right-aligned in the table's type, then its bearing.
            if (no.size != 7 || no.align != Align::Right || no.text.empty() ||
                no.text.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (page.texts[i + 1].text.size() > 3 && page.texts[i + 1].text[1] == ' ')
                listed.insert(std::stoi(no.text));
        }
    return listed;
}

TEST(PageLayout, ThePdfCarriesTheTablesOnToPagesOfTheirOwn) {
    Plat plat;
    sawBlade(plat);
    const PlatFigure f = platFigure(plat, "SAW.PLT");
    const PageSet set = layOutPages(f, true);
    EXPECT_GE(set.pages.size(), 2u);
    EXPECT_EQ(set.unlistedCalls, 0u);
    EXPECT_TRUE(hasText(set.pages[0], "Continued on page 2"));
    EXPECT_TRUE(hasText(set.pages[1], "Calls, page 2 of " + std::to_string(set.pages.size())));
    EXPECT_TRUE(hasText(set.pages[1], "Lines, continued"));
    // Every call whose label is not written out is listed, once, in order of the pages.
    const std::multiset<int> listed = listedCalls(set);
    EXPECT_EQ(listed.size(), 400u);
    EXPECT_EQ(std::set<int>(listed.begin(), listed.end()).size(), 400u);
    EXPECT_EQ(*listed.begin(), 1);
    EXPECT_EQ(*listed.rbegin(), 400);
}

TEST(PageLayout, OnePageSaysHowManyCallsItCannotList) {
    Plat plat;
    sawBlade(plat);
    const PageSet set = layOutPages(platFigure(plat, "SAW.PLT"), false);
    ASSERT_EQ(set.pages.size(), 1u);
    const Page& page = set.pages[0];
    // It lists the calls whose numbers it draws; the others are counted, and said.
    std::set<int> drawn;
    for (const PageText& t : page.texts)
        if (t.size == 7 && t.align == Align::Centre) drawn.insert(std::stoi(t.text));
    const std::multiset<int> listed = listedCalls(set);
    ASSERT_FALSE(drawn.empty());
    for (const int call : listed)
        EXPECT_TRUE(drawn.count(call)) << call;
    EXPECT_EQ(set.unlistedCalls, 400 - listed.size());
    EXPECT_TRUE(hasText(page, std::to_string(set.unlistedCalls) +
                                  " calls not listed here: a PDF lists every call"));
    EXPECT_TRUE(hasText(page, "The numbers of " + std::to_string(400 - drawn.size()) +
                                  " calls are left off the figure: their sides lie too close "
                                  "together at this scale."));
}

TEST(PageLayout, TextsThatNoFormatCarriesAreReplaced) {
    Plat plat;
    test::square(plat);
    const PageSet set = layOutPages(platFigure(plat, "L\xE9T\x1B.PLT"), false);
    EXPECT_EQ(set.title, "L\xEF\xBF\xBDT\xEF\xBF\xBD.PLT");
    EXPECT_TRUE(hasText(set.pages[0], set.title));
}

// A title too long for its line keeps its start and the file's ending, an ellipsis between them,
// short of the north arrow on the first page and of the page count on the others; the document
// keeps it whole.
TEST(PageLayout, ALongTitleIsShortenedInItsMiddle) {
    Plat plat;
    sawBlade(plat);
    std::string name = "LOT ";
    for (int i = 0; i < 60; ++i)
        name += "\u00C9BC";  // a character of two bytes among those of one
    name += " END.PLT";
    const PageSet set = layOutPages(platFigure(plat, name), true);
    ASSERT_GE(set.pages.size(), 2u);
    EXPECT_EQ(set.title, name);
    TextMeasure measure;
    for (std::size_t p = 0; p < 2; ++p) {
        const PageText* found = nullptr;
        for (const PageText& t : set.pages[p].texts)
            if (t.text.rfind("LOT ", 0) == 0) found = &t;
        ASSERT_NE(found, nullptr) << p;
        EXPECT_NE(found->text.find("\u2026"), std::string::npos) << found->text;
        EXPECT_EQ(found->text.substr(found->text.size() - 8), " END.PLT") << found->text;
        // The page is 792 points wide, its margins 36; the north arrow's room is 32 wide.
        const double right = found->x + measure.width(found->text, found->size, true);
        EXPECT_LT(right, p == 0 ? 792 - 36 - 32 : 792 - 36 - measure.width("Calls, page 2 of", 9))
            << found->text;
    }
}

}  // namespace
}  // namespace veldorin
