// The program's command line: `veldorin SUBCOMMAND ...`. Without arguments the program runs
// interactively instead (see main).
#pragma once

#include <iosfwd>

namespace veldorin {

// The streams a subcommand reads and writes, so that tests can run it in-process.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Parses the arguments and runs the subcommand they name; returns the exit status.
int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams);

}  // namespace veldorin
