// The walks over the longest plat: each parses every course text again, as every walk of the
// program does, so these are the figures a user waits for on F1, F2, F7 and before a sketch.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "core/closure.h"
#include "core/line_to_close.h"
#include "generated_plats.h"

namespace veldorin::bench {

namespace {

// One plat for every benchmark of this file: filling it is not what is measured.
Plat& longPlat() {
    static Plat* plat = [] {
        auto* p = new Plat;
        fillPlat(*p, longPlatTexts());
        return p;
    }();
    return *plat;
}

Plat& longSecondsPlat() {
    static Plat* plat = [] {
        auto* p = new Plat;
        fillPlat(*p, longSecondsPlatTexts());
        p->angleMode = AngleMode::Seconds;
        return p;
    }();
    return *plat;
}

void setCourses(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kLongPlatCourses);
    state.counters["courses"] = kLongPlatCourses;
}

// F1 and F2: errors of closure, traverse length and area.
void closureAndArea(benchmark::State& state) {
    const Plat& plat = longPlat();
    PlatMeasures measures;
    for (auto _ : state) {
        measureClosure(measures, plat);
        benchmark::ClobberMemory();
    }
    setCourses(state);
    // For the table to check that the plain walk beside it found the same.
    state.counters["area"] = measures.result.areaSquareFeet;
}
// Timed as the plain Python walk beside it is: 15 repetitions of about 50 ms each (Python's are a
// walk each, about as long), the best and the median of them set beside Python's.
BENCHMARK(closureAndArea)->Unit(benchmark::kMillisecond)->MinTime(0.05)->Repetitions(15);

// The same in seconds mode, where a bearing with seconds takes its cosine and sine each time.
void closureAndAreaSeconds(benchmark::State& state) {
    const Plat& plat = longSecondsPlat();
    PlatMeasures measures;
    for (auto _ : state) {
        measureClosure(measures, plat);
        benchmark::ClobberMemory();
    }
    setCourses(state);
}
BENCHMARK(closureAndAreaSeconds)->Unit(benchmark::kMillisecond);

// The floor under every walk: the same nodes visited and every character of every text read
// once, nothing computed.
void scanTextsOnly(benchmark::State& state) {
    const Plat& plat = longPlat();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const CourseNode* node = plat.list.head; node; node = node->next)
            for (const char c : node->text)
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    setCourses(state);
}
BENCHMARK(scanTextsOnly)->Unit(benchmark::kMillisecond);

// F7: the course that would close the plat, as texts.
void lineToCloseWalk(benchmark::State& state) {
    const Plat& plat = longPlat();
    PlatMeasures measures;
    for (auto _ : state) {
        ClosingCourse course = lineToClose(measures, plat);
        benchmark::DoNotOptimize(course);
    }
    setCourses(state);
}
BENCHMARK(lineToCloseWalk)->Unit(benchmark::kMillisecond);

// Before a sketch: the extreme corners found and the list turned to start at the most northerly
// one, then put back in entered order as the sketch does when it ends.
void extentsWalk(benchmark::State& state) {
    Plat& plat = longPlat();
    PlatMeasures measures;
    for (auto _ : state) {
        measureExtents(measures, plat, false);
        restoreEnteredOrder(plat.list);
        benchmark::ClobberMemory();
    }
    setCourses(state);
}
BENCHMARK(extentsWalk)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace veldorin::bench
