/*
 * Measures text by adding up character advances and scaling the sum to the size asked. An advance
 * is fetched from cairo on first use, at one large size, and kept per point of size, so one stored
 * value serves all sizes. Plain and bold have separate stores but share one cairo context, whose
 * font is therefore set again before each query.
 */
#include "export/text_metrics.h"

#include <cairo.h>
#include <utf8.h>

namespace veldorin {

namespace {

// Measured large, so that the advances keep their digits; without hinting they scale exactly.
constexpr double kMeasureSize = 1000;

}  // namespace

// cairo's destroy functions accept null, so a partly filled Context can be destroyed too.
struct TextMeasure::Context {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Context() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

TextMeasure::TextMeasure() : context_(std::make_unique<Context>()) {
    context_->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    context_->cr = cairo_create(context_->surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context_->cr, options);
    // The cairo context keeps its own copy of the options.
    cairo_font_options_destroy(options);
}

// Defined here because unique_ptr can delete Context only where its full definition is known.
TextMeasure::~TextMeasure() = default;

double TextMeasure::width(std::string_view utf8, double size, bool bold) {
    auto& known = advances_[bold ? 1 : 0];
    double sum = 0;
    for (auto it = utf8.begin(); it != utf8.end();) {
        const auto start = it;
        // The pages' texts are made valid UTF-8 before they are measured.
        const char32_t c = utf8::unchecked::next(it);
        auto found = known.find(c);
        if (found == known.end()) {
            cairo_t* cr = context_->cr;
            cairo_select_font_face(cr, kDrawingFont, CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, kMeasureSize);
            // Covers all the bytes of the character, since `it` has already moved past it.
            const std::string one(start, it);
            cairo_text_extents_t te;
            cairo_text_extents(cr, one.c_str(), &te);
            found = known.emplace(c, te.x_advance / kMeasureSize).first;
        }
        sum += found->second;
    }
    // Advances of 0.6 and 0.3 at size 10 give 9 points.
    return sum * size;
}

FontShape TextMeasure::shape(bool bold) {
    cairo_t* cr = context_->cr;
    cairo_select_font_face(cr, kDrawingFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMeasureSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    return {fe.ascent / kMeasureSize, fe.descent / kMeasureSize};
}

}  // namespace veldorin
