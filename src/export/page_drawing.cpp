#include "export/page_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/number_text.h"
#include "core/units.h"

namespace veldorin {

namespace {

constexpr double kMargin = 36;
// Room kept round the figure for the labels of its sides.
constexpr double kLabelRoom = 40;
// Above the figure: the title and the north arrow; below it: the notes and the scale bar.
constexpr double kHeadRoom = 56;
constexpr double kFootRoom = 56;
constexpr double kLabelSize = 8;
constexpr double kPointsPerInch = 72;
constexpr const char* kFontFamily = "DejaVu Sans";

struct Frame {
    double pointsPerFoot;
    double centreEast, centreNorth;  // feet, drawn at the middle of the drawing area
    double centreX, centreY;         // points
    double x(double east) const { return centreX + (east - centreEast) * pointsPerFoot; }
    double y(double north) const { return centreY - (north - centreNorth) * pointsPerFoot; }
};

double drawingWidth() {
    return kPageWidth - 2 * kMargin - 2 * kLabelRoom;
}
double drawingHeight() {
    return kPageHeight - 2 * kMargin - kHeadRoom - kFootRoom - 2 * kLabelRoom;
}

Frame frameOf(const PlatFigure& f) {
    Frame fr;
    fr.pointsPerFoot = kPointsPerInch / pageScale(f);
    fr.centreEast = (f.minEast + f.maxEast) / 2;
    fr.centreNorth = (f.minNorth + f.maxNorth) / 2;
    fr.centreX = kPageWidth / 2;
    fr.centreY = kMargin + kHeadRoom + kLabelRoom + drawingHeight() / 2;
    return fr;
}

void selectFont(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// A text centred on a point, turned by angle (radians, clockwise on the page).
void centredText(cairo_t* cr, const std::string& text, double x, double y, double angle = 0) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -(te.x_advance / 2), (fe.ascent - fe.descent) / 2);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void drawSides(cairo_t* cr, const PlatFigure& f, const Frame& fr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    for (const FigureSide& s : f.sides) {
        if (s.kind == SideKind::ClosingGap) continue;
        cairo_move_to(cr, fr.x(s.from.east), fr.y(s.from.north));
        cairo_line_to(cr, fr.x(s.to.east), fr.y(s.to.north));
    }
    cairo_stroke(cr);
    for (const FigureSide& s : f.sides) {
        if (s.kind != SideKind::ClosingGap) continue;
        const double dashes[] = {5, 3};
        cairo_set_source_rgb(cr, 0.75, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, fr.x(s.from.east), fr.y(s.from.north));
        cairo_line_to(cr, fr.x(s.to.east), fr.y(s.to.north));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // The point of beginning.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, fr.x(0), fr.y(0), 2.5, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawLabels(cairo_t* cr, const PlatFigure& f, const Frame& fr) {
    selectFont(cr, kLabelSize);
    for (const FigureLabel& l : f.labels) {
        const double dx = (l.to.east - l.from.east) * fr.pointsPerFoot;
        const double dy = -(l.to.north - l.from.north) * fr.pointsPerFoot;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        double angle = std::atan2(dy, dx);
        if (angle > kPi / 2) angle -= kPi;
        if (angle <= -kPi / 2) angle += kPi;
        // The left of from-to on the page is (dy, -dx) turned by the page's downward y.
        const double nx = dy / length * l.outside;
        const double ny = -dx / length * l.outside;
        // An arc's label clears the curve, which bends away from the chord's direction.
        const double off = 3 + kLabelSize * 0.6 + (l.arc ? 6 : 0);
        if (l.gap) cairo_set_source_rgb(cr, 0.75, 0, 0);
        cairo_text_extents_t te;
        cairo_text_extents(cr, l.text.c_str(), &te);
        if (l.gap && length < te.x_advance + 10)
            // Too short to carry its name: named under the point of beginning instead.
            centredText(cr, l.text, fr.x(0) + 12, fr.y(0) + 21);
        else
            centredText(cr, l.text, fr.x(l.at.east) + nx * off, fr.y(l.at.north) + ny * off, angle);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    centredText(cr, "POB", fr.x(0) + 12, fr.y(0) + 10);
}

void drawNorthArrow(cairo_t* cr) {
    const double x = kPageWidth - kMargin - 16;
    const double top = kMargin + 12;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x, top + 44);
    cairo_line_to(cr, x, top + 10);
    cairo_stroke(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x - 6, top + 16);
    cairo_line_to(cr, x + 6, top + 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    selectFont(cr, 11, true);
    centredText(cr, "N", x, top - 6);
}

void drawScaleBar(cairo_t* cr, double feetPerInch) {
    const double right = kPageWidth - kMargin;
    const double left = right - 2 * kPointsPerInch;
    const double y = kPageHeight - kMargin - 14;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, left, y - 3, kPointsPerInch, 3);
    cairo_fill(cr);
    cairo_rectangle(cr, left, y - 3, 2 * kPointsPerInch, 3);
    cairo_stroke(cr);
    selectFont(cr, kLabelSize);
    const std::string unit = formatFixed(feetPerInch, 1, feetPerInch < 1 ? 2 : 0);
    const std::string twice = formatFixed(2 * feetPerInch, 1, feetPerInch < 1 ? 2 : 0);
    centredText(cr, "0", left, y + 8);
    centredText(cr, withThousandsSeparators(unit), left + kPointsPerInch, y + 8);
    centredText(cr, withThousandsSeparators(twice) + " ft", right - 8, y + 8);
    centredText(cr, "1 inch = " + withThousandsSeparators(unit) + " feet", left + kPointsPerInch,
                y - 11);
}

void drawPage(cairo_t* cr, const PlatFigure& f) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const Frame fr = frameOf(f);
    drawSides(cr, f, fr);
    drawLabels(cr, f, fr);
    drawNorthArrow(cr);
    drawScaleBar(cr, pageScale(f));
    cairo_set_source_rgb(cr, 0, 0, 0);
    selectFont(cr, 14, true);
    cairo_move_to(cr, kMargin, kMargin + 14);
    cairo_show_text(cr, f.title.c_str());
    selectFont(cr, 9);
    double y = kPageHeight - kMargin - 12 * static_cast<double>(f.notes.size()) + 9;
    for (const std::string& note : f.notes) {
        cairo_move_to(cr, kMargin, y);
        cairo_show_text(cr, note.c_str());
        y += 12;
    }
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void render(cairo_surface_t* surface, const PlatFigure& f, double scale) {
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_scale(cr, scale, scale);
    drawPage(cr, f);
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

double pageScale(const PlatFigure& f) {
    const double eastWest = f.maxEast - f.minEast;
    const double northSouth = f.maxNorth - f.minNorth;
    // Feet per inch at which the figure just fits across and down.
    const double least = std::max(eastWest / (drawingWidth() / kPointsPerInch),
                                  northSouth / (drawingHeight() / kPointsPerInch));
    if (!(least > 0) || !std::isfinite(least)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (double step : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}) {
            // A little slack, so that a figure exactly at a round scale is drawn at it.
            if (step * power >= least * (1 - 1e-12)) return step * power;
        }
        power *= 10;
    }
}

std::string svgOf(const PlatFigure& f) {
    std::string out;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(appendBytes, &out, kPageWidth, kPageHeight);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    render(surface, f, 1);
    finish(surface);
    return out;
}

std::string pdfOf(const PlatFigure& f) {
    std::string out;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &out, kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, f.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VELDORIN");
    render(surface, f, 1);
    finish(surface);
    return out;
}

std::string pngOf(const PlatFigure& f) {
    const int width = static_cast<int>(std::lround(kPageWidth * kPngPixelsPerPoint));
    const int height = static_cast<int>(std::lround(kPageHeight * kPngPixelsPerPoint));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    render(surface, f, kPngPixelsPerPoint);
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return out;
}

void releaseDrawingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace veldorin
