// A complete sketch's bytes read back as the printer puts them on paper.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace veldorin::test {

// The dots of the bands as (row, column): row 0 is the top pin of the first band, each band
// eight rows below the one before, bit 128 its top pin. Reading stops where the bands do.
inline std::set<std::pair<int, int>> paperDots(const std::string& bytes) {
    const std::string head("\x1b\x33\x18\r\n\x1b\x4b\xe0\x01", 9);
    constexpr std::size_t kColumns = 480;
    std::set<std::pair<int, int>> dots;
    int band = 0;
    for (std::size_t at = 0;
         bytes.compare(at, head.size(), head) == 0 && at + head.size() + kColumns <= bytes.size();
         at += head.size() + kColumns, ++band)
        for (std::size_t c = 0; c < kColumns; ++c) {
            const auto byte = static_cast<unsigned char>(bytes[at + head.size() + c]);
            for (int pin = 0; pin < 8; ++pin)
                if (byte & (0x80 >> pin)) dots.insert({band * 8 + pin, static_cast<int>(c)});
        }
    return dots;
}

}  // namespace veldorin::test
