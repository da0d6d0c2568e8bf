#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing_plats.h"
#include "export/dxf_drawing.h"
#include "export/plat_figure.h"
#include "support/disk_files.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::ScratchDirectory;

// A DXF file as its pairs of group code and value.
struct Group {
    int code;
    std::string value;
};

std::vector<Group> groupsOf(const std::string& dxf) {
    std::vector<Group> out;
    std::size_t at = 0;
    auto line = [&]() {
        const auto end = dxf.find("\r\n", at);
        std::string text = dxf.substr(at, end - at);
        at = end == std::string::npos ? dxf.size() : end + 2;
        return text;
    };
    while (at < dxf.size()) {
        const int code = std::stoi(line());
        out.push_back({code, line()});
    }
    return out;
}

// The entities of the ENTITIES section: each its type and groups.
struct Entity {
    std::string type;
    std::vector<Group> groups;
    std::string text(int code) const {
        for (const Group& g : groups)
            if (g.code == code) return g.value;
        return "";
    }
    double number(int code) const { return std::stod(text(code)); }
    bool has(int code) const {
        for (const Group& g : groups)
            if (g.code == code) return true;
        return false;
    }
};

std::vector<Entity> entitiesOf(const std::vector<Group>& groups) {
    std::vector<Entity> out;
    bool inEntities = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (g.code == 2 && g.value == "ENTITIES") inEntities = true;
        if (!inEntities || g.code != 0) {
            if (inEntities && !out.empty()) out.back().groups.push_back(g);
            continue;
        }
        if (g.value == "ENDSEC") break;
        out.push_back({g.value, {}});
    }
    return out;
}

// The header variable's point.
std::pair<double, double> headerPoint(const std::vector<Group>& groups, const std::string& name) {
    for (std::size_t i = 0; i + 2 < groups.size(); ++i)
        if (groups[i].code == 9 && groups[i].value == name)
            return {std::stod(groups[i + 1].value), std::stod(groups[i + 2].value)};
    return {NAN, NAN};
}

TEST(DxfDrawing, TheHeaderGivesTheFiguresExtents) {
    struct Case {
        void (*make)(Plat&);
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {&test::square, 0, 0, 100, 100},
        {&test::openSquare, -0.5, 0, 100, 100},
        // The arc triangle reaches no farther than its corners: the arc's bulge lies between.
        {&test::arcTriangle, 0, 0, 141.421, 70.711},
    };
    for (const Case& c : cases) {
        Plat plat;
        c.make(plat);
        const auto groups = groupsOf(dxfOf(platFigure(plat, "")));
        const auto [minX, minY] = headerPoint(groups, "$EXTMIN");
        const auto [maxX, maxY] = headerPoint(groups, "$EXTMAX");
        EXPECT_NEAR(minX, c.minX, 1e-3);
        EXPECT_NEAR(minY, c.minY, 1e-3);
        EXPECT_NEAR(maxX, c.maxX, 1e-3);
        EXPECT_NEAR(maxY, c.maxY, 1e-3);
    }
}

// Every label of the square stands outside it, off the middle of its side.
TEST(DxfDrawing, LabelsStandOutsideTheFigure) {
    Plat plat;
    test::square(plat);
    int labels = 0;
    for (const Entity& e : entitiesOf(groupsOf(dxfOf(platFigure(plat, ""))))) {
        if (e.type != "TEXT" || e.text(8) != kDxfLabelLayer) continue;
        ++labels;
        // Centred both ways on the alignment point.
        const double x = e.number(11), y = e.number(21);
        const std::string text = e.text(1);
        if (text == "N 00%%d00' E 100 ft") {
            EXPECT_LT(x, 0) << text;
        } else if (text == "N 90%%d00' E 100 ft") {
            EXPECT_GT(y, 100) << text;
        } else if (text == "S 00%%d00' E 100 ft") {
            EXPECT_GT(x, 100) << text;
        } else {
            EXPECT_EQ(text, "N 90%%d00' W 100 ft");
            EXPECT_LT(y, 0) << text;
        }
        // Not beyond the middle of the side either way.
        EXPECT_NEAR(std::fabs(x - 50) + std::fabs(y - 50), 50 + 0.9 * 100 / 70, 1e-6) << text;
    }
    EXPECT_EQ(labels, 4);
}

