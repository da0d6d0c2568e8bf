// The number reading of every field against the reading it replaced, bit for bit: the walks read
// every number of every course again, so they were made fast, and must not move a single bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/course_geometry.h"
#include "core/course_text.h"
#include "core/number_text.h"
#include "core/units.h"
#include "core/walk.h"

namespace veldorin {
namespace {

// The reading as it stood before: the text checked by the rule, then from_chars on the number.
// It stays the reading of any field that is not plain digits.
double readRealBefore(std::string_view text) {
    return readAnyReal(text);
}

std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// Every text of up to four characters over the characters that matter to the rule, and every
// piece of up to 12 characters of the course texts of the fuzz corpus, and long and tricky
// numbers at random.
std::vector<std::string> numberTexts() {
    std::vector<std::string> texts;
    const std::string alphabet = "0159.+-eE nAC";
    std::vector<std::string> level{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (const std::string& t : level)
            for (const char c : alphabet)
                next.push_back(t + c);
        texts.insert(texts.end(), next.begin(), next.end());
        level = std::move(next);
    }
    for (const auto& entry : std::filesystem::directory_iterator(VELDORIN_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (std::size_t at = 0; at < bytes.size(); ++at)
            for (std::size_t length = 1; length <= 12 && at + length <= bytes.size(); ++length)
                texts.push_back(bytes.substr(at, length));
    }
    std::mt19937_64 random(20261221);
    const std::string digits = "0123456789";
    for (int i = 0; i < 200000; ++i) {
        std::string t(random() % 3, ' ');
        if (random() % 4 == 0) t += random() % 2 ? '-' : '+';
        const std::size_t whole = random() % 20, fraction = random() % 26;
        for (std::size_t k = 0; k < whole; ++k)
            t += digits[random() % 10];
        if (fraction > 0 || random() % 2) t += '.';
        for (std::size_t k = 0; k < fraction; ++k)
            t += digits[random() % (k % 7 == 6 ? 2 : 10)];  // runs of 0 and 1 sit near halves
        if (random() % 8 == 0) t += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        texts.push_back(t);
    }
    // Decimals that lie exactly halfway between two doubles, or a hair beside, and the ends of
    // the exact range.
    for (const char* t :
         {"9007199254740993", "9007199254740992.5", "0.1", "0.30000000000000004", "999999999999999",
          "9999999999999999", "1234567890.12345", "123456789012345.6", "0.0000000000000000000001",
          "1e22", "1e23", "-0", "-0.0", "+0", "00000000000000000000001.5", "1.7976931348623157e308",
          "2.2250738585072014e-308", "4.9e-324", "5e-325"})
        texts.emplace_back(t);
    return texts;
}

TEST(NumberReading, EveryTextReadsToTheSameBitsAsBefore) {
    const std::vector<std::string> texts = numberTexts();
    ASSERT_GT(texts.size(), 230000u);
    int numbers = 0;
    for (const std::string& t : texts) {
        const double before = readRealBefore(t);
        ASSERT_EQ(bitsOf(readReal(t)), bitsOf(before)) << '"' << t << '"';
        if (before != 0) ++numbers;
    }
    // Most of them numbers, so the comparison is not of zeros.
    EXPECT_GT(numbers, 150000);
}

// Each course's numbers as the walk took them before: the angle read from its fields, then the
// cosine and sine of the bearing.
CourseGeometry geometryBefore(std::string_view text, AngleMode mode, DistanceUnit unit) {
    const CourseFields f = courseFields(text, mode);
    CourseGeometry g;
    double angle = readRealBefore(f.minutes) / 60 + readRealBefore(f.degrees);
    if (mode == AngleMode::Seconds) angle += readRealBefore(f.seconds) / 3600;
    g.bearing = angle / kDegreesPerRadian;
    g.distance = readRealBefore(distanceText(f.distance));
    if (unit == DistanceUnit::Chains) g.distance *= kFeetPerChain;
    g.latitude = std::cos(g.bearing) * g.distance;
    g.departure = std::sin(g.bearing) * g.distance;
    return g;
}

TEST(NumberReading, EveryBearingOfTwoDigitFieldsWalksToTheSameBitsAsBefore) {
    const char* const seconds[] = {"00", "07", "59", "5 ", "x"};
    for (int d = 0; d < 100; ++d)
        for (int m = 0; m < 100; ++m) {
            const std::string angle = twoDigits(d) + twoDigits(m);
            for (const AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds})
                for (const char* s : seconds) {
                    if (mode == AngleMode::Minutes && s != seconds[0]) continue;
                    const std::string text =
                        "S" + angle + (mode == AngleMode::Seconds ? s : "") + "W123.456";
                    for (const DistanceUnit unit : {DistanceUnit::Feet, DistanceUnit::Chains}) {
                        const CourseGeometry want = geometryBefore(text, mode, unit);
                        const CourseGeometry got = courseAlone(text, mode, unit).geometry;
                        ASSERT_EQ(bitsOf(got.bearing), bitsOf(want.bearing)) << text;
                        ASSERT_EQ(bitsOf(got.distance), bitsOf(want.distance)) << text;
                        ASSERT_EQ(bitsOf(got.latitude), bitsOf(want.latitude)) << text;
                        ASSERT_EQ(bitsOf(got.departure), bitsOf(want.departure)) << text;
                    }
                }
        }
}

// Fields that are not two digits still read by the rule: blanks, signs, a point, an exponent.
TEST(NumberReading, OtherAngleFieldsWalkToTheSameBitsAsBefore) {
    for (const char* text :
         {"N 5 5E10", "N+5-5E10", "N.5.5E10", "N1e1eE10", "N5 30E10", "N45", "N4530", "N4530E",
          "N4530E1e3", "N4530E 12", "N45301 E12.5", "N4530E12.5AC", "N4530EA12.5", "N9999E1"})
        for (const AngleMode mode : {AngleMode::Minutes, AngleMode::Seconds}) {
            const CourseGeometry want = geometryBefore(text, mode, DistanceUnit::Feet);
            const CourseGeometry got = courseAlone(text, mode, DistanceUnit::Feet).geometry;
            EXPECT_EQ(bitsOf(got.bearing), bitsOf(want.bearing)) << text;
            EXPECT_EQ(bitsOf(got.distance), bitsOf(want.distance)) << text;
            EXPECT_EQ(bitsOf(got.latitude), bitsOf(want.latitude)) << text;
            EXPECT_EQ(bitsOf(got.departure), bitsOf(want.departure)) << text;
        }
}

}  // namespace
}  // namespace veldorin
