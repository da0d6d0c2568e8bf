// The benchmarks' own main: `--write-plat FILE` writes the long plat's course texts, one a line,
// for the plain walk the benchmark script sets beside the program's; anything else goes to
// Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "generated_plats.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-plat") == 0) {
        std::ofstream out(argv[2]);
        for (const std::string& text : veldorin::bench::longPlatTexts())
            out << text << '\n';
        out.close();
        if (!out) {
            std::cerr << "could not write " << argv[2] << '\n';
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