struct Vertex {
    double x, y, bulge;
};

// The boundary: the one POLYLINE, whether it closes, and its vertices.
std::vector<Vertex> boundaryOf(const std::string& dxf, bool& closed, int& polylines) {
    std::vector<Vertex> out;
    polylines = 0;
    bool in = false;
    for (const Entity& e : entitiesOf(groupsOf(dxf))) {
        if (e.type == "POLYLINE") {
            ++polylines;
            in = true;
            EXPECT_EQ(e.text(8), kDxfBoundaryLayer);
            closed = (std::stoi(e.text(70)) & 1) == 1;
        } else if (e.type == "VERTEX" && in) {
            out.push_back({e.number(10), e.number(20), e.has(42) ? e.number(42) : 0});
        } else if (e.type == "SEQEND") {
            in = false;
        }
    }
    return out;
}

TEST(DxfDrawing, TheBoundaryIsOneClosedPolyline) {
    struct Case {
        void (*make)(Plat&);
        std::vector<std::pair<double, double>> corners;
    };
    const Case cases[] = {
        {&test::square, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
        // Open: the last side's end is a corner too, and the closing segment is the gap.
        {&test::openSquare, {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {-0.5, 0}}},
    };
    for (const Case& c : cases) {
        Plat plat;
        c.make(plat);
        bool closed = false;
        int polylines = 0;
        const auto vertices = boundaryOf(dxfOf(platFigure(plat, "")), closed, polylines);
        EXPECT_EQ(polylines, 1);
        EXPECT_TRUE(closed);
        ASSERT_EQ(vertices.size(), c.corners.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].x, c.corners[i].first, 1e-6) << i;
            EXPECT_NEAR(vertices[i].y, c.corners[i].second, 1e-6) << i;
            EXPECT_EQ(vertices[i].bulge, 0) << i;
        }
    }
}

// An arc is one vertex whose bulge draws it: the tangent of a quarter of its central angle,
// negative for a turn to the right. The arc so drawn passes through the arc's middle.
TEST(DxfDrawing, AnArcIsABulge) {
    for (const char deflection : {'L', 'R'}) {
        Plat plat;
        auto courses =
            test::arcTexts(100, 80, 'N', 30, 0, 0, 'E', deflection, 8, AngleMode::Seconds);
        courses.push_back("S3000W" + courses.back().substr(7, courses.back().size() - 8));
        test::fill(plat, courses, AngleMode::Seconds);
        const PlatFigure f = platFigure(plat, "");
        ASSERT_TRUE(f.arcs[0].shape.traced);
        bool closed = false;
        int polylines = 0;
        const auto vertices = boundaryOf(dxfOf(f), closed, polylines);
        // The arc's start and end; the gap left by the rounding of its courses may follow.
        ASSERT_GE(vertices.size(), 2u) << deflection;
        const double bulge = vertices[0].bulge;
        // Bulging left of its chord, the arc turns right as it is walked.
        EXPECT_NEAR(bulge, (deflection == 'L' ? -1 : 1) * std::tan(100 * kPi / 180 / 4), 1e-5);
        EXPECT_EQ(vertices[1].bulge, 0);
        // The bulge times half the chord is the sagitta, off the chord's middle to its right
        // for a positive bulge (an arc turning left).
        const double dx = vertices[1].x - vertices[0].x, dy = vertices[1].y - vertices[0].y;
        const double chord = std::hypot(dx, dy);
        const double sagitta = bulge * chord / 2;
        const double mx = (vertices[0].x + vertices[1].x) / 2 + dy / chord * sagitta;
        const double my = (vertices[0].y + vertices[1].y) / 2 - dx / chord * sagitta;
        const FigurePoint middle = pointOnArc(f.arcs[0].shape, 0.5);
        // Within the six decimals the file keeps.
        EXPECT_NEAR(mx, middle.east, 1e-4) << deflection;
        EXPECT_NEAR(my, middle.north, 1e-4) << deflection;
    }
}

