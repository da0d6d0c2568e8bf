// `veldorin serve [--port N] [--bind ADDRESS]`: the page in the browser, on this machine.
#pragma once

#include "cli/command_line.h"

namespace veldorin {

void addServeCommand(CLI::App& app, const CommandStreams& streams, int& status);

}  // namespace veldorin
