#include "core/course_text.h"

#include <gtest/gtest.h>

namespace veldorin {
namespace {

constexpr AngleMode kMin = AngleMode::Minutes;
constexpr AngleMode kSec = AngleMode::Seconds;

// Every text that the command line's check, the blunder search, the entry cells and the file
// readers each used to judge in their own way.
TEST(CourseText, ReadingFindsTheFirstFault) {
    struct Case {
        const char* text;
        AngleMode mode;
        CourseFault fault;
    };
    for (const auto& [text, mode, fault] : {
             Case{"N4530E100", kMin, CourseFault::None},
             Case{"S053015W66.5A", kSec, CourseFault::None},
             Case{"N4530E100C", kMin, CourseFault::None},
             Case{"N4530E", kMin, CourseFault::None},  // no distance: a course of no length
             Case{"N4530EA", kMin, CourseFault::None},
             Case{"N4530E.5", kMin, CourseFault::None},
             Case{"N4530E5.", kMin, CourseFault::None},
             Case{"N9000E1", kMin, CourseFault::None},
             Case{"N0000E1234567890", kMin, CourseFault::None},  // as long as its field
             Case{"N0000E123456.789A", kMin, CourseFault::None},
             Case{"N0000E12345678901", kMin, CourseFault::DistanceTooLong},
             Case{"N0000E123.4567891", kMin, CourseFault::DistanceTooLong},
             Case{"", kMin, CourseFault::Empty},
             Case{"X4530E100", kMin, CourseFault::NorthSouth},
             Case{"n4530E100", kMin, CourseFault::NorthSouth},
             Case{"N4", kMin, CourseFault::Degrees},
             Case{"N 530E100", kMin, CourseFault::Degrees},
             Case{"N45", kMin, CourseFault::Minutes},
             Case{"N4530E100", kSec, CourseFault::Seconds},
             Case{"N4560E1", kMin, CourseFault::MinutesTooLarge},
             Case{"N9560E1", kMin, CourseFault::MinutesTooLarge},  // before the degrees
             Case{"N453060E1", kSec, CourseFault::SecondsTooLarge},
             Case{"N9001E1", kMin, CourseFault::BearingTooLarge},
             Case{"N9100E1", kMin, CourseFault::BearingTooLarge},
             Case{"N900001E1", kSec, CourseFault::BearingTooLarge},
             Case{"N4530X100", kMin, CourseFault::EastWest},
             Case{"N4530", kMin, CourseFault::EastWest},
             Case{"N4530e100", kMin, CourseFault::EastWest},
             Case{"N4530E1.2.3", kMin, CourseFault::Distance},
             Case{"N4530E12 3", kMin, CourseFault::Distance},
             Case{"N4530E100 ", kMin, CourseFault::Distance},
             Case{"N4530E.", kMin, CourseFault::Distance},
             Case{"N4530E100AC", kMin, CourseFault::Distance},
             Case{"N4530EA100", kMin, CourseFault::Distance},
         }) {
        EXPECT_EQ(readCourse(text, mode).fault, fault) << text;
        EXPECT_EQ(courseTextProblem(text, mode).has_value(), fault != CourseFault::None) << text;
    }
}

// The angle's limits again on courses of longer distances, which are checked in one pass.
TEST(CourseText, AnglesPastTheirLimitsAreFaultsWhateverTheDistance) {
    struct Case {
        const char* text;
        AngleMode mode;
        CourseFault fault;
    };
    for (const auto& [text, mode, fault] : {
             Case{"N9000E12.5", kMin, CourseFault::None},
             Case{"N8959W12345678", kMin, CourseFault::None},
             Case{"N9001E12.5", kMin, CourseFault::BearingTooLarge},
             Case{"N9100E12.5", kMin, CourseFault::BearingTooLarge},
             Case{"S4560E12.5", kMin, CourseFault::MinutesTooLarge},
             Case{"N9560E12.5", kMin, CourseFault::MinutesTooLarge},
             Case{"N900000E12.5", kSec, CourseFault::None},
             Case{"N895959E12.5", kSec, CourseFault::None},
             Case{"N900001E12.5", kSec, CourseFault::BearingTooLarge},
             Case{"N900100E12.5", kSec, CourseFault::BearingTooLarge},
             Case{"N453060E12.5", kSec, CourseFault::SecondsTooLarge},
             Case{"N456000W12.5", kSec, CourseFault::MinutesTooLarge},
         }) {
        EXPECT_EQ(courseFault(text, mode), fault) << text;
        EXPECT_EQ(readCourse(text, mode).fault, fault) << text;
    }
}

TEST(CourseText, FaultsInWords) {
    EXPECT_EQ(*courseTextProblem("", kMin), "an empty line is not a course");
    EXPECT_EQ(*courseTextProblem("X4530E1", kMin), "\"X4530E1\" does not start with N or S");
    EXPECT_EQ(*courseTextProblem("N453015X1", kSec), "\"N453015X1\": no E or W after the seconds");
    EXPECT_EQ(*courseTextProblem("N0000E123.4567891", kMin),
              "\"N0000E123.4567891\": the distance \"123.4567891\" is longer than its 10 columns");
    EXPECT_EQ(*courseTextProblem("N4530E1x5C", kMin),
              "\"N4530E1x5C\": the distance \"1x5\" is not a number");
}

TEST(CourseText, FieldsStandInTheColumnsOfTheAngleMode) {
    struct Case {
        const char* text;
        AngleMode mode;
        CourseFields fields;
        const char* distance;  // as the walks read it
    };
    for (const auto& [text, mode, f, distance] : {
             Case{"S0530W66.5A", kMin, {"S", "05", "30", "", "W", "66.5A"}, "66.5"},
             Case{"S053015W66.5A", kSec, {"S", "05", "30", "15", "W", "66.5A"}, "66.5"},
             Case{"N4", kMin, {"N", "4", "", "", "", ""}, ""},
             Case{"N0000E12345678901234",
                  kMin,
                  {"N", "00", "00", "", "E", "1234567890"},
                  "1234567890"},
             Case{"N0000E12AC", kMin, {"N", "00", "00", "", "E", "12AC"}, "12"},
             Case{"N0000EA12.5", kMin, {"N", "00", "00", "", "E", "A12.5"}, "12.5"},
             Case{"N0000E1C2A", kMin, {"N", "00", "00", "", "E", "1C2A"}, "12"},
         }) {
        const CourseFields got = courseFields(text, mode);
        EXPECT_EQ(got.northSouth, f.northSouth) << text;
        EXPECT_EQ(got.degrees, f.degrees) << text;
        EXPECT_EQ(got.minutes, f.minutes) << text;
        EXPECT_EQ(got.seconds, f.seconds) << text;
        EXPECT_EQ(got.eastWest, f.eastWest) << text;
        EXPECT_EQ(got.distance, f.distance) << text;
        EXPECT_EQ(distanceText(got.distance), distance) << text;
        EXPECT_EQ(readCourse(text, mode).call.distance, distance) << text;
    }
}

TEST(CourseText, CallsWrittenAsTexts) {
    EXPECT_EQ(courseText({"N", "45", "30", "15", "E", "100", '\0'}, kMin), "N4530E100");
    EXPECT_EQ(courseText({"N", "45", "30", "15", "E", "100", '\0'}, kSec), "N453015E100");
    EXPECT_EQ(courseText({"S", "05", "30", "", "W", "66.5", kArcTracingMark}, kMin), "S0530W66.5A");
    EXPECT_EQ(courseText({"S", "05", "30", "", "W", "66.5", kChordMark}, kMin), "S0530W66.5C");
    // Read and written again, a course is the same text.
    for (const char* text : {"N4530E100", "S0530W66.5A", "N0000E.5C"})
        EXPECT_EQ(courseText(readCourse(text, kMin).call, kMin), text);
    EXPECT_EQ(courseText(readCourse("S053015W66.5A", kSec).call, kSec), "S053015W66.5A");
}

TEST(CourseText, BearingsOfZeroAndNinetyDegreesHaveOneText) {
    struct Case {
        const char* degrees;
        const char* minutes;
        const char* seconds;
        const char* letters;  // as given
        const char* canonical;
    };
    for (const auto& [deg, min, sec, letters, canonical] : {
             Case{"00", "00", "", "SW", "SE"},
             Case{"90", "00", "", "SW", "NW"},
             Case{"00", "00", "00", "NW", "NE"},
             Case{"90", "00", "00", "SE", "NE"},
             Case{"00", "00", "20", "SW", "SW"},  // seconds count when the call has them
             Case{"90", "00", "01", "SE", "SE"},
             Case{"00", "01", "", "SW", "SW"},
             Case{"45", "00", "", "SW", "SW"},
         }) {
        CourseCall call{std::string(1, letters[0]), deg, min, sec, std::string(1, letters[1]), "1"};
        canonicalLetters(call);
        EXPECT_EQ(call.northSouth + call.eastWest, canonical) << deg << min << sec << letters;
    }
}

TEST(CourseText, TwoDigitFields) {
    for (const auto& [n, text] : {std::pair{0LL, "00"},
                                  {7LL, "07"},
                                  {10LL, "10"},
                                  {90LL, "90"},
                                  {100LL, "10"},
                                  {-5LL, "-5"}})
        EXPECT_EQ(twoDigits(n), text) << n;
    // A typed cell, blanks for digits not typed.
    for (const auto& [cell, text] : {std::pair{" 9", "09"},
                                     {"9 ", "09"},
                                     {"09", "09"},
                                     {"  ", "00"},
                                     {"", "00"},
                                     {"9", "09"},
                                     {"123", "12"},
                                     {". ", ". "},
                                     {".5", ".5"}})
        EXPECT_EQ(twoDigitCell(cell), text) << '"' << cell << '"';
    // A typed answer of digits and points.
    for (const auto& [answer, text] :
         {std::pair{"", "00"}, {"5", "05"}, {".", "0."}, {"12", "12"}, {"123", "12"}})
        EXPECT_EQ(twoDigitAnswer(answer), text) << '"' << answer << '"';
}

TEST(CourseText, QuadrantsAndMarks) {
    EXPECT_EQ(quadrantOf("N", "E"), Quadrant::NorthEast);
    EXPECT_EQ(quadrantOf("N", "W"), Quadrant::NorthWest);
    EXPECT_EQ(quadrantOf("S", "E"), Quadrant::SouthEast);
    EXPECT_EQ(quadrantOf("S", "W"), Quadrant::SouthWest);
    for (const auto& [ns, ew] : {std::pair{"n", "E"}, {"S", "e"}, {"", "E"}, {"X", "W"}})
        EXPECT_EQ(quadrantOf(ns, ew), Quadrant::None) << ns << ew;
    EXPECT_TRUE(tracesArc("N4500E70.7A"));
    EXPECT_TRUE(isChord("N9000E100C"));
    // A mark anywhere in the text counts.
    EXPECT_TRUE(tracesArc("N45A0E1"));
    EXPECT_FALSE(tracesArc("N4500E100") || isChord("N4500E100"));
}

}  // namespace
}  // namespace veldorin
