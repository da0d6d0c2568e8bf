// A sixel image read back into its pixels with libsixel's decoder.
#pragma once

#include <sixel/sixel.h>

#include <string>
#include <vector>

#include "platform/graphics_adapter.h"

namespace veldorin::test {

struct DecodedSixel {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Nothing (width 0) when the bytes are no sixel image.
inline DecodedSixel decodeSixel(const std::string& sixel) {
    DecodedSixel out;
    sixel_allocator_t* allocator = nullptr;
    if (SIXEL_FAILED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr)))
        return out;
    std::vector<unsigned char> bytes(sixel.begin(), sixel.end());
    unsigned char* indices = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    if (!SIXEL_FAILED(sixel_decode_raw(bytes.data(), static_cast<int>(bytes.size()), &indices,
                                       &out.width, &out.height, &palette, &colours, allocator))) {
        // The palette is RGB, three bytes a colour.
        for (int i = 0; i < out.width * out.height; ++i) {
            const int c = indices[i];
            out.pixels.push_back(Rgb{palette[c * 3], palette[c * 3 + 1], palette[c * 3 + 2]});
        }
    } else {
        out.width = out.height = 0;
    }
    sixel_allocator_free(allocator, indices);
    sixel_allocator_free(allocator, palette);
    sixel_allocator_unref(allocator);
    return out;
}

}  // namespace veldorin::test
