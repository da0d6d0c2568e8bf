// The whole program on the headless face, fed random keys as a user would type them, restarted
// each time it ends, with the course list and the clock checked at every key it reads.
#pragma once

#include <cstdint>
#include <string>

namespace veldorin::test {

struct MonkeyReport {
    std::uint32_t seed = 0;
    long long keys = 0;          // keys the program read
    int runs = 0;                // program starts
    int exits = 0;               // ended by the user (menu, Esc)
    int runtimeErrors = 0;       // ended by a run-time error report
    long long editorChecks = 0;  // keys read in the entry editor's key loop, the list checked whole
    std::string failure;         // empty when every check held
};

// The keys of one seed: the same seed gives the same keys on every machine.
std::string monkeyKeys(std::uint32_t seed, long long count);

// Runs the program on `count` random keys of the seed. A check that fails ends the run with its
// description in failure; a crash ends the process (under the sanitizers, with its report). A
// program that stops reading keys for longer than `stallSeconds` of wall time aborts the process.
MonkeyReport runMonkey(std::uint32_t seed, long long count, int stallSeconds = 60);

}  // namespace veldorin::test