TEST(DxfDrawing, ArcLabelsTakeTwoLinesInTheR12Fonts) {
    Plat plat;
    test::arcTriangle(plat);
    std::vector<std::string> texts;
    for (const Entity& e : entitiesOf(groupsOf(dxfOf(platFigure(plat, "")))))
        if (e.type == "TEXT" && e.text(8) == kDxfLabelLayer) texts.push_back(e.text(1));
    EXPECT_EQ(texts, (std::vector<std::string>{"R 100.00 ft, Delta 60%%d00', L 104.72 ft",
                                               "chord N 45%%d00' E 100.000 ft",
                                               "S 45%%d00' E 100 ft", "N 90%%d00' W 141.421 ft"}));
}

// The north arrow and the scale bar stand clear of every label, each label's text reckoned at
// one height a character (no character of the Release 12 fonts is wider): on a lot whose
// corner arc carries its two-line label down and out over the bar's place.
TEST(DxfDrawing, TheArrowAndTheBarStandClearOfTheLabels) {
    Plat plat;
    std::vector<std::string> courses{"N000000E150.00", "N900000E100.00", "S000000E125.00"};
    for (const std::string& c :
         test::arcTexts(90, 25, 'S', 45, 0, 0, 'W', 'R', 8, AngleMode::Seconds))
        courses.push_back(c);
    courses.push_back("N900000W75.00");
    test::fill(plat, courses, AngleMode::Seconds, DistanceUnit::Feet, 178.38);
    struct Box {
        double minX, minY, maxX, maxY;
    };
    std::vector<Box> labels, furniture;
    for (const Entity& e : entitiesOf(groupsOf(dxfOf(platFigure(plat, ""))))) {
        const std::string layer = e.text(8);
        if (e.type == "TEXT" && layer == kDxfLabelLayer) {
            const double h = e.number(40), a = e.number(50) * kPi / 180;
            const double half = static_cast<double>(e.text(1).size()) * h / 2;
            const double rx = std::fabs(std::cos(a)) * half + std::fabs(std::sin(a)) * h / 2;
            const double ry = std::fabs(std::sin(a)) * half + std::fabs(std::cos(a)) * h / 2;
            const double x = e.number(11), y = e.number(21);
            labels.push_back({x - rx, y - ry, x + rx, y + ry});
        } else if (e.type == "LINE" && (layer == kDxfScaleLayer || layer == kDxfNorthLayer)) {
            const double x1 = e.number(10), y1 = e.number(20), x2 = e.number(11), y2 = e.number(21);
            furniture.push_back(
                {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        }
    }
    ASSERT_EQ(labels.size(), 6u);
    ASSERT_EQ(furniture.size(), 6u);
    for (const Box& l : labels)
        for (const Box& b : furniture)
            EXPECT_FALSE(l.minX <= b.maxX && b.minX <= l.maxX && l.minY <= b.maxY &&
                         b.minY <= l.maxY)
                << "label " << l.minX << "," << l.minY << " " << l.maxX << "," << l.maxY << " over "
                << b.minX << "," << b.minY << " " << b.maxX << "," << b.maxY;
}

TEST(DxfDrawing, GdalReadsEveryEntity) {
    ScratchDirectory dir;
    Plat plat;
    test::openSquare(plat);
    test::writeBytes(dir.path / "open.dxf", dxfOf(platFigure(plat, "OPEN.PLT")));
    const auto r = test::runShell("ogrinfo -ro -al open.dxf", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    // The boundary, the gap and five labels; the north arrow's three lines and letter; the
    // scale bar's three lines and two numbers.
    EXPECT_NE(r.out.find("Feature Count: 16\n"), std::string::npos) << r.out;
    EXPECT_EQ(test::occurrences(r.out, "Layer (String) = BOUNDARY"), 1);
    EXPECT_EQ(test::occurrences(r.out, "Layer (String) = CLOSING_GAP"), 1);
    EXPECT_EQ(test::occurrences(r.out, "Layer (String) = LABELS"), 5);
    // The polyline, closed back to its first corner (the west side ends a hair off 0).
    EXPECT_NE(r.out.find("LINESTRING Z (0 0 0,0 100 0,100 100 0,100 0 0,-0.5 0.0 0,0 0 0)"),
              std::string::npos)
        << r.out;
    // The gap dashed in red, as its layer says.
    EXPECT_EQ(test::occurrences(r.out, "Style = PEN(c:#ff0000,p:\""), 1);
    EXPECT_NE(r.out.find("Text (String) = N 90°00' W 100.5 ft"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace veldorin
