/*
 * Adds the serve subcommand to the CLI11 app; once it is parsed, its callback opens the server,
 * prints the address and blocks until the server stops. The outcome reaches the caller through
 * status, which the callback sets.
 */
#include "serve/serve_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "cli/number_options.h"
#include "cli/subcommands.h"
#include "serve/web_server.h"

namespace veldorin {

namespace {

int runServe(const ServeOptions& options, const CommandStreams& streams) {
    // The port is bound before the address is printed, since with --port 0 its number is known
    // only then.
    WebServer server;
    if (const auto why = openWebServer(server, options)) {
        complain(*why);
        return kExitBadInput;
    }
    // The first line, for a script that starts the server and reads where to find it.
    if (!writeOutput(streams.out, "VELDORIN at " + webServerAddress(server) + "\n") ||
        !flushOutput(streams.out))
        return kExitBadInput;
    // Comes after the address, which has to stay the first line of output.
    if (!isLoopback(options.bind))
        complain("serving on " + options.bind +
                 ", which other machines may reach: anyone who reaches it can use the page");
    if (!runWebServer(server)) {
        complain("the server stopped listening on " + webServerAddress(server));
        return kExitBadInput;
    }
    return kExitDone;
}

}  // namespace

void addServeCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    // Shared with the callback, because CLI11 fills the options in at parsing, after this function
    // has returned.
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
    // streams and status are held by reference, so both must outlive the parsing.
    serve->callback([options, &streams, &status] { status = runServe(*options, streams); });
}

}  // namespace veldorin
