// The printer command codes and display settings, their file PRINTER.DTA and the setup screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace veldorin {

struct Program;

// The seven configurable printer commands, in file order.
enum class PrinterCommand {
    compressedPrint,
    normalPrintSize,
    lineSpacing72,
    activateLineSpacing,
    lineSpacingSixth,
    doubleStrike,
    cancelDoubleStrike,
};
constexpr int kPrinterCommandCount = 7;

// One instance for the whole run. The monitor type is kept with these settings in the file but
// lives in the console (Console::monitorType).
struct PrinterSettings {
    // Four values per command; each value's low 8 bits are the byte sent.
    std::array<std::array<std::int16_t, 4>, kPrinterCommandCount> commandBytes{};
    std::string compressedCharsPerInch;
    std::string carriage;
    std::string cornerCharacter;
    std::string arcPointsText;
    std::int16_t arcPointCount = 0;
    std::string horizontalScale;
    std::string verticalScale;
};

void loadPrinterSettings(Program& program);
void runPrinterSetup(Program& program);

}  // namespace veldorin
