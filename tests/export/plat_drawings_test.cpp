#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <regex>

#include "export/dxf_drawing.h"
#include "export/page_drawing.h"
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

void fill(Plat& plat, std::initializer_list<const char*> courses,
          AngleMode mode = AngleMode::Minutes, DistanceUnit unit = DistanceUnit::Feet,
          double arcArea = 0) {
    plat.angleMode = mode;
    plat.distanceUnit = unit;
    plat.arcAreaTotal = arcArea;
    clearPlat(plat.list);
    for (const char* c : courses)
        appendCourse(plat, c);
}

// A 100-foot square from its south-west corner, clockwise.
void square(Plat& plat) {
    fill(plat, {"N0000E100", "N9000E100", "S0000E100", "N9000W100"});
}

// A triangle whose first side is an arc of 60 degrees on a 100-foot chord, bulging out to the
// north-west, traced by four courses; it closes to within the rounding of the traced lengths.
void arcTriangle(Plat& plat) {
    fill(plat,
         {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A", "N4500E100.000C",
          "S4500E100", "N9000W141.421"},
         AngleMode::Minutes, DistanceUnit::Feet, 905.86);
}

// The square with its west side half a foot long.
void openSquare(Plat& plat) {
    fill(plat, {"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"});
}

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

TEST(PlatFigure, ArcsAreDrawnByTheirTracingCoursesAndLabelledByTheirChord) {
    Plat plat;
    arcTriangle(plat);
    const PlatFigure f = platFigure(plat, "ARC.PLT");
    // Four tracing courses and two sides; the chord is passed over, the gap is negligible.
    ASSERT_EQ(f.sides.size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.sides[static_cast<std::size_t>(i)].kind, SideKind::ArcTracing);
    EXPECT_EQ(f.sides[4].line, 6);
    ASSERT_EQ(f.labels.size(), 3u);
    EXPECT_EQ(f.labels[0].text, "Arc, chord N 45°00' E 100.000 ft");
    // Put at the arc's middle: the end of its second tracing course.
    EXPECT_DOUBLE_EQ(f.labels[0].at.east, f.sides[1].to.east);
    EXPECT_EQ(f.labels[1].text, "S 45°00' E 100 ft");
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

// --- Pictures -------------------------------------------------------------------------------

TEST(PageDrawing, PngOfAPlatWithAnArc) {
    Plat plat;
    arcTriangle(plat);
    const std::string png = pngOf(platFigure(plat, "ARC.PLT"));
    EXPECT_EQ(test::checkAgainstReference(png, "arc_triangle.png", test::comparePng), "");
}

TEST(PageDrawing, PngOfAnOpenSquare) {
    Plat plat;
    openSquare(plat);
    const std::string png = pngOf(platFigure(plat, "OPEN.PLT"));
    EXPECT_EQ(test::checkAgainstReference(png, "open_square.png", test::comparePng), "");
}

// cairo numbers its surfaces in the order a process creates them.
std::string withoutSurfaceNumber(std::string svg) {
    const std::regex surface("id=\"surface[0-9]+\"");
    return std::regex_replace(svg, surface, "id=\"surface\"");
}

// SVG text as a sequence of words and numbers: the words must be equal, the numbers within
// 0.01 (of a point) of each other.
std::string compareSvg(const std::string& gotSvg, const std::string& wantSvg) {
    const std::string got = withoutSurfaceNumber(gotSvg);
    const std::string want = withoutSurfaceNumber(wantSvg);
    std::size_t i = 0, j = 0;
    auto number = [](const std::string& s, std::size_t& at, double& value) {
        const char* start = s.c_str() + at;
        if (!(std::isdigit(static_cast<unsigned char>(*start)) || *start == '-' || *start == '.'))
            return false;
        char* end = nullptr;
        value = std::strtod(start, &end);
        if (end == start) return false;
        at += static_cast<std::size_t>(end - start);
        return true;
    };
    while (i < got.size() && j < want.size()) {
        double a = 0, b = 0;
        const std::size_t i0 = i, j0 = j;
        const bool na = number(got, i, a), nb = number(want, j, b);
        if (na && nb) {
            if (std::fabs(a - b) > 0.01)
                return "a number differs at byte " + std::to_string(i0) + ": " + got.substr(i0, 40);
            continue;
        }
        i = i0, j = j0;
        if (na != nb || got[i] != want[j])
            return "the text differs at byte " + std::to_string(i) + ": " + got.substr(i, 40);
        ++i, ++j;
    }
    if (i != got.size() || j != want.size()) return "the lengths differ";
    return "";
}

TEST(PageDrawing, SvgOfAPlatWithAnArc) {
    Plat plat;
    arcTriangle(plat);
    const std::string svg = svgOf(platFigure(plat, "ARC.PLT"));
    EXPECT_NE(svg.find("width=\"792pt\" height=\"612pt\""), std::string::npos);
    EXPECT_EQ(test::checkAgainstReference(svg, "arc_triangle.svg", compareSvg), "");
}

TEST(PageDrawing, PdfIsOneLetterPageInLandscape) {
    ScratchDirectory dir;
    Plat plat;
    arcTriangle(plat);
    test::writeBytes(dir.path / "arc.pdf", pdfOf(platFigure(plat, "ARC.PLT")));
    // pdfinfo's answers with their runs of blanks made one.
    const auto info = test::runShell("pdfinfo arc.pdf | tr -s ' '", dir.path);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages: 1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size: 792 x 612 pts (letter)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Title: ARC.PLT\n"), std::string::npos) << info.out;
}

// --- DXF, read back by GDAL ------------------------------------------------------

// The features of each kind that ogrinfo lists.
struct OgrSummary {
    int features = -1;
    std::string listing;
};

OgrSummary ogrinfo(const std::filesystem::path& dir, const std::string& file) {
    const auto r = test::runShell("ogrinfo -ro -al " + file, dir);
    OgrSummary s;
    s.listing = r.out + r.err;
    const auto at = r.out.find("Feature Count: ");
    if (r.status == 0 && at != std::string::npos) s.features = std::atoi(r.out.c_str() + at + 15);
    return s;
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(DxfDrawing, GdalReadsEveryLineAndText) {
    ScratchDirectory dir;
    Plat plat;
    openSquare(plat);
    test::writeBytes(dir.path / "open.dxf", dxfOf(platFigure(plat, "OPEN.PLT")));
    const OgrSummary s = ogrinfo(dir.path, "open.dxf");
    // Five sides (the gap among them) and five labels; the north arrow's three lines and
    // letter; the scale bar's three lines and two numbers.
    EXPECT_EQ(s.features, 5 + 5 + 4 + 5) << s.listing;
    EXPECT_EQ(occurrences(s.listing, "Layer (String) = BOUNDARY"), 4);
    EXPECT_EQ(occurrences(s.listing, "Layer (String) = CLOSING_GAP"), 1);
    EXPECT_EQ(occurrences(s.listing, "Layer (String) = LABELS"), 5);
    // Dashed in red, as its layer says.
    EXPECT_EQ(occurrences(s.listing, "Style = PEN(c:#ff0000,p:\""), 1);
    EXPECT_NE(s.listing.find("Text (String) = N 90°00' W 100.5 ft"), std::string::npos)
        << s.listing;
    EXPECT_NE(s.listing.find("LINESTRING Z (-0.5 0.0 0,0 0 0)"), std::string::npos) << s.listing;
}

TEST(DxfDrawing, ArcsOnTheirOwnLayer) {
    ScratchDirectory dir;
    Plat plat;
    arcTriangle(plat);
    test::writeBytes(dir.path / "arc.dxf", dxfOf(platFigure(plat, "ARC.PLT")));
    const OgrSummary s = ogrinfo(dir.path, "arc.dxf");
    EXPECT_EQ(s.features, 6 + 3 + 4 + 5) << s.listing;
    EXPECT_EQ(occurrences(s.listing, "Layer (String) = ARCS"), 4);
}

}  // namespace
}  // namespace veldorin
