// `veldorin serve [--port N] [--bind ADDRESS]`: the page in the browser, on this machine. The
// options are read here; what serves the page is a module, loaded when the command runs.
#pragma once

#include "cli/command_line.h"

namespace veldorin {

void addServeCommand(CLI::App& app, const CommandStreams& streams, int& status);

}  // namespace veldorin
