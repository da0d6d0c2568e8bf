// The command line: `veldorin SUBCOMMAND ...` runs without the screen.
#pragma once

namespace veldorin {

// Parses the arguments, runs the subcommand and returns the exit status: 0 done, 1 a check
// failed (see each subcommand), 2 bad input or a usage error.
int runCommandLine(int argc, char** argv);

}  // namespace veldorin
