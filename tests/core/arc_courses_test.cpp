#include "core/arc_courses.h"

#include <gtest/gtest.h>

#include "core/arc_solutions.h"

namespace veldorin {
namespace {

constexpr double kDegree = kArcPi / 180;

TEST(BearingFromAzimuth, Quadrants) {
    struct Case {
        double azimuth;
        char northSouth, eastWest;
        double bearing;
    };
    const Case cases[] = {
        {0, 'N', 'E', 0},
        {30 * kDegree, 'N', 'E', 30 * kDegree},
        {100 * kDegree, 'S', 'E', 80 * kDegree},
        {200 * kDegree, 'S', 'W', 20 * kDegree},
        {300 * kDegree, 'N', 'W', 60 * kDegree},
        // The quadrant boundaries fall to the next quadrant.
        {kArcPi / 2, 'S', 'E', kArcPi / 2},
        {kArcPi, 'S', 'W', 0},
        {3 * kArcPi / 2, 'N', 'W', kArcPi / 2},
        // A turn too far.
        {2 * kArcPi, 'N', 'E', 0},
        {2 * kArcPi + 100 * kDegree, 'S', 'E', 80 * kDegree},
        // Further off, as only an arc of more than a whole turn gives.
        {4 * kArcPi + 30 * kDegree, 'N', 'E', 30 * kDegree},
        {-30 * kDegree, 'N', 'W', 30 * kDegree},
    };
    for (const Case& c : cases) {
        const Bearing b = bearingFromAzimuth(c.azimuth);
        EXPECT_EQ(b.northSouth, c.northSouth) << c.azimuth;
        EXPECT_EQ(b.eastWest, c.eastWest) << c.azimuth;
        EXPECT_NEAR(b.angle, c.bearing, 1e-12) << c.azimuth;
    }
}

TEST(BearingToTexts, TwoCharactersEachWithCarries) {
    struct Case {
        double degrees;
        AngleMode mode;
        const char *d, *m, *s;
    };
    const Case cases[] = {
        {22.5, AngleMode::Minutes, "22", "30", ""},
        {5.1, AngleMode::Minutes, "05", "06", ""},
        {0, AngleMode::Minutes, "00", "00", ""},
        {89.9999, AngleMode::Minutes, "90", "00", ""},  // 60 minutes carry into the degrees
        {33 + 15.0 / 3600, AngleMode::Seconds, "33", "00", "15"},
        {10 + 59.0 / 60 + 59.7 / 3600, AngleMode::Seconds, "11", "00", "00"},  // 60 seconds
        {7 + 5.0 / 60 + 3.2 / 3600, AngleMode::Seconds, "07", "05", "03"},
    };
    for (const Case& c : cases) {
        const BearingTexts t = bearingToTexts(c.degrees / kArcRadiansToDegrees, c.mode);
        EXPECT_EQ(t.degrees, c.d) << c.degrees;
        EXPECT_EQ(t.minutes, c.m) << c.degrees;
        EXPECT_EQ(t.seconds, c.s) << c.degrees;
    }
}

TEST(TracingChords, LengthAndText) {
    EXPECT_EQ(lengthText(subChordLength(60 * kArcDegreesToRadians, 100, 4)), "26.105");
    EXPECT_EQ(lengthText(26.1052), "26.105");
    EXPECT_EQ(lengthText(100), "100.000");
    EXPECT_EQ(lengthText(0.5), "0.500");
    EXPECT_EQ(lengthText(1234567.8), "1234567.800");
}

TEST(TracingChords, CountBelowOneIsTheDefault) {
    EXPECT_EQ(arcPointsInUse(0), 8);
    EXPECT_EQ(arcPointsInUse(-3), 8);
    EXPECT_EQ(arcPointsInUse(1), 1);
    EXPECT_EQ(arcPointsInUse(4), 4);
    EXPECT_EQ(arcPointsInUse(32), 32);
}

ChordCourse chordCourse(char ns, const char* d, const char* m, const char* s, char ew,
                        char deflection) {
    ChordCourse c;
    c.northSouth = ns;
    c.degrees = d;
    c.minutes = m;
    c.seconds = s;
    c.eastWest = ew;
    c.deflection = deflection;
    return c;
}

TEST(ChordAzimuth, FromTheBearingQuadrant) {
    const double b = (10 + 30.0 / 60) * kArcDegreesToRadians;
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('N', "10", "30", "  ", 'E', 'L'), AngleMode::Minutes),
                     b);
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('N', "10", "30", "  ", 'W', 'L'), AngleMode::Minutes),
                     2 * kArcPi - b);
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('S', "10", "30", "  ", 'E', 'L'), AngleMode::Minutes),
                     kArcPi - b);
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('S', "10", "30", "  ", 'W', 'L'), AngleMode::Minutes),
                     kArcPi + b);
    // Seconds count only in seconds mode.
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('N', "10", "30", "36", 'E', 'L'), AngleMode::Minutes),
                     b);
    EXPECT_DOUBLE_EQ(chordAzimuth(chordCourse('N', "10", "30", "36", 'E', 'L'), AngleMode::Seconds),
                     (10 + 30.0 / 60 + 36.0 / 3600) * kArcDegreesToRadians);
}

// Chord 100, radius 100: a central angle of 60 degrees, four tracing chords of 26.105.
TEST(ArcCourseTexts, TracingCoursesThenTheChord) {
    ArcSolution arc;
    arc.chord = 100;
    arc.radius = 100;
    arc.centralAngle = centralAngleFromChordAndRadius(100, 100);
    struct Case {
        ChordCourse chord;
        AngleMode mode;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {chordCourse('N', "45", "00", "  ", 'E', 'R'),
         AngleMode::Minutes,
         {"N6730E26.105A", "N5230E26.105A", "N3730E26.105A", "N2230E26.105A", "N4500E100.000C"}},
        {chordCourse('N', "45", "00", "  ", 'E', 'L'),
         AngleMode::Minutes,
         {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A", "N4500E100.000C"}},
        // The fourth tracing course crosses into the south-east quadrant.
        {chordCourse('S', "10", "30", "15", 'W', 'R'),
         AngleMode::Seconds,
         {"S330015W26.105A", "S180015W26.105A", "S030015W26.105A", "S115945E26.105A",
          "S103015W100.000C"}},
        // Turning left past north.
        {chordCourse('N', "10", "00", "  ", 'W', 'R'),
         AngleMode::Minutes,
         {"N1230E26.105A", "N0230W26.105A", "N1730W26.105A", "N3230W26.105A", "N1000W100.000C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arcCourseTexts(c.chord, arc, 4, c.mode), c.texts);
}

TEST(ArcCourseTexts, OneCoursePerArcPoint) {
    ArcSolution arc;
    arc.chord = 100;
    arc.radius = 100;
    arc.centralAngle = centralAngleFromChordAndRadius(100, 100);
    const auto texts =
        arcCourseTexts(chordCourse('N', "00", "00", "  ", 'E', 'L'), arc, 8, AngleMode::Minutes);
    ASSERT_EQ(texts.size(), 9u);
    // 8 chords of 7.5 degrees each: the first leaves the chord 26.25 degrees to the left.
    EXPECT_EQ(texts[0], "N2615W13.081A");
    EXPECT_EQ(texts[7], "N2615E13.081A");
    EXPECT_EQ(texts[8], "N0000E100.000C");
}

}  // namespace
}  // namespace veldorin
