// Pictures of the graphics screen as PNG files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_adapter.h"

namespace veldorin {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row from the top-left
};

// The framebuffer in the colours of the mode in use.
RgbImage framebufferImage(const GraphicsAdapter& adapter);

// An 8-bit RGB PNG, as bytes.
std::string encodePng(const RgbImage& image);
// Any PNG that libpng reads, as 8-bit RGB; nothing when it is not one.
std::optional<RgbImage> decodePng(std::string_view bytes);
// Throws std::runtime_error when the file cannot be written.
void writePng(const RgbImage& image, const std::filesystem::path& file);

}  // namespace veldorin
