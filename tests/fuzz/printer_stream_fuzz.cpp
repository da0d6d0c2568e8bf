// Any bytes sent to the printer, drawn as pages: the marks stay on their pages and grow at most
// with the length of the stream.
#include <cstdlib>
#include <string_view>

#include "printout/printer_stream.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool wide : {false, true}) {
        PaperFormat paper;
        paper.wideCarriage = wide;
        const Printout out = printStream(bytes, paper);
        std::size_t marks = 0;
        for (const PrintedPage& page : out.pages)
            marks += page.dots.size() + page.glyphs.size();
        if (out.pages.size() > size + 1) std::abort();
        if (marks > 16 * size) std::abort();
    }
    return 0;
}
