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

// Parses the arguments and runs the subcommand they name, or answers --help, --version or --keys
// on the output stream; returns the exit status, 2 for a mistake in the command line (the usage
// then goes to the error stream).
int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams);

}  // namespace veldorin
