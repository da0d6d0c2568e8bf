// Printed pages as pictures: PDF for people, PNG pages for the tests. The characters come from
// the PC's own character generator font (Debian's fonts-pc), loaded when first needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "printout/printer_stream.h"

namespace veldorin {

// At 360 dots per inch every step of the printer is a whole number of pixels.
inline constexpr int kPageDpi = 360;

// A drawing that could not be made or written; the message names the file.
struct PrintoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A page as grey levels, 0 black to 255 white, row by row.
struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;
};

// Writes every page to one PDF file, replacing it.
void writePdf(const Printout& printout, const std::filesystem::path& path);
PageImage drawPage(const Printout& printout, std::size_t page, int dpi = kPageDpi);
void writePng(const PageImage& image, const std::filesystem::path& path);
// nullopt when the file is missing or not a PNG.
std::optional<PageImage> readPng(const std::filesystem::path& path);

}  // namespace veldorin
