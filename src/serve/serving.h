// What `veldorin serve` does once the options are read (see cli/serve_command.h).
#pragma once

#include "cli/command_line.h"
#include "cli/serve_module.h"

namespace veldorin {

// The exit status: 0 when the server was stopped, 2 when it could not listen or say where.
int servePage(const ServeOptions& options, const CommandStreams& streams);

}  // namespace veldorin
