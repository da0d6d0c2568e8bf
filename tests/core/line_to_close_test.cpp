#include "core/line_to_close.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/number_text.h"

#include "support/plats.h"

namespace veldorin {
namespace {

using test::fillPlat;

TEST(TwoDigits, Values) {
    struct Case {
        long long n;
        const char* text;
    };
    for (auto [n, text] : {Case{0, "00"}, Case{7, "07"}, Case{9, "09"}, Case{10, "10"},
                           Case{45, "45"}, Case{60, "60"}, Case{123, "12"}}) {
        EXPECT_EQ(twoDigits(n), text) << n;
    }
}

// Where the last course ends, relative to the start, and the course back.
TEST(LineToClose, CoursesBackToTheStart) {
    struct Case {
        double northing;
        double easting;
        const char* shown;
    };
    for (auto [n, e, shown] : {
             Case{0, 0, "N 90 00 00 E 0.000"},
             Case{100, 0, "S 00 00 00 E 100.000"},
             Case{0, 100, "N 90 00 00 W 100.000"},
             Case{-100, 0, "N 00 00 00 E 100.000"},
             Case{-40, 30, "N 36 52 12 W 50.000"},
             Case{40, -30, "S 36 52 12 E 50.000"},
             // The seconds reach 60 and carry into the minutes, and they into the degrees.
             Case{-1000, -194.3788, "N 11 00 00 E 1018.716"},
             // Carried minutes keep their leading zero.
             Case{-1000, -90.1263, "N 05 09 00 E 1004.053"},
             // A carry up to 90 degrees turns the letter to N; a bearing of all zeros takes E.
             Case{1e-9, 100, "N 90 00 00 W 100.000"},
             Case{-100, 1e-9, "N 00 00 00 E 100.000"},
             Case{0.3, 0.4, "S 53 07 48 W 0.500"},
             Case{999999.9994, 0, "S 00 00 00 E 999999.999"},
             Case{-600000, -800000, "N 53 07 48 E 1000000.0"},
             Case{1e12, 0, "S 00 00 00 E 1000000000"},
         }) {
        EXPECT_EQ(closingCourseDisplay(closingCourseFor(n, e)), shown) << n << " " << e;
    }
}

// The distance is the nearest text of three decimals, a half going up, however near a half or a
// million it lies.
TEST(LineToClose, DistanceToThreeDecimalsAsFixedPointWritesIt) {
    const auto written = [](double d) {
        return trimLeadingBlanks(
            (d < 1000000 ? formatFixed(d, 6, 3) : formatFixed(d, 8, 1)).substr(0, 10));
    };
    std::vector<double> distances = {0,          0.0005,   0.0015,     1.0625,      2.5e-4,
                                     0.1234995,  999.9995, 12.3455,    999999.9994, 999999.9995,
                                     999999.999, 1000000,  1234567.85, 5e-324,      0.000499999};
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 100000; ++i) {
        // Exact halves of a thousandth (an odd number of sixteenths), their neighbours, and
        // anything.
        const double half = static_cast<double>(random() % 8000000 * 2 + 1) / 16;
        distances.push_back(half);
        distances.push_back(std::nextafter(half, 0));
        distances.push_back(std::nextafter(half, 1e9));
        distances.push_back(std::ldexp(static_cast<double>(random() >> 11), -(i % 60)));
    }
    for (const double d : distances) {
        if (d >= 1e7) continue;
        // The distance is the square root of the square, which is the distance again.
        ASSERT_EQ(closingCourseFor(d, 0).distance, written(std::sqrt(d * d))) << d;
    }
}

TEST(LineToClose, CourseTextsByAngleMode) {
    const ClosingCourse c = closingCourseFor(-40, 30);
    EXPECT_EQ(closingCourseText(c, AngleMode::Minutes), "N3652W50.000");
    EXPECT_EQ(closingCourseText(c, AngleMode::Seconds), "N365212W50.000");
}
}  // namespace
}  // namespace veldorin
