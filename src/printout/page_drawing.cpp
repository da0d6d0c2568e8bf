#include "printout/page_drawing.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/cp437.h"
#include "platform/output_file.h"

namespace veldorin {

namespace {

// The VGA's 9-dot-wide font: its line-drawing characters fill the ninth column, so the double
// rules of a report join from one character to the next as they did on paper.
constexpr const char* kFontPath = "/usr/share/fonts/pc/Px_IBM_VGA9.ttf";

constexpr double kSeamOverlap = 1.0 / 720;  // inches: half a pixel at 360 dpi

struct PrinterFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    double unitsPerEm = 1;
    double ascender = 0;
    double cellHeight = 1;  // ascender to descender, font units
    double advance = 1;
};

// Loaded once per process and kept: the program may draw many printouts.
const PrinterFont& printerFont() {
    static const PrinterFont font = [] {
        PrinterFont f;
        if (FT_Init_FreeType(&f.library) != 0)
            throw PrintoutError("the font library could not be started");
        if (FT_New_Face(f.library, kFontPath, 0, &f.face) != 0)
            throw PrintoutError(std::string("the printer font ") + kFontPath +
                                " is missing (Debian package fonts-pc)");
        f.unitsPerEm = f.face->units_per_EM;
        f.ascender = f.face->ascender;
        f.cellHeight = f.face->ascender - f.face->descender;
        f.advance = f.face->max_advance_width;
        if (f.cellHeight <= 0 || f.advance <= 0)
            throw PrintoutError(std::string("the printer font ") + kFontPath + " is unusable");
        f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, FT_LOAD_NO_HINTING);
        return f;
    }();
    return font;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Draws one page in inches on a context whose unit is one inch.
void drawMarks(cairo_t* cr, const PrintedPage& page) {
    const PrinterFont& font = printerFont();
    cairo_set_source_rgb(cr, 0, 0, 0);
    // A dot is a line of no length with round ends: a round dot the size of the pen, in two
    // numbers of the PDF where a circle takes twenty-six.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, kDotDiameter);
    // Stroked a few thousand at a time: cairo's work for one stroke grows with its path.
    constexpr std::size_t kDotsAStroke = 4096;
    for (std::size_t i = 0; i < page.dots.size(); ++i) {
        cairo_move_to(cr, page.dots[i].x, page.dots[i].y);
        cairo_close_path(cr);
        if ((i + 1) % kDotsAStroke == 0) cairo_stroke(cr);
    }
    cairo_stroke(cr);

    cairo_set_font_face(cr, font.cairoFace);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // The font is a grid of square pixels: drawn without smoothing, neighbouring cells meet
    // without a seam at any pitch.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // Shown a run at a time, as many as share a width: cairo's work goes with the runs.
    constexpr std::size_t kLongestRun = 4096;
    std::vector<cairo_glyph_t> run;
    double runWidth = -1;
    const auto showRun = [&] {
        if (!run.empty()) cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (const PrintedGlyph& g : page.glyphs) {
        const unsigned long index = FT_Get_Char_Index(font.face, cp437ToUnicode(g.code));
        if (index == 0) continue;
        if (g.width != runWidth || run.size() == kLongestRun) {
            showRun();
            // The font's cell stretched to the printer's: the pitch across, 1/6 inch down, and a
            // hair wider so that rules joining at a fraction of a pixel leave no seam.
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, (g.width + kSeamOverlap) * font.unitsPerEm / font.advance,
                                    kCellHeight * font.unitsPerEm / font.cellHeight);
            cairo_set_font_matrix(cr, &m);
            runWidth = g.width;
        }
        run.push_back(
            {index, g.x - kSeamOverlap / 2, g.y + kCellHeight * font.ascender / font.cellHeight});
    }
    showRun();
}

}  // namespace

