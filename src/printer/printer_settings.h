// The printer command codes and display settings, their file PRINTER.DTA and the setup screen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Reads PRINTER.DTA from the current directory, creating it through the setup screen (after a
// notice) when it cannot be read.
void loadPrinterSettings(Program& program);
// Shows the settings, lets the user retype them and writes the file back.
void runPrinterSetup(Program& program);
// Sends the command's four bytes (each value's low 8 bits) to the printer device.
void sendPrinterCommand(Program& program, PrinterCommand command);

// PRINTER.DTA holds one value a line.
constexpr int kPrinterFileLines = 35;
// The file for an IBM ProPrinter, line by line.
const std::vector<std::string>& defaultPrinterFileLines();
// The lines of a settings file (carriage return and line feed, or bare line feeds), or nothing
// when it cannot be opened or read.
std::optional<std::vector<std::string>> readPrinterFile(const std::filesystem::path& file);
// Writes the lines, each ending with carriage return and line feed, into a temporary file beside
// the old one and then renames it into place, so that a failure (run-time error 101) never leaves
// half a file.
void writePrinterFile(const std::filesystem::path& file, const std::vector<std::string>& lines);
// Fills the settings (and the monitor type) from the file's lines; a missing line reads as
// empty.
void applyPrinterFile(Program& program, const std::vector<std::string>& lines);

}  // namespace veldorin
