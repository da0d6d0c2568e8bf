// A course text as the entry editor writes nearly every one (N or S, two-digit angle fields, E or
// W, a distance of digits with at most one point and no mark), read in one pass of a few word
// operations: no loop over its characters and no branch on how many digits it has, which a walk
// cannot foresee from one course to the next. Any other text is for the reading by the rule,
// which gives these texts the same numbers to the bit.
#pragma once

#include <array>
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
    bool south = false;  // the quadrant's two ways
    bool west = false;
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
// Eight digits, the first in the lowest byte; zero bytes count as leading zeros.
constexpr std::uint32_t eightDigits(std::uint64_t w) {
    w = ((w & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((w & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// How the first point of a distance ending at the top byte of a word stands, by the byte it
// stands at (8: there is none): the bytes above it kept where they are, those below moved up over
// it, and the power of ten the whole number is divided by.
struct PointPlace {
    std::uint64_t above = 0;
    std::uint64_t below = 0;
    double scale = 1;
};
inline constexpr auto kPointPlaces = [] {
    std::array<PointPlace, 9> places{};
    for (unsigned at = 0; at < 8; ++at)
        places[at] = {~lowBytes(at + 1), lowBytes(at), number_reading::kExactPowersOfTen[7 - at]};
    places[8] = {~std::uint64_t{0}, 0, 1};
    return places;
}();
// The top 0 to 8 bytes set, by their count.
inline constexpr auto kHighBytes = [] {
    std::array<std::uint64_t, 9> masks{};
    for (unsigned bytes = 0; bytes <= 8; ++bytes)
        masks[bytes] = ~lowBytes(8 - bytes);
    return masks;
}();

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
    // The text's last eight bytes: the distance in the top `length`, its first character lowest,
    // and below it characters of the head, which the head's own test covers.
    const std::uint64_t tail = load8(text.data() + n - 8);

    const unsigned northSouth = head & 0xFF;
    const unsigned eastWest = (head >> (8 * (before - 1))) & 0xFF;
    const bool south = northSouth == 'S';
    const bool west = eastWest == 'W';
    bool plain = (south || northSouth == 'N') & (west || eastWest == 'E');
    plain &= digitsIn(head, inSeconds ? 0x00FFFFFFFFFFFF00 : 0x000000FFFFFFFF00);

    // The first point taken out, the digits below it moved up over it; a second point stays
    // among the digits and fails them. A point below the distance fails the head's test, and
    // only a true match borrows into the bytes above it, so the lowest flag in the distance is
    // its first point whenever the text can be plain.
    const std::uint64_t dots = tail ^ (kOnes * '.');
    const std::uint64_t flags = (dots - kOnes) & ~dots & kHighs & kHighBytes[length];
    const unsigned pointAt = static_cast<unsigned>(std::countr_zero(flags)) / 8;
    const PointPlace& place = kPointPlaces[pointAt];
    const std::uint64_t moved = (tail & place.above) | ((tail & place.below) << 8);
    const std::uint64_t digitBytes = kHighBytes[length - (pointAt < 8)];
    plain &= digitsIn(moved, digitBytes);
    if (!plain) return false;

    // Each angle field's two digits as one number in the low byte of a pair: ten times the first
    // digit plus the next, never more than 99, so no byte carries into another.
    const std::uint64_t angleDigits = (head >> 8) & 0x0F0F0F0F0F0F;
    const std::uint64_t pairs = angleDigits * 10 + (angleDigits >> 8);
    out.degrees = static_cast<int>(pairs & 0xFF);
    out.minutes = static_cast<int>((pairs >> 16) & 0xFF);
    out.seconds = inSeconds ? static_cast<int>((pairs >> 32) & 0xFF) : 0;
    // Up to eight digits make a whole number a double holds exactly, and divided by a power of
    // ten it holds exactly they give the one correctly rounded quotient readReal gives.
    out.distance = static_cast<double>(eightDigits(moved & digitBytes)) / place.scale;
    out.quadrant = static_cast<Quadrant>(1 + 2 * south + west);
    out.south = south;
    out.west = west;
    return true;
}

}  // namespace veldorin
