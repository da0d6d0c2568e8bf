#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <ostream>

#include "cli/subcommands.h"

namespace veldorin {

void complain(const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "veldorin: %s\n", text.c_str());
}

int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams) {
    CLI::App app{
        "VELDORIN: plats checked, drawn and exported without the screen, and printouts turned "
        "into PDF.\nRun without arguments for the interactive program.",
        "veldorin"};
    app.require_subcommand(1);
    // A file grown past its size limit is a failed write to report and clean up after, as a
    // full disk is, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kExitDone;
    for (AddSubcommand add : kSubcommands)
        add(app, streams, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, streams.out, streams.err);
        return kExitBadInput;
    }
    return status;
}

}  // namespace veldorin
