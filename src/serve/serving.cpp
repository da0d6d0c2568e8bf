#include "serve/serving.h"

#include <ostream>
#include <string>

#include "cli/subcommands.h"
#include "serve/web_server.h"

namespace veldorin {

int servePage(const ServeOptions& options, const CommandStreams& streams) {
    WebServer server;
    if (const auto why = openWebServer(server, options)) {
        complain(*why);
        return kExitBadInput;
    }
    // The first line, for a script that starts the server and reads where to find it.
    if (!writeOutput(streams.out, "VELDORIN at " + webServerAddress(server) + "\n") ||
        !flushOutput(streams.out))
        return kExitBadInput;
    if (!isLoopback(options.bind))
        complain("serving on " + options.bind +
                 ", which other machines may reach: anyone who reaches it can use the page");
    if (!runWebServer(server)) {
        complain("the server stopped listening on " + webServerAddress(server));
        return kExitBadInput;
    }
    return kExitDone;
}

}  // namespace veldorin
