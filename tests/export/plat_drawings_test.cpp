#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing_plats.h"
#include "export/page_drawing.h"
#include "export/page_layout.h"
#include "export/plat_figure.h"
#include "picture_check.h"
#include "support/disk_files.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::ScratchDirectory;

// The process-wide caches of cairo and fontconfig given back at the end, as the program does.
class DrawingCaches : public ::testing::Environment {
  public:
    void TearDown() override { releaseDrawingCaches(); }
};
const auto* const kDrawingCaches = ::testing::AddGlobalTestEnvironment(new DrawingCaches);

using test::arcTriangle;
using test::fill;
using test::openSquare;
using test::square;

TEST(PlatFigure, SquareHasFourLabelledSidesAndNoGap) {
    Plat plat;
    square(plat);
    const PlatFigure f = platFigure(plat, "LOT1.PLT");
    ASSERT_EQ(f.sides.size(), 4u);
    EXPECT_NEAR(f.sides[1].from.north, 100, 1e-9);
    EXPECT_NEAR(f.sides[2].to.east, 100, 1e-9);
    ASSERT_EQ(f.labels.size(), 4u);
    EXPECT_EQ(f.labels[0].text, "N 00°00' E 100 ft");
    EXPECT_EQ(f.labels[3].text, "N 90°00' W 100 ft");
    // Clockwise: the outside is on the left of every side.
    EXPECT_EQ(f.labels[0].outside, 1);
    EXPECT_EQ(f.maxEast, 100);
    EXPECT_NEAR(f.maxNorth, 100, 1e-9);
    EXPECT_EQ(f.notes[1], "Area 0.2296 acres (10,000 square feet)");
}

TEST(PlatFigure, CoursesRunCounterClockwiseGiveTheAreaAndSaySo) {
    Plat plat;
    test::tanana(plat);
    const PlatFigure f = platFigure(plat, "TANANA.PLT");
    EXPECT_EQ(f.notes[1],
              "Area 692.8852 acres (30,182,078 square feet); the courses run counter-clockwise");
    EXPECT_EQ(f.labels[0].outside, -1);
}

TEST(PlatFigure, AnArcsTracingCoursesAreSidesAndItsChordIsPassedOver) {
    Plat plat;
    arcTriangle(plat);
    const PlatFigure f = platFigure(plat, "ARC.PLT");
    // Four tracing courses and two sides; the gap is negligible.
    ASSERT_EQ(f.sides.size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.sides[static_cast<std::size_t>(i)].kind, SideKind::ArcTracing);
    EXPECT_EQ(f.sides[4].line, 6);
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_EQ(f.arcs[0].firstSide, 0u);
    EXPECT_EQ(f.arcs[0].sideCount, 4u);
    ASSERT_EQ(f.labels.size(), 3u);
    EXPECT_EQ(f.labels[1].text, "S 45°00' E 100 ft");
    EXPECT_EQ(f.labels[1].line, 6);
    EXPECT_EQ(f.labels[1].bearing, "S 45°00' E");
    EXPECT_EQ(f.labels[1].distance, "100 ft");
}

TEST(PlatFigure, AnOpenFigureEndsWithTheDashedGap) {
    Plat plat;
    openSquare(plat);
    const PlatFigure f = platFigure(plat, "OPEN.PLT");
    ASSERT_EQ(f.sides.size(), 5u);
    EXPECT_EQ(f.sides.back().kind, SideKind::ClosingGap);
    EXPECT_EQ(f.sides.back().courseText, "N9000E0.500");
    EXPECT_NEAR(f.sides.back().from.east, -0.5, 1e-9);
    EXPECT_EQ(f.labels.back().text, "Gap 0.500 ft");
    EXPECT_TRUE(f.labels.back().gap);
    EXPECT_EQ(f.notes[0], "Gap in closure 0.500 ft, precision 12.48 per 10,000 (1:801)");
}

// A gap of the arithmetic's rounding alone gives no ratio of its own.
TEST(PlatFigure, AGapOfRoundingAloneGivesNoRatio) {
    Plat plat;
    fill(plat, {"N0000E0.01", "N9000E0.01", "S0000E0.01", "N9000W0.01"});
    const PlatFigure f = platFigure(plat, "");
    ASSERT_GT(f.closure.gapInClosure, 0);
    EXPECT_EQ(f.notes[0],
              "Gap in closure 0.000 ft, precision 0.00 per 10,000 (better than 1:1,000,000,000)");
}

