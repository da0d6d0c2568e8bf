// The registration point of the subcommands: each lives in a file of its own and adds itself to
// the command line here.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/command_line.h"

namespace veldorin {

// Adds one subcommand to app. Its callback runs when the subcommand was given and sets status
// to the process's exit status.
using AddSubcommand = void (*)(CLI::App& app, const CommandStreams& streams, int& status);

void addPrintCommand(CLI::App& app, const CommandStreams& streams, int& status);

inline constexpr AddSubcommand kSubcommands[] = {
    addPrintCommand,
};

}  // namespace veldorin
