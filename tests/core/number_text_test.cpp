#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace veldorin {
namespace {

TEST(WithThousandsSeparators, Table) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", " "},
        {"999.99", "999.99"},
        {"1234.5", "1,234.5"},
        {"1234", "1,234"},
        {"-1234", "-1,234"},
        {"-123", "-123"},
        {"-123456", "-123,456"},  // the separator right behind the sign is dropped
        {"123456.00", "123,456.00"},
        {"1234567.25", "1,234,567.25"},
        {"-1234567", "-1,234,567"},
        {"123456789012", "123,456,789,012"},
        {"1234567890123", "1234567890123"},  // thirteen digits: none
        {"-1234567890", "-1,234,567,890"},
        {"0.5", "0.5"},
        {"12345", "12,345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withThousandsSeparators(c.in), c.out) << c.in;
}

TEST(TrimLeadingBlanks, PureForm) {
    EXPECT_EQ(trimLeadingBlanks("   12.5 "), "12.5 ");
    EXPECT_EQ(trimLeadingBlanks("    "), "");
    EXPECT_EQ(trimLeadingBlanks(""), "");
}

TEST(FormatFixed, WidthDecimalsAndHalvesAwayFromZero) {
    struct Case {
        double value;
        int width, decimals;
        const char* out;
    };
    const Case cases[] = {
        {123.45, 10, 2, "    123.45"},
        {0.125, 0, 2, "0.13"},
        {-0.125, 0, 2, "-0.13"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {1e6, 0, 3, "1000000.000"},
        {9.9996, 8, 3, "  10.000"},
        {-0.0001, 0, 3, "0.000"},
        {12.48, 3, 2, "12.48"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), c.out) << c.value;
    EXPECT_EQ(formatInteger(7, 4), "   7");
    EXPECT_EQ(formatInteger(12345, 4), "12345");
}

// The fixed form as printf's exact expansion gives it, rounded half away from zero by hand: the
// reading formatFixed replaced, kept here to hold it to the same text.
std::string fixedByPrintf(double value, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::fabs(value));
    const std::string digits(buf);
    const auto point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
    if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        auto i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const std::size_t whole = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, whole);
    if (decimals > 0) out += "." + kept.substr(whole);
    if (std::signbit(value) && kept.find_first_not_of('0') != std::string::npos) out = "-" + out;
    return out;
}

TEST(FormatFixed, SameTextAsPrintfsExactDigits) {
    std::mt19937_64 random(26);
    std::vector<double> values = {0.0, -0.0, 0.5, 1.0 / 3, 987.995913865602, 5e-324, 1e308, -1e308,
                                  2.675, 1.0005, 99999.95, 0.045, 1e22, 123456789.125,
                                  // Halfway values beside the bound below which the product
                                  // with 2 x 10^decimals tells them.
                                  0.0625, -0.0625, 4503599627.3705, 4503599627370.4995,
                                  4503599627370495.5, 1e-320};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
        values.push_back(static_cast<double>(bits % 100000000) / 1000);  // a distance as typed
        values.push_back(static_cast<double>(bits % 1000000) / 8);       // halves and eighths
    }
    for (const double v : values)
        for (const int decimals : {0, 1, 2, 3, 4, 6, 10})
            ASSERT_EQ(formatFixed(v, 0, decimals), fixedByPrintf(v, decimals))
                << v << " to " << decimals;
}

TEST(ReadReal, FieldsThatAreNotNumbersReadAsZero) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"123.45", 123.45}, {"  12", 12},     {".5", 0.5}, {"5.", 5},     {"-2.5", -2.5},
        {"1e3", 1000},      {"1.5E-1", 0.15}, {"", 0},     {".", 0},      {"12 ", 0},
        {"1 2", 0},         {"12a", 0},       {"1e", 0},   {"12.5.3", 0}, {"+7", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readReal(c.text), c.value) << c.text;
}

TEST(ReadWholeNumber, OnlySignAndDigits) {
    struct Case {
        const char* text;
        int value;
    };
    // Within 16 bits: -32768 to 32767.
    const Case cases[] = {{"9", 9},     {"00", 0},          {"1.5", 0},    {"", 0},
                          {" ", 0},     {" 12", 12},        {"-3", -3},    {"32767", 32767},
                          {"32768", 0}, {"-32768", -32768}, {"-32769", 0}, {"40000", 0},
                          {"7 ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(readWholeNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace veldorin
