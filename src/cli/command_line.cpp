#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <vector>

#include "cli/program_info.h"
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
    app.set_version_flag("--version", versionText(), "Print the version and exit");
    app.add_flag_callback(
           "--keys",
           [&] {
               streams.out << keysText();
               throw CLI::Success();
           },
           "Print the keys of the entry screen, with the second key of each, and exit")
        ->trigger_on_parse();
    // At most one subcommand; none at all is caught after parsing, so that an unknown word is
    // reported as itself rather than as a missing subcommand.
    app.require_subcommand(0, 1);
    // A file grown past its size limit is a failed write to report and clean up after, as a
    // full disk is, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kExitDone;
    for (AddSubcommand add : kSubcommands)
        add(app, streams, status);
    // After the subcommands, which would otherwise inherit it.
    app.footer(environmentText());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help, the version and the keys are answers; everything else is a mistake in the
        // command line, answered with the usage on standard error.
        if (e.get_exit_code() == 0) return app.exit(e, streams.out, streams.err);
        // The usage of the subcommand that was given, if one was.
        const std::vector<CLI::App*> given = app.get_subcommands();
        streams.err << "veldorin: " << e.what() << "\n\n"
                    << (given.empty() ? app.help() : given.back()->help());
        return kExitBadInput;
    }
    if (app.get_subcommands().empty()) {
        streams.err << "veldorin: a subcommand is required\n\n" << app.help();
        return kExitBadInput;
    }
    return status;
}

}  // namespace veldorin