namespace {

// Where cairo's PDF bytes go: to the caller's sink until it or anything else fails.
struct PdfSink {
    const PdfBytes& out;
    std::optional<std::string> failure;
};

cairo_status_t passBytes(void* closure, const unsigned char* data, unsigned int length) {
    PdfSink& sink = *static_cast<PdfSink*>(closure);
    if (sink.failure) return CAIRO_STATUS_WRITE_ERROR;
    // Nothing may unwind through cairo.
    try {
        sink.failure = sink.out({reinterpret_cast<const char*>(data), length});
    } catch (const std::exception& e) {
        sink.failure = e.what();
    }
    return sink.failure ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

}  // namespace

PagesPrinted writePdf(std::string_view stream, const PaperFormat& paper, const PdfBytes& out) {
    printerFont();
    PdfSink sink{out, std::nullopt};
    // The surface is made for the first page, so that a stream that prints nothing writes
    // nothing; the context goes before the surface.
    Surface surface(nullptr, cairo_surface_destroy);
    Context cr(nullptr, cairo_destroy);
    const auto check = [&](cairo_status_t status) {
        if (!sink.failure && status == CAIRO_STATUS_SUCCESS) return;
        if (!sink.failure) sink.failure = cairo_status_to_string(status);
        throw PrintoutError(*sink.failure);
    };
    const PagesPrinted printed = printPages(stream, paper, [&](const PrintedPage& page) {
        if (!surface) {
            surface.reset(cairo_pdf_surface_create_for_stream(
                passBytes, &sink, formWidth(paper) * 72, kFormHeight * 72));
            check(cairo_surface_status(surface.get()));
            cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELDORIN");
            cr.reset(cairo_create(surface.get()));
            cairo_scale(cr.get(), 72, 72);
        }
        drawMarks(cr.get(), page);
        cairo_show_page(cr.get());
        check(cairo_status(cr.get()));
        check(cairo_surface_status(surface.get()));
    });
    if (!surface) return printed;
    cr.reset();
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return printed;
}

PagesPrinted writePdfFile(std::string_view stream, const PaperFormat& paper,
                          const std::filesystem::path& path) {
    printerFont();
    std::optional<OutputFile> file;
    PagesPrinted printed;
    try {
        printed =
            writePdf(stream, paper, [&](std::string_view bytes) -> std::optional<std::string> {
                if (!file) file.emplace(path);
                if (file->write(bytes)) return std::nullopt;
                return *file->failure();
            });
        if (printed.pages > 0 && !file->commit()) throw PrintoutError(*file->failure());
    } catch (const PrintoutError& e) {
        throw PrintoutError("cannot write " + path.string() + ": " + e.what());
    }
    return printed;
}

PageImage drawPage(const Printout& printout, std::size_t page, int dpi) {
    const int width = static_cast<int>(std::lround(printout.pageWidth * dpi));
    const int height = static_cast<int>(std::lround(printout.pageHeight * dpi));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw PrintoutError("no memory for a page");
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), dpi, dpi);
        if (page < printout.pages.size()) drawMarks(cr.get(), printout.pages[page]);
    }
    cairo_surface_flush(surface.get());
    PageImage image{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < height; ++row) {
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int column = 0; column < width; ++column)
            image.grey[static_cast<std::size_t>(row) * width + column] =
                static_cast<std::uint8_t>(pixel[column] & 0xff);  // black ink: all channels
    }
    return image;
}

void writePng(const PageImage& image, const std::filesystem::path& path) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw PrintoutError("no memory for a page");
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < image.height; ++row) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(data + row * stride);
        for (int column = 0; column < image.width; ++column) {
            const std::uint32_t g =
                image.grey[static_cast<std::size_t>(row) * image.width + column];
            pixel[column] = (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw PrintoutError("cannot write " + path.string());
}

std::optional<PageImage> readPng(const std::filesystem::path& path) {
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_surface_flush(surface.get());
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return std::nullopt;
    PageImage image;
    image.width = cairo_image_surface_get_width(surface.get());
    image.height = cairo_image_surface_get_height(surface.get());
    image.grey.resize(static_cast<std::size_t>(image.width) * image.height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < image.height; ++row) {
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int column = 0; column < image.width; ++column)
            image.grey[static_cast<std::size_t>(row) * image.width + column] =
                static_cast<std::uint8_t>((pixel[column] >> 8) & 0xff);
    }
    return image;
}

}  // namespace veldorin
