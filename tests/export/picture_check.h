// Drawings compared with reference pictures that a person has looked at.
//
// The one tolerance: two pictures match when they have the same size and at most 0.2% of their
// pixels differ by more than 48 (of 255) in any colour channel. That absorbs the antialiasing
// of another cairo, pixman or FreeType release; it does not absorb a moved line or label.
//
// An SVG is compared as a viewer shows it: drawn into a PNG by librsvg (rsvg-convert), whose
// text shaping differs from cairo's own, so it has references of its own (NAME-svg.png).
//
// A reference that is missing (or does not match) leaves the candidate beside the test run, in
// the working directory, for a person to look at and copy into tests/export/data/.
#pragma once

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/disk_files.h"

namespace veldorin::test {

constexpr double kDifferingPixelsAllowed = 0.002;
constexpr int kChannelTolerance = 48;

struct PngReading {
    const std::string* bytes;
    std::size_t at = 0;
};

inline cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReading*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Empty when the pictures match; otherwise what differs.
inline std::string comparePng(const std::string& got, const std::string& want) {
    PngReading a{&got}, b{&want};
    cairo_surface_t* sa = cairo_image_surface_create_from_png_stream(readPngBytes, &a);
    cairo_surface_t* sb = cairo_image_surface_create_from_png_stream(readPngBytes, &b);
    std::string why;
    if (cairo_surface_status(sa) != CAIRO_STATUS_SUCCESS) why = "the drawing is not a PNG";
    if (why.empty() && cairo_surface_status(sb) != CAIRO_STATUS_SUCCESS)
        why = "the reference is not a PNG";
    if (why.empty()) {
        cairo_surface_flush(sa);
        cairo_surface_flush(sb);
        const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
        if (w != cairo_image_surface_get_width(sb) || h != cairo_image_surface_get_height(sb)) {
            why = "the sizes differ";
        } else {
            const unsigned char* pa = cairo_image_surface_get_data(sa);
            const unsigned char* pb = cairo_image_surface_get_data(sb);
            const int sta = cairo_image_surface_get_stride(sa);
            const int stb = cairo_image_surface_get_stride(sb);
            long differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const int d = pa[y * sta + 4 * x + c] - pb[y * stb + 4 * x + c];
                        if (d > kChannelTolerance || d < -kChannelTolerance) {
                            ++differing;
                            break;
                        }
                    }
            if (differing > kDifferingPixelsAllowed * w * h)
                why = std::to_string(differing) + " of " + std::to_string(w * h) + " pixels differ";
        }
    }
    cairo_surface_destroy(sa);
    cairo_surface_destroy(sb);
    return why;
}

// Empty when the drawing matches tests/export/data/<name>; otherwise why not, the candidate
// written to the working directory.
inline std::string checkAgainstReference(const std::string& got, const std::string& name,
                                         std::string (*compare)(const std::string&,
                                                                const std::string&)) {
    const std::filesystem::path reference = std::filesystem::path(VELDORIN_TEST_DATA) / name;
    const auto want = readBytes(reference);
    std::string why = want ? compare(got, *want) : "no reference picture " + reference.string();
    if (!why.empty()) {
        const auto candidate = std::filesystem::current_path() / ("candidate-" + name);
        writeBytes(candidate, got);
        why += "; the drawing is in " + candidate.string();
    }
    return why;
}

}  // namespace veldorin::test