TEST(PlatFigure, SecondsAndChains) {
    Plat plat;
    fill(plat, {"N453015E2.5", "S000000E1"}, AngleMode::Seconds, DistanceUnit::Chains);
    const PlatFigure f = platFigure(plat, "");
    EXPECT_EQ(f.labels[0].text, "N 45°30'15\" E 2.5 ch");
    EXPECT_NEAR(f.sides[0].to.east, 165 * std::sin((45 + 30 / 60.0 + 15 / 3600.0) / 57.2957795131),
                1e-9);
}

TEST(PageScale, TheSmallestRoundScaleThatFits) {
    struct Case {
        double eastWest, northSouth, feetPerInch;
    };
    // The drawing area is 8.89 by 4.83 inches.
    const Case cases[] = {{100, 100, 30},    {888, 10, 100}, {890, 10, 200}, {0, 0, 1},
                          {10000, 50, 2000}, {3, 3, 0.8},    {10, 1000, 300}};
    for (const Case& c : cases) {
        PlatFigure f;
        f.maxEast = c.eastWest;
        f.maxNorth = c.northSouth;
        EXPECT_DOUBLE_EQ(pageScale(f), c.feetPerInch) << c.eastWest << " by " << c.northSouth;
    }
}

// --- Pictures ---------------------------------------------------------------------------------

TEST(PageDrawing, PngOfAPlatWithAnArc) {
    Plat plat;
    arcTriangle(plat);
    const std::string png = pngOf(platFigure(plat, "ARC.PLT")).bytes;
    EXPECT_EQ(test::checkAgainstReference(png, "arc_triangle.png", test::comparePng), "");
}

TEST(PageDrawing, PngOfAnOpenSquare) {
    Plat plat;
    openSquare(plat);
    const std::string png = pngOf(platFigure(plat, "OPEN.PLT")).bytes;
    EXPECT_EQ(test::checkAgainstReference(png, "open_square.png", test::comparePng), "");
}

// The jogs of a real tract, too short for their labels at the scale a mile-long side needs, by
// number beside them, and their calls in a table.
TEST(PageDrawing, PngOfATractWithNumberedCalls) {
    Plat plat;
    test::tanana(plat);
    const Drawing d = pngOf(platFigure(plat, "TANANA.PLT"));
    EXPECT_EQ(d.unlistedCalls, 0u);
    EXPECT_EQ(test::checkAgainstReference(d.bytes, "tanana.png", test::comparePng), "");
}

TEST(PageDrawing, PngOfARealCurve) {
    Plat plat;
    test::boulderCity(plat);
    const std::string png = pngOf(platFigure(plat, "BOULDER.PLT")).bytes;
    EXPECT_EQ(test::checkAgainstReference(png, "boulder_city.png", test::comparePng), "");
}

// The SVG as a viewer shows it: drawn by librsvg at the PNG's resolution.
std::string svgAsShown(const std::string& svg) {
    ScratchDirectory dir;
    test::writeBytes(dir.path / "page.svg", svg);
    const auto r = test::runShell("rsvg-convert -d 108 -p 108 page.svg -o page.png", dir.path);
    if (r.status != 0) return "rsvg-convert: " + r.err;
    return test::readBytes(dir.path / "page.png").value_or("");
}

TEST(PageDrawing, SvgAsAViewerShowsIt) {
    for (const auto& [make, name] : {std::pair{&arcTriangle, "arc_triangle-svg.png"},
                                     std::pair{&test::tanana, "tanana-svg.png"}}) {
        Plat plat;
        make(plat);
        const std::string svg = svgOf(platFigure(plat, "PLAT.PLT")).bytes;
        EXPECT_NE(svg.find("width=\"792pt\" height=\"612pt\""), std::string::npos);
        EXPECT_EQ(test::checkAgainstReference(svgAsShown(svg), name, test::comparePng), "");
    }
}

