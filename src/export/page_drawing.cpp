#include "export/page_drawing.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <stdexcept>

#include "export/png_image.h"
#include "export/text_metrics.h"

namespace veldorin {

namespace {

void setInk(cairo_t* cr, Ink ink) {
    if (ink == Ink::Red)
        cairo_set_source_rgb(cr, 0.75, 0, 0);
    else
        cairo_set_source_rgb(cr, 0, 0, 0);
}

void drawPath(cairo_t* cr, const PagePath& path) {
    cairo_new_path(cr);
    for (const PathPiece& p : path.pieces) {
        switch (p.kind) {
            case PathPiece::Kind::Move:
                cairo_move_to(cr, p.x, p.y);
                break;
            case PathPiece::Kind::Line:
                cairo_line_to(cr, p.x, p.y);
                break;
            case PathPiece::Kind::Arc:
                if (p.sweep >= 0)
                    cairo_arc(cr, p.centreX, p.centreY, p.radius, p.startAngle,
                              p.startAngle + p.sweep);
                else
                    cairo_arc_negative(cr, p.centreX, p.centreY, p.radius, p.startAngle,
                                       p.startAngle + p.sweep);
                break;
        }
    }
    if (path.closed) cairo_close_path(cr);
    setInk(cr, path.ink);
    if (path.filled) {
        cairo_fill(cr);
        return;
    }
    cairo_set_line_width(cr, path.width);
    cairo_set_line_cap(cr, path.round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, path.round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    const double dashes[] = {5, 3};
    cairo_set_dash(cr, dashes, path.dashed ? 2 : 0, 0);
    cairo_stroke(cr);
}

void drawText(cairo_t* cr, const PageText& t) {
    cairo_select_font_face(cr, kDrawingFont, CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    double shift = 0;
    if (t.align != Align::Left) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, t.text.c_str(), &te);
        shift = t.align == Align::Centre ? te.x_advance / 2 : te.x_advance;
    }
    setInk(cr, t.ink);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, t.angle);
    cairo_move_to(cr, -shift, 0);
    cairo_show_text(cr, t.text.c_str());
    cairo_restore(cr);
}

void drawPage(cairo_t* cr, const Page& page) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const PagePath& path : page.paths)
        drawPath(cr, path);
    for (const PageText& text : page.texts)
        drawText(cr, text);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws the pages on the surface, one after another, `scale` device units to the point.
void render(cairo_surface_t* surface, const std::vector<Page>& pages, double scale) {
    cairo_t* cr = cairo_create(surface);
    // Without hinting, as the texts were measured: so they take the room kept for them.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_scale(cr, scale, scale);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) cairo_show_page(cr);
        drawPage(cr, pages[i]);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

void finish(cairo_surface_t* surface) {
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

}  // namespace

Drawing pdfOf(const PlatFigure& f) {
    const PageSet set = layOutPages(f, true);
    Drawing d;
    d.unlistedCalls = set.unlistedCalls;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &d.bytes, kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, set.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VELDORIN");
    try {
        render(surface, set.pages, 1);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    finish(surface);
    return d;
}

Drawing pngOf(const PlatFigure& f) {
    PageSet set = layOutPages(f, false);
    set.pages.resize(1);
    const int width = static_cast<int>(std::lround(kPageWidth * kPngPixelsPerPoint));
    const int height = static_cast<int>(std::lround(kPageHeight * kPngPixelsPerPoint));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    Drawing d;
    d.unlistedCalls = set.unlistedCalls;
    try {
        render(surface, set.pages, kPngPixelsPerPoint);
        d.bytes = pngWithResolution(surface, kPngPixelsPerPoint * kPointsPerInch);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
    return d;
}

void releaseDrawingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace veldorin
