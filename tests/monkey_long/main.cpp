// The long monkey run: veldorin_monkey [seed [keys]], by default seed 19 and 1,000,000 keys.
// Prints the seed, the keys read and how the runs ended; exits 1 when a check failed.
#include <cstdio>
#include <cstdlib>

#include "support/monkey.h"

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 19;
    const long long keys = argc > 2 ? std::strtoll(argv[2], nullptr, 10) : 1'000'000;
    const auto r = veldorin::test::runMonkey(seed, keys);
    std::printf(
        "monkey: seed %u, %lld keys read (%lld in the entry editor), %d program starts, %d exits, "
        "%d run-time errors\n",
        r.seed, r.keys, r.editorChecks, r.runs, r.exits, r.runtimeErrors);
    if (!r.failure.empty()) {
        std::printf("monkey: FAILED: %s\n", r.failure.c_str());
        return 1;
    }
    return 0;
}
