// Files far larger than any plat or settings file are read in little memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "core/plat_file.h"
#include "core/printer_file.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A quarter of a gigabyte of zero bytes and no line end, taking no room on the disk.
std::filesystem::path hugeFile(const std::filesystem::path& dir, const char* name) {
    const auto file = dir / name;
    std::ofstream(file, std::ios::binary).close();
    std::filesystem::resize_file(file, 1ull << 28);
    return file;
}

class HugeFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("veldorin-huge-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HugeFiles, AHugeLinePlatFileIsOneCourse) {
    const auto file = hugeFile(dir, "HUGE.PLT");
    const long before = peakKilobytes();
    Plat plat;
    ASSERT_TRUE(readPlatFiles(plat, file, file));
    EXPECT_EQ(plat.list.count, 1);
    EXPECT_EQ(plat.list.head->text, std::string(kCourseTextLength, '\0'));
    EXPECT_EQ(plat.arcAreaTotal, 0);
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}

TEST_F(HugeFiles, AHugeLinePrinterFileKeepsOneShortLine) {
    const auto file = hugeFile(dir, "PRINTER.DTA");
    const long before = peakKilobytes();
    const auto lines = readPrinterFile(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ((*lines)[0].size(), 255u);
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}

TEST_F(HugeFiles, APrinterFileOfManyLinesKeepsTheSettingsLines) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "27\r\n";
    test::writeBytes(dir / "PRINTER.DTA", text);
    const auto lines = readPrinterFile(dir / "PRINTER.DTA");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), static_cast<std::size_t>(kPrinterFileLines));
}

}  // namespace
}  // namespace veldorin
