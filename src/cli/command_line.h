// The program's command line: `veldorin SUBCOMMAND ...`. Without arguments the program runs
// interactively instead (see main).
#pragma once

#include <iosfwd>
#include <span>

namespace CLI {
class App;
}

namespace veldorin {

// The streams a subcommand reads and writes, so that tests can run it in-process.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Whether `out` is a terminal, which binary output would only garble.
    bool outIsTerminal = false;
};

// Adds one subcommand to app. Its callback runs when the subcommand was given and sets status
// to the process's exit status.
using AddSubcommand = void (*)(CLI::App& app, const CommandStreams& streams, int& status);

// Parses the arguments and runs the subcommand they name, or answers --help, --version or --keys
// on the output stream; returns the exit status, 2 for a mistake in the command line (the usage
// then goes to the error stream). `more` adds the subcommands of the libraries above this one
// (the server), after the command line's own.
int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams,
                   std::span<const AddSubcommand> more = {});

}  // namespace veldorin
