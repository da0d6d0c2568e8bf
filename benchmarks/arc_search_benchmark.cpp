// The arc-and-chord search for a near-full circle: the longest the coarse 0.1-degree stage runs
// before both refinements, which the screen warns may take up to a minute.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/arc_solutions.h"

namespace veldorin::bench {

namespace {

// An arc of 628 feet on a chord of half a foot: a circle of about 100 feet radius, all but a
// quarter of a degree of it.
constexpr double kArcLength = 628.0;
constexpr double kChord = 0.5;

void arcAndChordSearch(benchmark::State& state) {
    const double target = kArcLength / kChord;
    double selected = 0;
    for (auto _ : state) {
        const std::optional<SearchBracket> coarse = coarseBracket(target);
        if (!coarse) {
            state.SkipWithError("the arc and chord of the benchmark belong to no arc");
            return;
        }
        const SearchBracket middle = refinedBracket(coarse->lower.angle, 100, 0.02, target);
        const SearchBracket fine = refinedBracket(middle.lower.angle, 1000, 0.002, target);
        selected = selectAngle(fine, target);
        benchmark::DoNotOptimize(selected);
    }
    state.counters["angle"] = selected;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(arcAndChordSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace veldorin::bench
