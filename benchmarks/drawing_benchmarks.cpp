// The drawings of the longest plat for other software, from the plat to the file's bytes: the SVG,
// whose every text is one <text> element, and the PDF, whose tables of calls shown by number run
// on to pages of their own.
#include <benchmark/benchmark.h>

#include "export/page_drawing.h"
#include "export/page_layout.h"
#include "export/plat_figure.h"
#include "generated_plats.h"
#include "heap_use.h"

namespace veldorin::bench {

namespace {

const Plat& longPlat() {
    static Plat* plat = [] {
        auto* p = new Plat;
        fillPlat(*p, longPlatTexts());
        return p;
    }();
    return *plat;
}

template <typename Draw>
void drawLongPlat(benchmark::State& state, Draw draw) {
    std::size_t bytes = 0, peak = 0;
    for (auto _ : state) {
        const std::size_t held = heapInUse();
        resetHeapPeak();
        const Drawing d = draw(platFigure(longPlat(), "LONG.PLT"));
        peak = heapPeakSinceReset() - held;
        bytes = d.bytes.size();
        benchmark::DoNotOptimize(d.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["courses"] = kLongPlatCourses;
    state.counters["pages"] =
        static_cast<double>(layOutPages(platFigure(longPlat(), "LONG.PLT"), true).pages.size());
}

void svgOfLongPlat(benchmark::State& state) {
    drawLongPlat(state, [](const PlatFigure& f) { return svgOf(f); });
}
BENCHMARK(svgOfLongPlat)->Unit(benchmark::kMillisecond);

void pdfOfLongPlat(benchmark::State& state) {
    drawLongPlat(state, [](const PlatFigure& f) { return pdfOf(f); });
}
BENCHMARK(pdfOfLongPlat)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace veldorin::bench
