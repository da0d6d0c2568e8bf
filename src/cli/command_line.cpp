#include "cli/command_line.h"

#include <csignal>
#include <cstdio>

#include "cli/subcommands.h"

namespace veldorin {

void complain(const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "veldorin: %s\n", text.c_str());
}

int runCommandLine(int argc, char** argv) {
    CLI::App app{
        "VELDORIN: plats checked, drawn and exported without the screen.\n"
        "Run without arguments for the interactive program.",
        "veldorin"};
    app.require_subcommand(1);
    // A file grown past its size limit is a failed write to report and clean up after, as a
    // full disk is, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kExitDone;
    addCheckCommand(app, status);
    addBatchCommand(app, status);
    addPlotCommand(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitBadInput;
    }
    return status;
}

}  // namespace veldorin
