#include "cli/json_number.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace veldorin {

namespace {

// "00" to "99", two characters a pair, for writing two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTen[20] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000,
                                            100000000000,
                                            1000000000000,
                                            10000000000000,
                                            100000000000000,
                                            1000000000000000,
                                            10000000000000000,
                                            100000000000000000,
                                            1000000000000000000,
                                            10000000000000000000u};

int digitCount(std::uint64_t n) {
    // log10(2) is about 1233 / 4096: the count from the bits, then one comparison.
    const int guess = (std::bit_width(n | 1) * 1233) >> 12;
    return n == 0 ? 1 : guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// Four digits of n < 10,000, ending just before `end`.
void writeFour(char* end, std::uint32_t n) {
    std::memcpy(end - 4, kPairs + (n / 100) * 2, 2);
    std::memcpy(end - 2, kPairs + (n % 100) * 2, 2);
}

// Eight digits of n < 100,000,000, ending just before `end`.
void writeEight(char* end, std::uint32_t n) {
    writeFour(end - 4, n / 10000);
    writeFour(end, n % 10000);
}

// The digits of n, `count` of them, ending just before `end`: eight at a time by 32-bit
// arithmetic, the rest two at a time.
void writeDigits(char* end, std::uint64_t n) {
    while (n >= 100000000) {
        const std::uint64_t rest = n / 100000000;
        writeEight(end, static_cast<std::uint32_t>(n - rest * 100000000));
        end -= 8;
        n = rest;
    }
    auto small = static_cast<std::uint32_t>(n);
    while (small >= 100) {
        const std::uint32_t pair = (small % 100) * 2;
        small /= 100;
        end -= 2;
        std::memcpy(end, kPairs + pair, 2);
    }
    if (small >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + small * 2, 2);
    } else {
        *--end = static_cast<char>('0' + small);
    }
}

// Past 2^53 a whole double in fixed form is written to its last digit, not as its shortest
// digits padded with zeros; std::to_chars knows how, and such numbers are rare.
constexpr double kWholeDigitsExact = 9007199254740992.0;

char* writePoint(char* at) {
    *at++ = '.';
    *at++ = '0';
    return at;
}

}  // namespace

char* writeWhole(char* at, std::uint64_t value) {
    const int count = digitCount(value);
    writeDigits(at + count, value);
    return at + count;
}

char* writeInteger(char* at, long long value) {
    if (value >= 0) return writeWhole(at, static_cast<std::uint64_t>(value));
    *at++ = '-';
    return writeWhole(at, 0 - static_cast<std::uint64_t>(value));
}

namespace {

// The shortest form; a whole number in fixed form with ".0" after it when asked.
template <bool kPointAfterWhole>
char* writeDouble(char* at, double value) {
    if (value == 0) {
        if (std::signbit(value)) *at++ = '-';
        *at++ = '0';
        if (kPointAfterWhole) at = writePoint(at);
        return at;
    }
    const double magnitude = std::fabs(value);
    // The shortest digits that read back to the double (Dragonbox, as the fmt library computes
    // them for its own output): a whole number of at most 17 digits and a power of ten.
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    const std::uint64_t digits = decimal.significand;
    const int exponent = decimal.exponent;
    const int count = digitCount(digits);
    const int scientificExponent = exponent + count - 1;
    const int exponentSize = std::abs(scientificExponent) >= 100 ? 3 : 2;
    const int scientificSize = count + (count > 1 ? 1 : 0) + 2 + exponentSize;
    const int fixedSize = exponent >= 0          ? count + exponent
                          : count + exponent > 0 ? count + 1
                                                 : 2 - exponent;
    if (fixedSize <= scientificSize && exponent > 0 && magnitude >= kWholeDigitsExact) {
        at = std::to_chars(at, at + kLongestShortestNumber, value).ptr;
        if (kPointAfterWhole) at = writePoint(at);
        return at;
    }

    if (value < 0) *at++ = '-';
    if (fixedSize <= scientificSize) {
        if (exponent >= 0) {
            writeDigits(at + count, digits);
            std::memset(at + count, '0', static_cast<std::size_t>(exponent));
            at += count + exponent;
            if (kPointAfterWhole) at = writePoint(at);
            return at;
        }
        const int whole = count + exponent;  // digits before the point
        if (whole > 0) {
            // The digits, and those after the point (16 at most) moved one place on in one move
            // of 16 characters, which the room allows for.
            writeDigits(at + count, digits);
            char fraction[16];
            std::memcpy(fraction, at + whole, sizeof fraction);
            std::memcpy(at + whole + 1, fraction, sizeof fraction);
            at[whole] = '.';
            return at + count + 1;
        }
        const int zeros = -whole;
        *at++ = '0';
        *at++ = '.';
        std::memset(at, '0', static_cast<std::size_t>(zeros));
        writeDigits(at + zeros + count, digits);
        return at + zeros + count;
    }
    // d.ddde+XX: the digits written one place on, the first moved before the point.
    writeDigits(at + 1 + count, digits);
    at[0] = at[1];
    if (count > 1) {
        at[1] = '.';
        at += count + 1;
    } else {
        at += 1;
    }
    *at++ = 'e';
    *at++ = scientificExponent < 0 ? '-' : '+';
    int e = std::abs(scientificExponent);
    if (e >= 100) {
        *at++ = static_cast<char>('0' + e / 100);
        e %= 100;
    }
    std::memcpy(at, kPairs + e * 2, 2);
    return at + 2;
}

}  // namespace

char* writeShortest(char* at, double value) {
    return writeDouble<false>(at, value);
}

char* writeReal(char* at, double value) {
    return writeDouble<true>(at, value);
}

}  // namespace veldorin
