#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <vector>

#include "cli/program_info.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"

namespace veldorin {

namespace {

// Why the first flush of the output that failed did fail, for the message at the end: a stream
// keeps only that it failed.
int outputFailure = 0;

}  // namespace

bool writeOutput(std::ostream& out, std::string_view bytes) {
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out && outputFailure == 0) outputFailure = errno;
    return static_cast<bool>(out);
}

bool flushOutput(std::ostream& out) {
    errno = 0;
    out.flush();
    const bool streamWritten = static_cast<bool>(out);
    const bool stdioWritten = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if ((!streamWritten || !stdioWritten) && outputFailure == 0) outputFailure = errno;
    return streamWritten && stdioWritten;
}

void complain(const std::string& text) {
    // What was written before the complaint shows before it.
    flushOutput(std::cout);
    // File names and the bytes of lines quoted in it come from outside.
    std::fprintf(stderr, "veldorin: %s\n", shownText(text).c_str());
}

namespace {

// The run's status once everything written is known to have reached standard output: a write
// that failed (a full disk, /dev/full) is said, and the run ends with 2 whatever the command
// made of its work.
int withOutputChecked(int status, const CommandStreams& streams) {
    if (flushOutput(streams.out)) return status;
    complain(std::string("standard output cannot be written") +
             (outputFailure != 0 ? ": " + std::string(std::strerror(outputFailure)) : "") +
             "; what it shows is incomplete");
    return kExitBadInput;
}

int runParsed(int argc, const char* const* argv, const CommandStreams& streams,
              std::span<const AddSubcommand> more) {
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
    for (AddSubcommand add : more)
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
        streams.err << "veldorin: " << shownText(e.what()) << "\n\n"
                    << (given.empty() ? app.help() : given.back()->help());
        return kExitBadInput;
    }
    if (app.get_subcommands().empty()) {
        streams.err << "veldorin: a subcommand is required\n\n" << app.help();
        return kExitBadInput;
    }
    return status;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, const CommandStreams& streams,
                   std::span<const AddSubcommand> more) {
    outputFailure = 0;
    return withOutputChecked(runParsed(argc, argv, streams, more), streams);
}

}  // namespace veldorin
