/*
 * Carries printer settings between a text file, a list of lines and typed fields. Reading runs
 * from readPrinterFile to applyPrinterFile, which converts the command values itself and leaves
 * the seven text settings to applyPrinterTextLines. Saving runs from printerFileLines to
 * writePrinterFile. Both ways rely on position alone, so the index constants, the default list and
 * the order in which printerFileLines appends must change together.
 */
#include "core/printer_file.h"

#include "core/number_text.h"
#include "platform/disk.h"

namespace veldorin {

namespace {

// Lines 29-35, counted from 0.
constexpr int kCharsPerInchLine = 28;
constexpr int kCarriageLine = 29;
constexpr int kCornerLine = 30;
constexpr int kArcPointsLine = 31;
constexpr int kMonitorLine = 32;
constexpr int kHorizontalScaleLine = 33;
constexpr int kVerticalScaleLine = 34;

}  // namespace

std::vector<std::string> defaultPrinterFileLines(std::string_view verticalScale) {
    // The 28 command values stand seven to a row here but belong together in fours, so a command
    // runs over a row end: the second one is 18, 0, 0 and the 0 that opens the next row.
    return {"15",   "0",  "0",   "0",  "18", "0",   "0",
            "0",    "27", "65",  "1",  "0",  "27",  "50",
            "0",    "0",  "27",  "65", "12", "0",   "27",
            "71",   "0",  "0",   "27", "72", "0",   "0",
            "17.1", "N",  "248", "8",  "C",  "1.0", std::string(verticalScale)};
}

std::optional<std::vector<std::string>> readPrinterFile(const std::filesystem::path& file) {
    TextFileReader reader;
    if (!openTextFile(reader, file)) return std::nullopt;
    // Lines past the last setting are never read, however many a file has.
    std::vector<std::string> lines;
    std::string line;
    // The count is tested before readLine, so a full list ends the loop without taking another
    // line. A short file just gives a shorter list, which printerFileLine makes good.
    while (static_cast<int>(lines.size()) < kPrinterFileLines && readLine(reader, line))
        lines.push_back(line);
    return lines;
}

void writePrinterFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    replaceFile(file, content);
}

std::string printerFileLine(const std::vector<std::string>& lines, int index, std::size_t length) {
    // Only the upper end is tested, so index must be 0 or more.
    if (index >= static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(index)].substr(0, length);
}

void applyPrinterTextLines(PrinterSettings& s, std::string& monitorType,
                           const std::vector<std::string>& lines) {
    s.compressedCharsPerInch = printerFileLine(lines, kCharsPerInchLine, 80);
    s.carriage = printerFileLine(lines, kCarriageLine, 1);
    s.cornerCharacter = printerFileLine(lines, kCornerLine, 3);
    s.arcPointsText = printerFileLine(lines, kArcPointsLine, 8);
    monitorType = printerFileLine(lines, kMonitorLine, 1);
    s.horizontalScale = printerFileLine(lines, kHorizontalScaleLine, 8);
    s.verticalScale = printerFileLine(lines, kVerticalScaleLine, 8);
}

void applyPrinterFile(PrinterSettings& s, std::string& monitorType,
                      const std::vector<std::string>& lines) {
    for (int i = 0; i < kPrinterCommandLines; ++i)
        s.commandBytes[static_cast<std::size_t>(i / 4)][static_cast<std::size_t>(i % 4)] =
            static_cast<std::int16_t>(readWholeNumber(printerFileLine(lines, i, 3)));
    applyPrinterTextLines(s, monitorType, lines);
    // Needs arcPointsText, so it must follow applyPrinterTextLines.
    s.arcPointCount = static_cast<std::int16_t>(readWholeNumber(s.arcPointsText));
}

std::optional<PrinterSettings> readPrinterSettings(const std::filesystem::path& file) {
    const auto lines = readPrinterFile(file);
    if (!lines) return std::nullopt;
    PrinterSettings settings;
    std::string monitorType;
    applyPrinterFile(settings, monitorType, *lines);
    return settings;
}

std::vector<std::string> printerFileLines(
    const std::array<std::string, kPrinterCommandLines>& commandTexts, const PrinterSettings& s,
    const std::string& monitorType) {
    // The command values come from commandTexts, not from s.commandBytes. Likewise arcPointsText
    // is written and arcPointCount is not.
    std::vector<std::string> lines(commandTexts.begin(), commandTexts.end());
    for (const std::string& text :
         {s.compressedCharsPerInch, s.carriage, s.cornerCharacter, s.arcPointsText, monitorType,
          s.horizontalScale, s.verticalScale})
        lines.push_back(text);
    return lines;
}

std::string printerCommandBytes(const PrinterSettings& s, PrinterCommand command) {
    std::string bytes;
    // Zero values are appended as well, so the result has four bytes and may hold NULs: use its
    // size, not a terminator.
    for (std::int16_t value : s.commandBytes[static_cast<std::size_t>(command)])
        bytes += static_cast<char>(value & 0xFF);
    return bytes;
}

}  // namespace veldorin
