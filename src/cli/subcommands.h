// The registration point of the subcommands: each lives in a file of its own and adds itself to
// the command line here.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace veldorin {

// Exit statuses shared by the subcommands.
constexpr int kExitDone = 0;
constexpr int kExitBelowPrecision = 1;
constexpr int kExitBadInput = 2;

void addPrintCommand(CLI::App& app, const CommandStreams& streams, int& status);
void addCheckCommand(CLI::App& app, const CommandStreams& streams, int& status);
void addBatchCommand(CLI::App& app, const CommandStreams& streams, int& status);
void addPlotCommand(CLI::App& app, const CommandStreams& streams, int& status);
void addImportCommand(CLI::App& app, const CommandStreams& streams, int& status);

inline constexpr AddSubcommand kSubcommands[] = {
    addPrintCommand, addCheckCommand, addBatchCommand, addPlotCommand, addImportCommand,
};

// "veldorin: " and the text, on standard error.
void complain(const std::string& text);

// Writes to `out`, and flushes it and standard output; false when something written did not get
// there. The command line reports that once, at the end of the run, with the reason the first
// failure gave.
bool writeOutput(std::ostream& out, std::string_view bytes);
bool flushOutput(std::ostream& out);

}  // namespace veldorin
