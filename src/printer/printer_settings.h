// Loading the printer settings at start-up, the setup screen, and sending a printer command.
#pragma once

#include <string>
#include <vector>

#include "core/printer_file.h"

namespace veldorin {

struct Program;

// Reads PRINTER.DTA from the current directory, creating it through the setup screen (after a
// notice) when it cannot be read.
void loadPrinterSettings(Program& program);
// Shows the settings, lets the user retype them and writes the file back.
void runPrinterSetup(Program& program);
// Sends the command's four bytes (each value's low 8 bits) to the printer device.
void sendPrinterCommand(Program& program, PrinterCommand command);

// Fills the settings (and the monitor type) from the file's lines; a missing line reads as
// empty.
void applyPrinterFile(Program& program, const std::vector<std::string>& lines);

}  // namespace veldorin
