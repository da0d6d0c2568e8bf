#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/subcommands.h"

namespace veldorin {

int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams) {
    CLI::App app{
        "VELDORIN checks the closure and area of plats. Run without arguments for the "
        "interactive program.",
        "veldorin"};
    app.require_subcommand(1);
    int status = 0;
    for (AddSubcommand add : kSubcommands)
        add(app, streams, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, streams.out, streams.err);
    }
    return status;
}

}  // namespace veldorin
