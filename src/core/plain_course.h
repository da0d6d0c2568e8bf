// A course text as the entry editor writes nearly every one (N or S, two-digit angle fields, E or
// W, a distance of digits with at most one point and no mark), read in one pass of a few word
// operations: no loop over its characters and no branch on how many digits it has, which a walk
// cannot foresee from one course to the next. Any other text is for the reading by the rule,
// which gives these texts the same numbers to the bit.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/course_list.h"
#include "core/course_text.h"
#include "core/number_text.h"

namespace veldorin {

struct PlainCourse {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;      // 0 in minutes mode
    double distance = 0;  // as readReal reads the distance field
    Quadrant quadrant = Quadrant::None;
};

namespace plain_course {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

inline std::uint64_t load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// Shifts by 0 to 8 whole bytes; a shift by all 64 bits at once would be undefined.
constexpr std::uint64_t shiftUp(std::uint64_t w, unsigned bytes) {
    return (w << (4 * bytes)) << (4 * bytes);
}
constexpr std::uint64_t shiftDown(std::uint64_t w, unsigned bytes) {
    return (w >> (4 * bytes)) >> (4 * bytes);
}
// The low 0 to 8 bytes set.
constexpr std::uint64_t lowBytes(unsigned bytes) {
    return shiftUp(1, bytes) - 1;
}
// Whether every byte the mask covers is an ASCII digit. A byte of 0x80 or more may carry into
// the next, which can only make a digit look like none: never the other way.
constexpr bool digitsIn(std::uint64_t w, std::uint64_t mask) {
    const std::uint64_t x = w ^ (kOnes * '0');
    return (((x + kOnes * 0x76) | x) & kHighs & mask) == 0;
}
// Where the first byte equal to c stands among the low `bytes`, or `bytes` when none is.
constexpr unsigned firstByte(std::uint64_t w, char c, unsigned bytes) {
    const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
    // The lowest byte flagged is exact: a borrow only flags bytes above a true match.
    const std::uint64_t z = (x - kOnes) & ~x & kHighs & lowBytes(bytes);
    return z ? static_cast<unsigned>(std::countr_zero(z)) / 8 : bytes;
}
// Eight digits, the first in the lowest byte; zero bytes count as leading zeros.
constexpr std::uint32_t eightDigits(std::uint64_t w) {
    w = ((w & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((w & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}
constexpr int twoDigitsAt(std::uint64_t w, unsigned byte) {
    const int tens = static_cast<int>((w >> (8 * byte)) & 0xFF) - '0';
    const int ones = static_cast<int>((w >> (8 * byte + 8)) & 0xFF) - '0';
    return tens * 10 + ones;
}

}  // namespace plain_course

// Reads the text when it is plain and gives true; false for any other text. Only distances of 2
// to 8 characters are read here (a text of 8 to 14 characters in minutes mode, 10 to 16 in
// seconds mode): two loads of eight bytes then cover the whole text and never more.
[[gnu::always_inline]] inline bool readPlainCourse(std::string_view text, AngleMode mode,
                                                   PlainCourse& out) {
    using namespace plain_course;
    if constexpr (std::endian::native != std::endian::little) return false;
    const bool inSeconds = mode == AngleMode::Seconds;
    const std::size_t before = inSeconds ? 8 : 6;  // the letters and the angle fields
    const std::size_t n = text.size();
    if (n < before + 2 || n > before + 8) return false;
    const std::uint64_t head = load8(text.data());
    const unsigned length = static_cast<unsigned>(n - before);
    // The distance's characters from the lowest byte up, zero bytes above them.
    const std::uint64_t distance = load8(text.data() + n - 8) >> (8 * (8 - length));

    const unsigned northSouth = head & 0xFF;
    const unsigned eastWest = (head >> (8 * (before - 1))) & 0xFF;
    const bool south = northSouth == 'S';
    const bool west = eastWest == 'W';
    bool plain = (south || northSouth == 'N') & (west || eastWest == 'E');
    plain &= digitsIn(head, inSeconds ? 0x00FFFFFFFFFFFF00 : 0x000000FFFFFFFF00);

    // The point taken out; a second point stays among the digits and fails them.
    const unsigned point = firstByte(distance, '.', length);
    const bool pointed = point < length;
    const std::uint64_t digits =
        (distance & lowBytes(point)) | shiftUp(shiftDown(distance, point + pointed), point);
    const unsigned count = length - pointed;
    plain &= digitsIn(digits, lowBytes(count));
    if (!plain) return false;

    out.degrees = twoDigitsAt(head, 1);
    out.minutes = twoDigitsAt(head, 3);
    out.seconds = inSeconds ? twoDigitsAt(head, 5) : 0;
    // Up to eight digits make a whole number a double holds exactly, and divided by a power of
    // ten it holds exactly they give the one correctly rounded quotient readReal gives.
    const unsigned decimals = pointed ? length - 1 - point : 0;
    out.distance = static_cast<double>(eightDigits(shiftUp(digits, 8 - count))) /
                   number_reading::kExactPowersOfTen[decimals];
    out.quadrant = static_cast<Quadrant>(1 + 2 * south + west);
    return true;
}

}  // namespace veldorin
