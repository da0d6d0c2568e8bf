// Any bytes sent to the printer, drawn as pages: the marks stay on their pages, no page holds
// more than a page is drawn with, and the marks grow at most with the length of the stream.
#include <cstdlib>
#include <string_view>

#include "printout/printer_stream.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool wide : {false, true}) {
        PaperFormat paper;
        paper.wideCarriage = wide;
        const double width = formWidth(paper);
        std::size_t marks = 0;
        std::size_t pages = 0;
        const PagesPrinted printed = printPages(bytes, paper, [&](const PrintedPage& page) {
            ++pages;
            if (page.dots.size() > kMostDotsOnAPage || page.glyphs.size() > kMostGlyphsOnAPage)
                std::abort();
            marks += page.dots.size() + page.glyphs.size();
            for (const PrintedDot& dot : page.dots)
                // A band begun near the bottom of a form may reach a band's height below it.
                if (dot.x < 0 || dot.x > width || dot.y < -kDotDiameter ||
                    dot.y > kFormHeight + 8 * kDotDiameter)
                    std::abort();
        });
        if (printed.pages != pages || pages > size + 1) std::abort();
        if (marks + printed.marksLeftOut > 16 * size) std::abort();
    }
    return 0;
}
