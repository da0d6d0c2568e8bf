// How much room a line of text takes in the drawings' font, measured as cairo will draw it: the
// sum of its characters' advances (cairo's own text drawing sets no kerning) at the size asked.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace veldorin {

// The drawings' font: DejaVu Sans, from the system's fonts.
inline constexpr const char* kDrawingFont = "DejaVu Sans";

struct FontShape {
    double ascent = 0;   // above the baseline, per point of size
    double descent = 0;  // below it
};

// The measures taken so far, so that a page of thousands of labels asks cairo once a character.
class TextMeasure {
  public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // Points from the start of the text to the end of its last character's advance.
    double width(std::string_view utf8, double size, bool bold = false);
    FontShape shape(bool bold = false);

  private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::array<std::unordered_map<char32_t, double>, 2> advances_;  // per point, plain and bold
};

}  // namespace veldorin
