// The one-pass reading of plain courses against the reading by the rule: every text, plain or
// not, must walk to the same bits either way, since the walk takes the one pass wherever it can.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/course_list.h"
#include "core/plain_course.h"
#include "core/walk.h"

namespace veldorin {
namespace {

std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The step as the walk takes it, against the step with the text read by the rule.
void expectSameStep(const std::string& text, AngleMode mode, DistanceUnit unit) {
    for (const bool withArea : {false, true}) {
        WalkedCourse fast, full;
        fast.text = full.text = text;
        TraverseState a{12.5, -3.25, 7}, b = a;
        stepCourse(fast, mode, unit, withArea, a);
        stepCourseInFull(full, mode, unit, withArea, b);
        const auto where = "\"" + text + "\" seconds " +
                           std::to_string(mode == AngleMode::Seconds) + " chains " +
                           std::to_string(unit == DistanceUnit::Chains);
        ASSERT_EQ(bitsOf(fast.geometry.bearing), bitsOf(full.geometry.bearing)) << where;
        ASSERT_EQ(bitsOf(fast.geometry.distance), bitsOf(full.geometry.distance)) << where;
        ASSERT_EQ(bitsOf(fast.geometry.latitude), bitsOf(full.geometry.latitude)) << where;
        ASSERT_EQ(bitsOf(fast.geometry.departure), bitsOf(full.geometry.departure)) << where;
        ASSERT_EQ(fast.quadrant, full.quadrant) << where;
        ASSERT_EQ(bitsOf(fast.north), bitsOf(full.north)) << where;
        ASSERT_EQ(bitsOf(fast.east), bitsOf(full.east)) << where;
        ASSERT_EQ(bitsOf(a.northing), bitsOf(b.northing)) << where;
        ASSERT_EQ(bitsOf(a.easting), bitsOf(b.easting)) << where;
        ASSERT_EQ(bitsOf(a.areaSum), bitsOf(b.areaSum)) << where;
        const CourseFields& f = fast.fields;
        const CourseFields& g = full.fields;
        ASSERT_EQ(f.northSouth, g.northSouth) << where;
        ASSERT_EQ(f.degrees, g.degrees) << where;
        ASSERT_EQ(f.minutes, g.minutes) << where;
        ASSERT_EQ(f.seconds, g.seconds) << where;
        ASSERT_EQ(f.eastWest, g.eastWest) << where;
        ASSERT_EQ(f.distance, g.distance) << where;
    }
}

void expectSameStepEverywhere(const std::string& text) {
    for (const AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds})
        for (const DistanceUnit unit : {DistanceUnit::Feet, DistanceUnit::Chains})
            expectSameStep(text, mode, unit);
}

TEST(PlainCourse, DistanceTextsWalkToTheSameBitsAsByTheRule) {
    // Plain ones, and beside them what the rule reads otherwise (or as 0).
    const char* const distances[] = {"0.1",
                                     "123456789012.345",
                                     "1e3",
                                     " 5",
                                     "+5",
                                     "-0",
                                     "5.",
                                     ".5",
                                     "5 ",
                                     "nan",
                                     "inf",
                                     "0",
                                     "00",
                                     "12",
                                     "123.45",
                                     "99999999",
                                     "9999999.9",
                                     "1234567.8",
                                     ".1234567",
                                     "12345678.",
                                     "1.2.3",
                                     "..",
                                     ".",
                                     "1..2",
                                     "12A",
                                     "12C",
                                     "1A2",
                                     "1 2",
                                     "0.30000000000000004",
                                     "1E3",
                                     "5e-3",
                                     "0x10",
                                     "12345678901234567",
                                     "123456789",
                                     "1234567890",
                                     "\xb0"
                                     "12",
                                     "1\x80",
                                     "1/2",
                                     "1:2"};
    const char* const heads[] = {"N4530E",   "S0000W", "N9000E", "S8959W", "N453015E", "S000000W",
                                 "N900000E", "N4530X", "Q4530E", "N45x0E", "N45300E"};
    for (const char* head : heads)
        for (const char* distance : distances)
            expectSameStepEverywhere(std::string(head) + distance);
}

TEST(PlainCourse, CommonCoursesTakeTheOnePass) {
    PlainCourse plain;
    ASSERT_TRUE(readPlainCourse("S4530W123.45", AngleMode::Minutes, plain));
    EXPECT_EQ(plain.quadrant, Quadrant::SouthWest);
    EXPECT_EQ(plain.degrees * 100 + plain.minutes, 4530);
    EXPECT_EQ(plain.distance, 123.45);
    ASSERT_TRUE(readPlainCourse("N453015E7.", AngleMode::Seconds, plain));
    EXPECT_EQ(plain.seconds, 15);
    EXPECT_EQ(plain.distance, 7);
    // A mark, a blank or an exponent is for the rule.
    EXPECT_FALSE(readPlainCourse("N4530E12.5C", AngleMode::Minutes, plain));
    EXPECT_FALSE(readPlainCourse("N4530E 12.5", AngleMode::Minutes, plain));
    EXPECT_FALSE(readPlainCourse("N4530E1e3", AngleMode::Minutes, plain));
}

// Texts at random over the characters that matter, of every length a course text has.
TEST(PlainCourse, RandomTextsWalkToTheSameBitsAsByTheRule) {
    std::mt19937_64 random(20261221);
    const std::string heads = "NSEWX";
    const std::string body = "0123456789012345678901234567890123456789.. eAC+-NSEW";
    for (int i = 0; i < 60000; ++i) {
        std::string t;
        const std::size_t length = random() % 19;
        for (std::size_t k = 0; k < length; ++k) {
            const bool letter = k == 0 || k == 5 || k == 7;
            const std::string& from = letter && random() % 4 != 0 ? heads : body;
            t += from[random() % from.size()];
        }
        expectSameStepEverywhere(t);
    }
}

// The whole walk, arcs passed over as before: the same closure and area as a walk of every text
// by the rule, and the same records of the last course computed, which here is not the list's
// last (that one traces an arc).
TEST(PlainCourse, AWalkOfMixedCoursesMeasuresAsByTheRule) {
    std::mt19937_64 random(7);
    for (const AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds})
        for (const DistanceUnit unit : {DistanceUnit::Feet, DistanceUnit::Chains}) {
            Plat plat;
            plat.angleMode = mode;
            plat.distanceUnit = unit;
            for (int i = 0; i < 3000; ++i) {
                std::string t = random() % 2 ? "N" : "S";
                const int angleDigits = mode == AngleMode::Seconds ? 6 : 4;
                for (int k = 0; k < angleDigits; ++k)
                    t += static_cast<char>('0' + random() % (k % 2 == 0 ? 6 : 10));
                t += random() % 2 ? "E" : "W";
                t += std::to_string(random() % 100000);
                if (random() % 3 == 0) t += "." + std::to_string(random() % 1000);
                const int mark = static_cast<int>(random() % 8);
                if (mark == 0) t += "A";
                if (mark == 1) t += "C";
                appendCourse(plat, t);
            }
            appendCourse(plat, mode == AngleMode::Seconds ? "N100000E12.5" : "N1000E12.5");
            appendCourse(plat, mode == AngleMode::Seconds ? "S200000W30A" : "S2000W30A");
            PlatMeasures measures;
            measureClosure(measures, plat);

            TraverseState t;
            double length = 0;
            WalkedCourse last;
            for (const CourseNode* node = plat.list.head; node; node = node->next) {
                if (tracesArc(node->text)) continue;
                WalkedCourse c;
                c.text = node->text;
                stepCourseInFull(c, mode, unit, true, t);
                length += c.geometry.distance;
                last = c;
            }
            EXPECT_EQ(bitsOf(measures.result.northingError), bitsOf(t.northing));
            EXPECT_EQ(bitsOf(measures.result.eastingError), bitsOf(t.easting));
            EXPECT_EQ(bitsOf(measures.result.areaSquareFeet), bitsOf(t.areaSum));
            EXPECT_EQ(bitsOf(measures.result.traverseLength), bitsOf(length));
            EXPECT_EQ(bitsOf(measures.geometry.bearing), bitsOf(last.geometry.bearing));
            EXPECT_EQ(bitsOf(measures.geometry.distance), bitsOf(last.geometry.distance));
            EXPECT_EQ(bitsOf(measures.geometry.latitude), bitsOf(last.geometry.latitude));
            EXPECT_EQ(bitsOf(measures.geometry.departure), bitsOf(last.geometry.departure));
            EXPECT_EQ(measures.parts.distanceText, "12.5");
            EXPECT_EQ(measures.parts.quadrant, "NE");
        }
}

}  // namespace
}  // namespace veldorin
