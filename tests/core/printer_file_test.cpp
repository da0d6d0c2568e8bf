#include "core/printer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;

const std::string kDefaultFile =
    "15\r\n0\r\n0\r\n0\r\n18\r\n0\r\n0\r\n0\r\n27\r\n65\r\n1\r\n0\r\n27\r\n50\r\n0\r\n0\r\n"
    "27\r\n65\r\n12\r\n0\r\n27\r\n71\r\n0\r\n0\r\n27\r\n72\r\n0\r\n0\r\n"
    "17.1\r\nN\r\n248\r\n8\r\nC\r\n1.0\r\n1.0\r\n";

TEST(PrinterFile, TheDefaultsWrittenAndReadBack) {
    const fs::path dir = fs::path(::testing::TempDir()) / "printer_file_defaults";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / kPrinterFileName;
    writePrinterFile(file, defaultPrinterFileLines());
    EXPECT_EQ(test::readBytes(file), kDefaultFile);
    EXPECT_EQ(readPrinterFile(file), defaultPrinterFileLines());
    EXPECT_EQ(readPrinterFile(dir / "NONE.DTA"), std::nullopt);
    fs::remove_all(dir);
}

TEST(PrinterFile, AppliedToTheSettingsAndBackToLines) {
    PrinterSettings s;
    std::string monitor;
    applyPrinterFile(s, monitor, defaultPrinterFileLines());
    EXPECT_EQ(printerCommandBytes(s, PrinterCommand::activateLineSpacing),
              std::string("\x1b\x32\0\0", 4));
    EXPECT_EQ(s.compressedCharsPerInch, "17.1");
    EXPECT_EQ(s.cornerCharacter, "248");
    EXPECT_EQ(s.arcPointCount, 8);
    EXPECT_EQ(monitor, "C");

    std::array<std::string, kPrinterCommandLines> commands;
    for (int i = 0; i < kPrinterCommandLines; ++i)
        commands[static_cast<std::size_t>(i)] = printerFileLine(defaultPrinterFileLines(), i, 3);
    EXPECT_EQ(printerFileLines(commands, s, monitor), defaultPrinterFileLines());
    // A missing line reads as empty, a long one is cut to its field.
    EXPECT_EQ(printerFileLine({"1234"}, 0, 3), "123");
    EXPECT_EQ(printerFileLine({"1234"}, 1, 3), "");
}

}  // namespace
}  // namespace veldorin
