#include "cli/json_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin {
namespace {

std::string shortest(double x) {
    char room[kLongestShortestNumber];
    return std::string(room, writeShortest(room, x));
}

std::string standard(double x) {
    char room[64];
    return std::string(room, std::to_chars(room, room + sizeof room, x).ptr);
}

std::string real(double x) {
    char room[kLongestShortestNumber];
    return std::string(room, writeReal(room, x));
}

// A real as the results write it: the standard form, ".0" after a whole number in fixed form.
std::string standardReal(double x) {
    const std::string s = standard(x);
    return s.find_first_of(".e") == std::string::npos ? s + ".0" : s;
}

// Every form std::to_chars chooses: fixed with zeros before or after the digits, the point
// inside, scientific with two- and three-digit exponents of both signs, the tie that goes to
// fixed, whole numbers past 2^53 written to their last digit, and the extremes.
TEST(JsonNumber, WrittenAsTheStandardLibraryWritesIt) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            7.0,
                            10.0,
                            123000.0,
                            1e15,
                            1e16,
                            1e17,
                            1e21,
                            1e22,
                            1e23,
                            9007199254740992.0,
                            9007199254740993.0,
                            123456789012345678.0,
                            -47814309947395891200.0,
                            37.4,
                            0.5,
                            0.001,
                            0.0001,
                            0.00001,
                            1.5e-5,
                            4.8473225433554035e-11,
                            -141.34850542036602,
                            0.1 + 0.2,
                            2.0 / 3,
                            1e100,
                            1.25e-100,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max()};
    for (const double x : cases) {
        EXPECT_EQ(shortest(x), standard(x)) << standard(x);
        EXPECT_EQ(real(x), standardReal(x)) << standard(x);
    }
}

TEST(JsonNumber, AnyDoubleIsWrittenAsTheStandardLibraryWritesIt) {
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> coordinates(-5000, 5000);
    for (int i = 0; i < 300000; ++i) {
        const double bits = std::bit_cast<double>(random());
        const double x = std::isfinite(bits) ? bits : 1;
        ASSERT_EQ(shortest(x), standard(x));
        const double y = coordinates(random) * (i % 4 == 0 ? 1e-9 : 1);
        ASSERT_EQ(shortest(y), standard(y));
        // Whole numbers and short decimals, where fixed and scientific come close.
        const double z = static_cast<double>(static_cast<std::int64_t>(random() >> (i % 64))) *
                         std::pow(10.0, static_cast<int>(i % 41) - 20);
        ASSERT_EQ(shortest(z), standard(z));
        ASSERT_EQ(real(z), standardReal(z));
        ASSERT_EQ(real(y), standardReal(y));
    }
}

std::string realOfText(double x, std::string_view text) {
    char room[kLongestShortestNumber];
    return std::string(room, writeRealOfText(room, x, text));
}

// The nearest double to a distance text, its marks taken out.
double nearest(std::string text) {
    std::erase(text, 'A');
    std::erase(text, 'C');
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

// A value read from a text is written from the text's digits only when it is the double nearest
// them; a value computed from it (in chains, one ulp away) still gets its own shortest form.
TEST(JsonNumber, ARealOfItsTextIsWrittenAsItsShortestForm) {
    const char* const texts[] = {"100",
                                 "100.",
                                 ".5",
                                 "0.5",
                                 "100.50",
                                 "0001.2500",
                                 "1000000",
                                 "9999999.99",
                                 "0.00001",
                                 "0.000015",
                                 "123456789012345",
                                 "1234567890123456",
                                 "0.1",
                                 "12.345A",
                                 "99.99C",
                                 "0",
                                 "0.000",
                                 "",
                                 "1.2.3",
                                 "1e5",
                                 "00000000000000000012",
                                 "4503599627370497"};
    for (const char* const text : texts) {
        const double x = nearest(text);
        for (const double value : {x, x * 66, std::nextafter(x, 1e300), -x})
            EXPECT_EQ(realOfText(value, text), standardReal(value)) << text;
    }
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(random() % 10000000000u);
        text.erase(0, random() % text.size());
        if (text.empty()) text = "0";
        text.insert(random() % (text.size() + 1), ".");
        const double x = nearest(text);
        ASSERT_EQ(realOfText(x, text), standardReal(x)) << text;
        ASSERT_EQ(realOfText(x * 66, text), standardReal(x * 66)) << text;
    }
}

// Values that come back, and others that take their places in the memo, are written as they
// would be without it.
TEST(JsonNumber, ARememberedRealIsWrittenAsItWouldBe) {
    RealMemo memo;
    std::mt19937_64 random(20261223);
    std::vector<double> values = {0.0, -0.0, 1.0, 45.5, 1e300, -2.5e-300, 1e16, 123456789.0};
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::bit_cast<double>(random() >> 2) * (i % 2 ? 1 : -1));
    for (int round = 0; round < 3; ++round)
        for (const double x : values) {
            char room[kLongestShortestNumber];
            ASSERT_EQ(std::string(room, writeRealRemembered(room, x, memo)), standardReal(x));
        }
}

TEST(JsonNumber, WholeNumbersToTheirExtremes) {
    const long long integers[] = {0,
                                  7,
                                  -7,
                                  10,
                                  99,
                                  100,
                                  -100,
                                  999,
                                  1000,
                                  9999,
                                  10000,
                                  -32767,
                                  1234567890123456789,
                                  std::numeric_limits<long long>::max(),
                                  std::numeric_limits<long long>::min()};
    for (const long long n : integers) {
        char room[kLongestShortestNumber];
        EXPECT_EQ(std::string(room, writeInteger(room, n)), std::to_string(n));
    }
    for (const std::uint64_t n : {std::uint64_t{0}, std::uint64_t{9}, std::uint64_t{10000000000},
                                  std::numeric_limits<std::uint64_t>::max()}) {
        char room[kLongestShortestNumber];
        EXPECT_EQ(std::string(room, writeWhole(room, n)), std::to_string(n));
    }
}

}  // namespace
}  // namespace veldorin
