// `veldorin serve` is a module of its own (the HTTP library brings OpenSSL, whose start reads its
// configuration at every start of the program), loaded when the command runs: this is what the
// program finds in it.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "cli/module_table.h"

namespace veldorin {

struct ServeOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port
};

inline constexpr const char* kServeModuleFile = "veldorin-serve.so";
inline constexpr const char* kServeEntrySymbol = "veldorin_serve_entry_points";

struct ServeEntryPoints {
    ModuleTableHead head;
    // Serves until the server stops; the exit status.
    int (*servePage)(const ServeOptions& options, const CommandStreams& streams);
};

}  // namespace veldorin
