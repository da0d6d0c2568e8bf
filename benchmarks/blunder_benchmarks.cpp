// The blunder search and the least-squares adjustment on walks of up to a thousand courses (and
// the adjustment on one of ten thousand), closed by their line to close, one call spoiled for the
// search. Linked with the core and Google Benchmark by the benchmarks' own build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/blunder_search.h"
#include "core/closure.h"
#include "core/line_to_close.h"
#include "core/traverse_adjustment.h"

namespace veldorin {
namespace {

void walkPlat(Plat& plat, int courses, bool spoiled) {
    plat.angleMode = AngleMode::Seconds;
    clearPlat(plat.list);
    unsigned seed = 2718;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 10000; };
    std::vector<std::string> texts;
    for (int i = 0; i + 1 < courses; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%02u%02u%02u%s%.2f", next() % 2 ? "N" : "S",
                      next() % 89 + 1, next() % 60, next() % 60, next() % 2 ? "E" : "W",
                      50 + static_cast<double>(next() % 50000) / 100);
        texts.push_back(text);
        appendCourse(plat, text);
    }
    PlatMeasures m;
    measureClosure(m, plat);
    texts.push_back(closingCourseText(
        closingCourseFor(m.result.northingError, m.result.eastingError), AngleMode::Seconds));
    if (spoiled) texts[texts.size() / 2][0] = texts[texts.size() / 2][0] == 'N' ? 'S' : 'N';
    clearPlat(plat.list);
    for (const std::string& t : texts)
        appendCourse(plat, t);
}

void BM_BlunderSearch(benchmark::State& state) {
    Plat plat;
    walkPlat(plat, static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchBlunders(plat));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BlunderSearch)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

void BM_LeastSquares(benchmark::State& state) {
    Plat plat;
    walkPlat(plat, static_cast<int>(state.range(0)), false);
    AdjustmentOptions options;
    options.method = AdjustmentMethod::LeastSquares;
    options.minimumPrecision = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(adjustTraverse(plat, options));
}
BENCHMARK(BM_LeastSquares)->RangeMultiplier(4)->Range(16, 1024);

// The longest traverse the table reports: adjusted, with every corner's error ellipse.
constexpr int kLongTraverse = 10000;

void leastSquaresLongTraverse(benchmark::State& state) {
    Plat plat;
    walkPlat(plat, kLongTraverse, false);
    AdjustmentOptions options;
    options.method = AdjustmentMethod::LeastSquares;
    options.minimumPrecision = 0;
    bool converged = false;
    for (auto _ : state) {
        const TraverseAdjustment a = adjustTraverse(plat, options);
        converged = a.statistics.converged;
        benchmark::DoNotOptimize(a);
    }
    state.counters["courses"] = kLongTraverse;
    state.counters["converged"] = converged ? 1 : 0;
}
BENCHMARK(leastSquaresLongTraverse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldorin
