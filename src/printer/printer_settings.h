// The printer command codes and display settings, their file PRINTER.DTA and the setup screen.
#pragma once

namespace veldorin {

struct Program;

struct PrinterSettings {};

void loadPrinterSettings(Program& program);
void runPrinterSetup(Program& program);

}  // namespace veldorin
