// A PRINTER.DTA of any bytes: read, applied to the settings, and the command bytes formed.
#include <array>
#include <cstdlib>

#include "core/printer_file.h"
#include "fuzz/fuzz_input.h"

using namespace veldorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& file = fuzz::writeInput("PRINTER.DTA", data, size);
    const auto lines = readPrinterFile(file);
    if (!lines) std::abort();
    PrinterSettings settings;
    std::string monitorType;
    applyPrinterFile(settings, monitorType, *lines);
    for (int c = 0; c < kPrinterCommandCount; ++c)
        if (printerCommandBytes(settings, static_cast<PrinterCommand>(c)).size() !=
            kValuesPerPrinterCommand)
            std::abort();
    std::array<std::string, kPrinterCommandLines> texts;
    for (int i = 0; i < kPrinterCommandLines; ++i)
        texts[static_cast<std::size_t>(i)] = printerFileLine(*lines, i, 3);
    if (printerFileLines(texts, settings, monitorType).size() != kPrinterFileLines) std::abort();
    return 0;
}