// Every text is a <text> element in the drawing's font, not a path per glyph: a viewer finds
// and copies its words, and the file stays small however many labels it holds.
TEST(PageDrawing, SvgWritesTextsAsText) {
    ScratchDirectory dir;
    Plat plat;
    test::boulderCity(plat);
    const PlatFigure f = platFigure(plat, "B&<O>\"ULDER.PLT");
    const std::string svg = svgOf(f).bytes;
    const PageSet set = layOutPages(f, false);
    EXPECT_EQ(test::occurrences(svg, "<text "), static_cast<int>(set.pages[0].texts.size()));
    EXPECT_EQ(test::occurrences(svg, "<path "), static_cast<int>(set.pages[0].paths.size()));
    EXPECT_EQ(svg.find("<symbol"), std::string::npos);
    EXPECT_EQ(svg.find("<use"), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"DejaVu Sans, sans-serif\""), std::string::npos);
    EXPECT_NE(svg.find(">R 6040.00 ft, Δ 14°12'17&quot;, L 1497.42 ft</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>B&amp;&lt;O&gt;&quot;ULDER.PLT</title>"), std::string::npos);
    // The arc is one arc of the path: the curve to the left turns against the page's angles.
    EXPECT_EQ(test::occurrences(svg, " 0 0 0 "), 1);
    test::writeBytes(dir.path / "b.svg", svg);
    const auto lint = test::runShell("xmllint --noout b.svg", dir.path);
    EXPECT_EQ(lint.status, 0) << lint.err;
}

// The pixels per metre of a PNG's pHYs chunk, 0 when it has none.
long pixelsPerMetre(const std::string& png) {
    const auto at = png.find("pHYs");
    if (at == std::string::npos || at + 13 > png.size()) return 0;
    auto word = [&](std::size_t from) {
        long v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v * 256 + static_cast<unsigned char>(png[from + i]);
        return v;
    };
    // Across and down alike, in metres (unit 1).
    if (word(at + 4) != word(at + 8) || png[at + 12] != 1) return -1;
    return word(at + 4);
}

// Printed at the resolution it records, the drawing is at its scale: a lot 400 feet wide at 1
// inch = 50 feet is 8 inches across on paper.
TEST(PageDrawing, PngPrintsAtItsScale) {
    Plat plat;
    fill(plat, {"N0000E100", "N9000E400", "S0000E100", "N9000W400"});
    const PlatFigure f = platFigure(plat, "LOT.PLT");
    const PageSet set = layOutPages(f, false);
    EXPECT_TRUE(std::any_of(set.pages[0].texts.begin(), set.pages[0].texts.end(),
                            [](const PageText& t) { return t.text == "1 inch = 50 feet"; }));
    const std::string png = pngOf(f).bytes;
    const long perMetre = pixelsPerMetre(png);
    EXPECT_EQ(perMetre, 4252);  // 108 to the inch
    // The lot's west and east sides: the dark columns across its middle row.
    test::PngReading reading{&png};
    cairo_surface_t* image =
        cairo_image_surface_create_from_png_stream(test::readPngBytes, &reading);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    const int row = cairo_image_surface_get_height(image) / 2;
    std::vector<int> dark;
    for (int x = 0; x < width; ++x)
        if (data[row * stride + 4 * x + 1] < 128) dark.push_back(x);
    cairo_surface_destroy(image);
    ASSERT_GE(dark.size(), 2u);
    const double inches = (dark.back() - dark.front()) / (perMetre * 0.0254);
    EXPECT_NEAR(inches * 50, 400, 1);
}

TEST(PageDrawing, PdfIsOneLetterPageInLandscape) {
    ScratchDirectory dir;
    Plat plat;
    arcTriangle(plat);
    test::writeBytes(dir.path / "arc.pdf", pdfOf(platFigure(plat, "ARC.PLT")).bytes);
    // pdfinfo's answers with their runs of blanks made one.
    const auto info = test::runShell("pdfinfo arc.pdf | tr -s ' '", dir.path);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages: 1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size: 792 x 612 pts (letter)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Title: ARC.PLT\n"), std::string::npos) << info.out;
}

// The tables of a plat of many short courses run on to pages of their own, which a reader of
// the PDF finds with every call on them.
TEST(PageDrawing, PdfCarriesTheTablesOn) {
    ScratchDirectory dir;
    Plat plat;
    std::vector<std::string> courses;
    for (int i = 0; i < 300; ++i)
        courses.push_back(i % 2 ? "S4500E1" : "N4500E1");
    fill(plat, courses);
    const PlatFigure f = platFigure(plat, "SAW.PLT");
    const Drawing d = pdfOf(f);
    EXPECT_EQ(d.unlistedCalls, 0u);
    test::writeBytes(dir.path / "saw.pdf", d.bytes);
    const auto info = test::runShell("pdfinfo saw.pdf | grep Pages | tr -s ' '", dir.path);
    EXPECT_EQ(info.out, "Pages: 2\n");
    const auto text = test::runShell("pdftotext -f 2 -l 2 saw.pdf -", dir.path);
    EXPECT_NE(text.out.find("Calls, page 2 of 2"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("300"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace veldorin
