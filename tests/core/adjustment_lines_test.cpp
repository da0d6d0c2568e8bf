#include "core/adjustment_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/closure.h"

namespace veldorin {
namespace {

Plat platOf(const std::vector<std::string>& courses, AngleMode mode) {
    Plat plat;
    plat.angleMode = mode;
    clearPlat(plat.list);
    for (const std::string& c : courses)
        appendCourse(plat, c);
    return plat;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(AdjustmentLines, QuadrantBearings) {
    const double pi = 3.14159265358979323846;
    EXPECT_EQ(quadrantBearingText((180 + 68 + 5 / 60.0 + 27.4 / 3600) * pi / 180),
              "S 68 05 27.4 W");
    EXPECT_EQ(quadrantBearingText((360 - 19 - 46 / 60.0 - 14.9 / 3600) * pi / 180),
              "N 19 46 14.9 W");
    EXPECT_EQ(quadrantBearingText((180 - 54 - 58 / 60.0 - 58.0 / 3600) * pi / 180),
              "S 54 58 58.0 E");
    EXPECT_EQ(quadrantBearingText(0), "N 00 00 00.0 E");
    EXPECT_EQ(quadrantBearingText(pi / 2), "N 90 00 00.0 E");
}

TEST(AdjustmentLines, TheCandidatesOfABlunderSearch) {
    Plat plat =
        platOf({"N8325E211.52", "S6201E374.21", "N0243E379.13", "N5417W670.18", "N0556W139.55"},
               AngleMode::Minutes);
    PlatMeasures m;
    measureClosure(m, plat);
    const BlunderSearchOptions o{.top = 2};
    const auto lines = blunderLines(plat, m.result, o, misclosureAgainstRandomError(plat, o),
                                    searchBlunders(plat, o), 5000);
    EXPECT_EQ(lines[0], "WHICH CALL IS WRONG");
    EXPECT_TRUE(contains(lines, "  1. line 3: N 02 43 E 379.13  ->  S 02 43 E 379.13")) << lines[2];
    EXPECT_TRUE(contains(lines, "     north and south swapped"));
    EXPECT_TRUE(contains(lines, "required 1:5,000."));
    EXPECT_TRUE(contains(lines,
                         "  Random error of 10.0 seconds a bearing and 0.020 ft + 20.0 ppm a "
                         "distance leaves about 0.075 ft; the gap is 14130.3 standard errors."));
}

// Each way a search can end: nothing beyond random error, a change that explains the gap, and a
// call missing where no change of a written call does.
TEST(AdjustmentLines, WhatTheSearchSaysWhenItFindsNoSingleChange) {
    struct Case {
        std::vector<std::string> courses;
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    const std::vector<Case> cases = {
        {{"N0000E100", "N9000E100", "S0000E100", "N9000W100.05"},
         {"  No single blunder is indicated: the gap is within the random error expected."},
         {"  1. "}},
        {{"N0000E100", "N9000E100", "S0000E100"},
         {"  No single change of a written call brings the gap within the random error expected.",
          "     a call missing after the last line: the line to close"},
         {"  2. "}},
    };
    for (const Case& c : cases) {
        const Plat plat = platOf(c.courses, AngleMode::Minutes);
        PlatMeasures m;
        measureClosure(m, plat);
        const BlunderSearchOptions o;
        const auto lines = blunderLines(plat, m.result, o, misclosureAgainstRandomError(plat, o),
                                        searchBlunders(plat, o), 5000);
        for (const std::string& s : c.said)
            EXPECT_TRUE(contains(lines, s)) << c.courses.size() << ": " << s;
        for (const std::string& s : c.unsaid)
            EXPECT_FALSE(contains(lines, s)) << c.courses.size() << ": " << s;
    }
}

TEST(AdjustmentLines, AnAdjustmentWithItsArea) {
    const Plat plat =
        platOf({"S680535W472.68", "N194600W216.13", "N455520E276.52", "S545915E382.24"},
               AngleMode::Seconds);
    AdjustmentOptions o;
    o.method = AdjustmentMethod::LeastSquares;
    const auto lines = adjustmentLines(plat, adjustTraverse(plat, o));
    EXPECT_EQ(lines[0], "ADJUSTED BY LEAST SQUARES");
    EXPECT_TRUE(contains(lines, "  Adjusted area: 102,93"));
    EXPECT_TRUE(contains(lines, "Chi-square test at 95 %"));
    EXPECT_TRUE(contains(lines, "standard error ellipse"));
    Plat two = platOf({"N450000E100.00", "S450000W100.00"}, AngleMode::Seconds);
    const auto refused = adjustmentLines(two, adjustTraverse(two));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "A plat needs at least three courses to be adjusted; this one has 2.");
}

// Each corner's row of ellipses: the semi-major axis first, then the semi-minor, then the
// azimuth of the major.
TEST(AdjustmentLines, TheEllipsesGiveTheSemiMajorAxisFirst) {
    const Plat plat =
        platOf({"S680535W472.68", "N194600W216.13", "N455520E276.52", "S545915E382.24"},
               AngleMode::Seconds);
    AdjustmentOptions o;
    o.method = AdjustmentMethod::LeastSquares;
    const TraverseAdjustment a = adjustTraverse(plat, o);
    const auto lines = adjustmentLines(plat, a);
    std::size_t row = 0;
    while (row < lines.size() && lines[row].find("standard error ellipse") == std::string::npos)
        ++row;
    ASSERT_LT(row + a.corners.size() - 1, lines.size() + 1);
    for (std::size_t k = 1; k < a.corners.size(); ++k) {
        std::istringstream in(lines[row + k]);
        int corner = 0;
        double first = 0, second = 0;
        in >> corner >> first >> second;
        EXPECT_EQ(corner, static_cast<int>(k));
        EXPECT_NEAR(first, a.corners[k].semiMajor, 5e-5) << lines[row + k];
        EXPECT_NEAR(second, a.corners[k].semiMinor, 5e-5) << lines[row + k];
        EXPECT_GT(first, second) << lines[row + k];
    }
}

}  // namespace
}  // namespace veldorin
