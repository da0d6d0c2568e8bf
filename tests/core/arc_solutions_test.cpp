#include "core/arc_solutions.h"

#include <gtest/gtest.h>

#include "core/number_text.h"

namespace veldorin {
namespace {

std::string fixed(double value, int decimals) {
    return formatFixed(value, 0, decimals);
}

TEST(ArcChordRatio, FollowsTheRoundedConstants) {
    EXPECT_EQ(fixed(arcChordRatio(180), 7), "1.5707963");
    EXPECT_EQ(fixed(arcChordRatio(129.6), 7), "1.2499333");
    EXPECT_EQ(fixed(arcChordRatio(129.7), 7), "1.2503847");
    EXPECT_NEAR(arcChordRatio(0.1), 1.00000027, 1e-8);
    EXPECT_NEAR(arcChordRatio(359.9), 3597, 1);
    EXPECT_NEAR(arcChordRatio(360), 6.9e6, 0.1e6);
}

TEST(ChordAndRadius, CentralAngleAndSegment) {
    const double theta = centralAngleFromChordAndRadius(90, 60);
    EXPECT_EQ(fixed(theta * kArcRadiansToDegrees, 5), "97.18076");
    EXPECT_EQ(fixed(segmentArea(theta, 60, DistanceUnit::Feet), 2), "1267.14");
    // The same arc in chains: square chains turned into square feet.
    const double inChains = centralAngleFromChordAndRadius(1.5, 1);
    EXPECT_EQ(fixed(segmentArea(inChains, 1, DistanceUnit::Chains), 2), "1533.24");
}

TEST(ChordAndRadius, ChordMustBeShorterThanTheDiameter) {
    EXPECT_FALSE(chordFitsRadius(100, 50));
    EXPECT_FALSE(chordFitsRadius(101, 50));
    EXPECT_TRUE(chordFitsRadius(100, 50.0001));
    const double theta = centralAngleFromChordAndRadius(100, 50.0001);
    EXPECT_NEAR(theta * kArcRadiansToDegrees, 179.77, 0.005);
    EXPECT_EQ(fixed(segmentArea(theta, 50.0001, DistanceUnit::Feet), 2), "3917.01");
}

TEST(ChordFromAngle, ArcAndRadius) {
    const double theta = 100.0 / 60;
    EXPECT_EQ(fixed(theta * kArcRadiansToDegrees, 3), "95.493");
    EXPECT_EQ(fixed(chordFromAngleAndRadius(theta, 60), 3), "88.821");
    EXPECT_EQ(fixed(segmentArea(theta, 60, DistanceUnit::Feet), 2), "1208.27");
}

TEST(CentralAngleSearch, ArcFiveHundredChordFourHundred) {
    const double target = 500.0 / 400;
    const auto coarse = coarseBracket(target);
    ASSERT_TRUE(coarse);
    EXPECT_EQ(fixed(coarse->lower.angle, 1), "129.6");
    EXPECT_EQ(fixed(coarse->upper.angle, 1), "129.7");
    EXPECT_EQ(fixed(coarse->lower.ratio, 7), "1.2499333");
    EXPECT_EQ(fixed(coarse->upper.ratio, 7), "1.2503847");

    const SearchBracket middle = refinedBracket(coarse->lower.angle, 100, 0.02, target);
    EXPECT_EQ(fixed(middle.lower.angle, 2), "129.61");
    EXPECT_EQ(fixed(middle.upper.angle, 2), "129.62");

    const SearchBracket fine = refinedBracket(middle.lower.angle, 1000, 0.002, target);
    EXPECT_EQ(fixed(fine.lower.angle, 3), "129.614");
    EXPECT_EQ(fixed(fine.upper.angle, 3), "129.615");
    EXPECT_EQ(fixed(fine.lower.ratio, 7), "1.2499964");
    EXPECT_EQ(fixed(fine.upper.ratio, 7), "1.2500010");

    const double selected = selectAngle(fine, target);
    EXPECT_EQ(fixed(selected, 3), "129.615");
    const double radius = radiusFromChordAndAngle(400, selected);
    EXPECT_EQ(fixed(radius, 3), "221.023");
    const double theta = selected * kArcDegreesToRadians;
    EXPECT_EQ(fixed(chordFromAngleAndRadius(theta, radius), 3), "400.000");
    EXPECT_EQ(fixed(segmentArea(theta, radius, DistanceUnit::Feet), 3), "36439.630");
}

// The whole search for a few more arcs and chords: selected angle, radius and segment area.
TEST(CentralAngleSearch, SelectedAngleRadiusAndArea) {
    struct Case {
        double arc, chord;
        const char *angle, *radius, *area;
    };
    const Case cases[] = {
        {100, 90, "90.147", "63.558", "1158.093"},         // the lower angle is nearer
        {157.0796, 100, "180.000", "50.000", "3926.990"},  // a half circle
    };
    for (const Case& c : cases) {
        const double target = c.arc / c.chord;
        const auto coarse = coarseBracket(target);
        ASSERT_TRUE(coarse);
        const SearchBracket middle = refinedBracket(coarse->lower.angle, 100, 0.02, target);
        const SearchBracket fine = refinedBracket(middle.lower.angle, 1000, 0.002, target);
        const double selected = selectAngle(fine, target);
        const double radius = radiusFromChordAndAngle(c.chord, selected);
        const double theta = selected * kArcDegreesToRadians;
        EXPECT_EQ(fixed(selected, 3), c.angle) << c.arc;
        EXPECT_EQ(fixed(radius, 3), c.radius) << c.arc;
        EXPECT_EQ(fixed(segmentArea(theta, radius, DistanceUnit::Feet), 3), c.area) << c.arc;
    }
}

TEST(CentralAngleSearch, FirstStepReachingTheTargetStartsTwoStepsLower) {
    // A target between the ratios of the start angle and of the first step.
    struct Case {
        double start;
        int stepsPerDegree;
        double backStep;
        const char *lower, *upper;
    };
    const Case cases[] = {{129.6, 100, 0.02, "129.60", "129.61"},
                          {129.61, 1000, 0.002, "129.610", "129.611"}};
    for (const Case& c : cases) {
        const int decimals = c.stepsPerDegree == 100 ? 2 : 3;
        const double step = 1.0 / c.stepsPerDegree;
        const double target = arcChordRatio(c.start + step / 2);
        const SearchBracket b = refinedBracket(c.start, c.stepsPerDegree, c.backStep, target);
        EXPECT_EQ(fixed(b.lower.angle, decimals), c.lower);
        EXPECT_EQ(fixed(b.upper.angle, decimals), c.upper);
        EXPECT_LT(b.lower.ratio, target);
        EXPECT_GE(b.upper.ratio, target);
    }
}

TEST(CentralAngleSearch, TargetAtOrBelowTheFirstCoarseStep) {
    // Arc 100.00002 and chord 100: the very first tenth of a degree reaches the ratio.
    const double target = 100.00002 / 100;
    const auto coarse = coarseBracket(target);
    ASSERT_TRUE(coarse);
    EXPECT_EQ(coarse->lower.angle, 0);
    EXPECT_EQ(fixed(coarse->lower.ratio, 7), "1.0000000");
    EXPECT_EQ(fixed(coarse->upper.angle, 1), "0.1");
    // The middle stage starts from 0 and, with no angle below 0 to go back to, stops.
    const SearchBracket middle = refinedBracket(0, 100, 0.02, 1.00000001);
    EXPECT_EQ(middle.lower.angle, 0);
    EXPECT_EQ(middle.lower.ratio, 1);
    EXPECT_EQ(fixed(middle.upper.angle, 2), "0.01");
    // A lower angle of 0 is no arc: the upper angle is selected even when the lower is nearer.
    const SearchBracket fine = refinedBracket(0, 1000, 0.002, 1.00000001);
    EXPECT_EQ(fixed(selectAngle(fine, 1.00000001), 3), "0.001");
}

// Every target below the ratio at 360 degrees lies in a bracket; the last one ends at 360.
TEST(CentralAngleSearch, TargetsUpToTheWholeCircle) {
    const auto below = coarseBracket(3500);
    ASSERT_TRUE(below);
    EXPECT_EQ(fixed(below->upper.angle, 1), "359.9");
    for (double target : {3598.0, 4000.0, arcChordRatio(359.95), arcChordRatio(360) * 0.999}) {
        const auto last = coarseBracket(target);
        ASSERT_TRUE(last) << target;
        EXPECT_EQ(fixed(last->lower.angle, 1), "359.9") << target;
        EXPECT_EQ(fixed(last->upper.angle, 1), "360.0") << target;
    }
    EXPECT_FALSE(coarseBracket(arcChordRatio(360)));
    EXPECT_FALSE(coarseBracket(arcChordRatio(360) * 1.001));
    EXPECT_FALSE(coarseBracket(1e12));
}

// A stage never steps past 360 degrees, where the ratio turns negative and no step would ever
// reach the target again.
TEST(CentralAngleSearch, AStageEndsAtTheWholeCircle) {
    const SearchBracket middle = refinedBracket(359.9, 100, 0.02, 1e12);
    EXPECT_EQ(fixed(middle.upper.angle, 2), "360.00");
    const SearchBracket fine = refinedBracket(359.99, 1000, 0.002, 1e12);
    EXPECT_EQ(fixed(fine.upper.angle, 3), "360.000");
}

TEST(CentralAngleSearch, TieSelectsTheUpperAngle) {
    const SearchBracket b{{1.0, 1.0}, {2.0, 1.5}};
    EXPECT_EQ(selectAngle(b, 1.25), 2.0);
    EXPECT_EQ(selectAngle(b, 1.125), 1.0);
    EXPECT_EQ(selectAngle(b, 1.375), 2.0);
}

TEST(AngleTexts, HundredthsAndThousandthsAsMinutesAndSeconds) {
    struct Case {
        double angle;
        int decimals;
        const char *degrees, *minutes, *seconds;
    };
    const Case cases[] = {
        {129.61, 2, "129", "36", "36"},  {129.62, 2, "129", "37", "12"},
        {129.614, 3, "129", "36", "50"}, {129.615, 3, "129", "36", "54"},
        {0, 2, "0", "0", "0"},           {5.99, 2, "5", "59", "24"},
        {5.999, 3, "5", "59", "56"},
    };
    for (const Case& c : cases) {
        const AngleTexts t = angleTexts(c.angle, c.decimals);
        EXPECT_EQ(t.degrees, c.degrees) << c.angle;
        EXPECT_EQ(t.minutes, c.minutes) << c.angle;
        EXPECT_EQ(t.seconds, c.seconds) << c.angle;
    }
}

}  // namespace
}  // namespace veldorin
