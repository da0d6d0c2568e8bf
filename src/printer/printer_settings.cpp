#include "printer/printer_settings.h"

#include "shell/program.h"

namespace veldorin {

// Not built yet: colours stay as the console starts.
void loadPrinterSettings(Program&) {}
void runPrinterSetup(Program&) {}

}  // namespace veldorin
