// Numbers as the JSON results write them, straight into the caller's room: a double in the
// shortest form that reads back to it, exactly as std::to_chars writes it (fixed or scientific,
// whichever is shorter, fixed on a tie), and whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace veldorin {

// Room enough for any number written here, sign and exponent included, and for the 24 characters
// at a time that the writing moves.
constexpr std::size_t kLongestShortestNumber = 48;

// Each writes at `at`, which has room for kLongestShortestNumber characters, and returns the
// end of what it wrote. The double must be finite.
char* writeShortest(char* at, double value);
// The same with ".0" after a whole number in fixed form, so that it reads back as a real.
char* writeReal(char* at, double value);
// writeReal's text of a value read from a decimal text (digits with at most one point, the marks
// of an arc's courses passed over): taken from the text's own digits when the value is the double
// nearest them, found by writeReal otherwise.
char* writeRealOfText(char* at, double value, std::string_view text);
// The texts of reals written through it, kept by their bits: a value that comes back (a stream of
// plats has few bearings) is copied, not worked out again.
struct RealMemo {
    struct Entry {
        std::uint64_t bits = 0;
        unsigned char size = 0;  // 0: nothing kept
        char text[23] = {};
    };
    static constexpr int kEntryBits = 13;
    std::unique_ptr<Entry[]> entries = std::make_unique<Entry[]>(std::size_t{1} << kEntryBits);
};
// writeReal's text, from the memo when it holds the value.
char* writeRealRemembered(char* at, double value, RealMemo& memo);
char* writeWhole(char* at, std::uint64_t value);
char* writeInteger(char* at, long long value);

}  // namespace veldorin
