// The registration point of the subcommands: each adds itself to the application, and its
// callback leaves the exit status in `status`.
#pragma once

#include <CLI/CLI.hpp>

namespace veldorin {

// Exit statuses shared by the subcommands.
constexpr int kExitDone = 0;
constexpr int kExitBelowPrecision = 1;
constexpr int kExitBadInput = 2;

void addCheckCommand(CLI::App& app, int& status);
void addBatchCommand(CLI::App& app, int& status);
void addPlotCommand(CLI::App& app, int& status);

// "veldorin: " and the text, on standard error.
void complain(const std::string& text);

}  // namespace veldorin
