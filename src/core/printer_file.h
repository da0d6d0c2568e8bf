// The printer command codes and display settings, and their file PRINTER.DTA: one value a line.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin {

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
constexpr int kValuesPerPrinterCommand = 4;
// Lines 1-28 of the file.
constexpr int kPrinterCommandLines = kPrinterCommandCount * kValuesPerPrinterCommand;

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

constexpr const char* kPrinterFileName = "PRINTER.DTA";
constexpr int kPrinterFileLines = 35;
// The file for an IBM ProPrinter, line by line, with the vertical scaling factor of the F3
// sketch given (the factor of a 200-row display unless told).
std::vector<std::string> defaultPrinterFileLines(std::string_view verticalScale = "1.0");
// The first 35 lines of a settings file (lines ended as readLine takes them), or nothing
// when it cannot be opened or read.
std::optional<std::vector<std::string>> readPrinterFile(const std::filesystem::path& file);
// Writes the lines, each ending with carriage return and line feed, into a temporary file beside
// the old one and then renames it into place, so that a failure (run-time error 101) never leaves
// half a file.
void writePrinterFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The line of the file at index (from 0), cut to length; a missing line reads as empty.
std::string printerFileLine(const std::vector<std::string>& lines, int index, std::size_t length);
// Lines 29-35 into the settings and the monitor type, each cut to the length its field holds.
void applyPrinterTextLines(PrinterSettings& settings, std::string& monitorType,
                           const std::vector<std::string>& lines);
// Fills the settings (and the monitor type) from the file's lines; a missing line reads as
// empty.
void applyPrinterFile(PrinterSettings& settings, std::string& monitorType,
                      const std::vector<std::string>& lines);
// The settings of a file as the program puts them in use at start-up (the monitor type left
// out), or nothing when it cannot be opened or read.
std::optional<PrinterSettings> readPrinterSettings(const std::filesystem::path& file);
// The file's lines: the 28 command values as texts, then lines 29-35 from the settings.
std::vector<std::string> printerFileLines(
    const std::array<std::string, kPrinterCommandLines>& commandTexts,
    const PrinterSettings& settings, const std::string& monitorType);
// The four bytes of a command (each value's low 8 bits).
std::string printerCommandBytes(const PrinterSettings& settings, PrinterCommand command);

}  // namespace veldorin
