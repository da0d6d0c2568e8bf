// Printed pages as pictures: PDF for people, PNG pages for the tests. The characters come from
// the PC's own character generator font (Debian's fonts-pc), loaded when first needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Takes the bytes of a PDF as they are made: nothing, or the reason they could not be kept, which
// ends the drawing.
using PdfBytes = std::function<std::optional<std::string>(std::string_view bytes)>;

// The pages a printer stream prints, drawn as one PDF page by page while the stream is read, so
// that one page is held at a time however long the stream. A stream that prints nothing writes
// nothing (`out` is never called). A failure throws PrintoutError with the reason.
PagesPrinted writePdf(std::string_view stream, const PaperFormat& paper, const PdfBytes& out);
// The same into a file, written as OutputFile writes one (a file replaced whole, or a device or
// FIFO in place); a stream that prints nothing leaves the file alone. A failure throws
// PrintoutError naming the file, with nothing left half-written.
PagesPrinted writePdfFile(std::string_view stream, const PaperFormat& paper,
                          const std::filesystem::path& path);
PageImage drawPage(const Printout& printout, std::size_t page, int dpi = kPageDpi);
void writePng(const PageImage& image, const std::filesystem::path& path);
// nullopt when the file is missing or not a PNG.
std::optional<PageImage> readPng(const std::filesystem::path& path);

}  // namespace veldorin
