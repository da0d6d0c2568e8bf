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

// "0000" to "9999", four characters each: a significand takes four loads from it.
struct FourDigitTable {
    char text[40000];
};
constexpr FourDigitTable fourDigitTable() {
    FourDigitTable t{};
    for (int n = 0; n < 10000; ++n) {
        t.text[n * 4] = static_cast<char>('0' + n / 1000);
        t.text[n * 4 + 1] = static_cast<char>('0' + n / 100 % 10);
        t.text[n * 4 + 2] = static_cast<char>('0' + n / 10 % 10);
        t.text[n * 4 + 3] = static_cast<char>('0' + n % 10);
    }
    return t;
}
constexpr FourDigitTable kFourDigits = fourDigitTable();

// The eight digits of n < 100,000,000, with leading zeros, at `at`.
void writeEightDigits(char* at, std::uint32_t n) {
    const std::uint32_t high = n / 10000;
    std::memcpy(at, kFourDigits.text + high * 4, 4);
    std::memcpy(at + 4, kFourDigits.text + (n - high * 10000) * 4, 4);
}

// A shortest significand (fewer than 18 digits) as its last 17 characters with leading zeros,
// those before its digits left unwritten when it has eight or fewer. What lies after them is
// read by fixed-size moves past the digits, and is '0's only where the caller writes them.
constexpr std::size_t kPaddedDigits = 17;
struct PaddedDigits {
    char text[kPaddedDigits + 32];
};
[[gnu::always_inline]] inline void padDigits(PaddedDigits& p, std::uint64_t n) {
    if (n < 100000000) {
        writeEightDigits(p.text + 9, static_cast<std::uint32_t>(n));
        return;
    }
    const std::uint64_t first = n / 10000000000000000u;
    const std::uint64_t rest = n - first * 10000000000000000u;
    const std::uint64_t high = rest / 100000000;
    p.text[0] = static_cast<char>('0' + first);
    writeEightDigits(p.text + 1, static_cast<std::uint32_t>(high));
    writeEightDigits(p.text + 9, static_cast<std::uint32_t>(rest - high * 100000000));
}

// A nonzero finite double's shortest digits, a whole number of at most 17 digits and a power of
// ten, laid out as std::to_chars lays them out: the shortest form, a whole number in fixed form
// with ".0" after it when asked. Every part is moved by copies of a fixed size, longer than what
// it holds, that the room allows for.
template <bool kPointAfterWhole>
[[gnu::always_inline]] inline char* layOut(char* at, double value, std::uint64_t digits,
                                           int exponent) {
    const int count = digitCount(digits);
    const int whole = count + exponent;  // digits before the point
    if (exponent < 0 && whole > 0) {
        // The point among the digits, the commonest form: fixed, one character longer than the
        // digits, is always shorter than scientific. At most 16 digits on either side of it.
        if (value < 0) *at++ = '-';
        PaddedDigits padded;
        padDigits(padded, digits);
        const char* const first = padded.text + kPaddedDigits - count;
        std::memcpy(at, first, 16);
        at[whole] = '.';
        std::memcpy(at + whole + 1, first + whole, 16);
        return at + count + 1;
    }
    const double magnitude = std::fabs(value);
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
    PaddedDigits padded;
    padDigits(padded, digits);
    const char* const first = padded.text + kPaddedDigits - count;
    if (fixedSize <= scientificSize) {
        if (exponent >= 0) {
            // The digits and the zeros after them (five at most, or the form would be
            // scientific): 22 characters at most.
            std::memset(padded.text + kPaddedDigits, '0', 8);
            std::memcpy(at, first, 24);
            at += count + exponent;
            if (kPointAfterWhole) at = writePoint(at);
            return at;
        }
        // "0." and the zeros before the digits: four at most, or the form would be scientific.
        std::memcpy(at, "0.000000", 8);
        std::memcpy(at + 2 - whole, first, 24);
        return at + fixedSize;
    }
    // d.ddde+XX
    at[0] = first[0];
    at[1] = '.';
    std::memcpy(at + 2, first + 1, 16);
    at += count > 1 ? count + 1 : 1;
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

template <bool kPointAfterWhole>
char* writeDouble(char* at, double value) {
    if (value == 0) {
        if (std::signbit(value)) *at++ = '-';
        *at++ = '0';
        if (kPointAfterWhole) at = writePoint(at);
        return at;
    }
    // The shortest digits that read back to the double (Dragonbox, as the fmt library computes
    // them for its own output).
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    return layOut<kPointAfterWhole>(at, value, decimal.significand, decimal.exponent);
}

// Up to 15 significant digits make a decimal that no other of as few digits shares a nearest
// double with, and none lies halfway between two doubles.
constexpr std::uint64_t kFifteenDigits = 1000000000000000;
constexpr int kExactPowers = 23;  // 10^0 to 10^22 are doubles exactly

constexpr double exactPowerOfTen(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}
constexpr auto kPowers = [] {
    struct {
        double of[kExactPowers];
    } t{};
    for (int i = 0; i < kExactPowers; ++i)
        t.of[i] = exactPowerOfTen(i);
    return t;
}();

}  // namespace

char* writeShortest(char* at, double value) {
    return writeDouble<false>(at, value);
}

char* writeReal(char* at, double value) {
    return writeDouble<true>(at, value);
}

char* writeRealRemembered(char* at, double value, RealMemo& memo) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    RealMemo::Entry& e = memo.entries[(bits * 0x9E3779B97F4A7C15u) >> (64 - RealMemo::kEntryBits)];
    if (e.bits == bits && e.size != 0) {
        std::memcpy(at, e.text, sizeof e.text);
        return at + e.size;
    }
    char* const end = writeReal(at, value);
    const auto size = static_cast<std::size_t>(end - at);
    if (size <= sizeof e.text) {
        e.bits = bits;
        e.size = static_cast<unsigned char>(size);
        std::memcpy(e.text, at, sizeof e.text);
    }
    return end;
}

char* writeRealOfText(char* at, double value, std::string_view text) {
    // The text's digits as a whole number and its decimals; a mark of an arc's course passed.
    if (text.empty() || text.size() > 19) return writeReal(at, value);
    std::uint64_t whole = 0;
    int decimals = 0, point = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit < 10) {
            whole = whole * 10 + digit;
            decimals += point;
        } else if (c == '.' && point == 0) {
            point = 1;
        } else if (c != 'A' && c != 'C') {
            return writeReal(at, value);
        }
    }
    // The double nearest the decimal is one correctly rounded division of two exact doubles.
    // When it is the value, the decimal is the value's shortest form: a shorter decimal with the
    // same nearest double, or another as short, would be a second decimal of at most 15 digits
    // reading as it, which cannot be.
    if (whole == 0 || whole >= kFifteenDigits || decimals >= kExactPowers ||
        static_cast<double>(whole) / kPowers.of[decimals] != value)
        return writeReal(at, value);
    int exponent = -decimals;
    while (whole % 10 == 0) {
        whole /= 10;
        ++exponent;
    }
    return layOut<true>(at, value, whole, exponent);
}

}  // namespace veldorin
