#include "core/adjustment_lines.h"

#include <gtest/gtest.h>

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
    const auto lines = blunderLines(plat, m.result, searchBlunders(plat, {5000, 2}), 5000);
    EXPECT_EQ(lines[0], "WHICH CALL IS WRONG");
    EXPECT_TRUE(contains(lines, "  1. line 3: N 02 43 E 379.13  ->  S 02 43 E 379.13")) << lines[2];
    EXPECT_TRUE(contains(lines, "     north and south swapped"));
    EXPECT_TRUE(contains(lines, "required 1:5,000."));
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

}  // namespace
}  // namespace veldorin
