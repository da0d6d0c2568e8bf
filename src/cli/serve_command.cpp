#include "cli/serve_command.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/number_options.h"
#include "cli/serve_module.h"
#include "cli/subcommands.h"

// A program that links the module's code itself has the table at hand; the program proper does
// not, and loads it when the command runs.
extern "C" const veldorin::ServeEntryPoints veldorin_serve_entry_points __attribute__((weak));

namespace veldorin {

namespace {

int runServe(const ServeOptions& options, const CommandStreams& streams) {
    const ModuleTable loaded = moduleTable(kServeModuleFile, kServeEntrySymbol,
                                           sizeof(ServeEntryPoints), &veldorin_serve_entry_points);
    if (!loaded.table) {
        complain("serve: the part of VELDORIN that serves the page cannot be loaded: " +
                 loaded.failure);
        return kExitBadInput;
    }
    return static_cast<const ServeEntryPoints*>(loaded.table)->servePage(options, streams);
}

}  // namespace

void addServeCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    auto options = std::make_shared<ServeOptions>();
    CLI::App* serve = app.add_subcommand(
        "serve", "Serve the page that reads a description and shows its plat, in the browser");
    serve
        ->add_option("--port", options->port,
                     "The port to listen on (default 8080; 0: any free one)")
        ->check(wholeFromTo(0, 65535));
    serve->add_option("--bind", options->bind,
                      "The address to listen on (default 127.0.0.1, this machine alone)");
    serve->footer(
        "Open the address of the first line of output in a browser. The server keeps "
        "nothing between requests and writes no file; Control-C ends it.");
    serve->callback([options, &streams, &status] { status = runServe(*options, streams); });
}

}  // namespace veldorin
