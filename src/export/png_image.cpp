/*
 * Encodes a cairo image surface as a PNG held in memory. libpng passes its encoded bytes to a
 * callback, which appends them to the string the function returns. Each row of 32-bit pixels is
 * repacked into one reused buffer of three bytes a pixel. A libpng error jumps back to the setjmp
 * line, where the structures are freed and the error becomes an exception.
 */
#include "export/png_image.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace veldorin {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

// The string needs no flushing, but given a null flush function libpng would use its own, which
// takes the output pointer for a FILE*.
void flushNothing(png_structp) {}

}  // namespace

std::string pngWithResolution(cairo_surface_t* image, double pixelsPerInch) {
    // Drawing still pending in cairo must reach the pixels before they are read directly.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || width <= 0 || height <= 0) throw std::runtime_error("no image to write");

    std::string out;
    // Made before libpng may jump out of what follows, which would skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("cannot make a PNG");
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error comes back here with another value.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot make a PNG");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The format counts pixels per metre.
    const auto perMetre = static_cast<png_uint_32>(std::lround(pixelsPerInch / 0.0254));
    // For 300 pixels per inch, 300 / 0.0254 = 11811.02, written as 11811.
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // RGB24 keeps each pixel as a native 32-bit word, red in bits 16-23.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            // The casts keep the low eight bits: 0x00BF4020 gives BF, 40, 20.
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace veldorin
