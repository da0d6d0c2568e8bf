// A drawn page as PNG bytes that carry their resolution (the pHYs chunk), so that a printer or an
// image program puts the pixels at the size they were drawn for.
#pragma once

#include <cairo.h>

#include <string>

namespace veldorin {

// The image surface (CAIRO_FORMAT_RGB24) as an 8-bit RGB PNG at `pixelsPerInch`. Throws
// std::runtime_error when libpng fails.
std::string pngWithResolution(cairo_surface_t* image, double pixelsPerInch);

}  // namespace veldorin
