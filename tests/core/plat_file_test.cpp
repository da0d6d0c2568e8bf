#include "core/plat_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime_error.h"
#include "support/disk_files.h"
#include "support/plats.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;

TEST(PlatFile, ArcFileTextHasEightDecimalsAndLeadingBlanksRemoved) {
    struct Case {
        double area;
        const char* text;
    } cases[] = {{1234.5, "1234.50000000\r\n"},
                 {-0.25, "-0.25000000\r\n"},
                 {0.125, "0.12500000\r\n"},
                 {-98765.4321, "-98765.43210000\r\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(arcFileText(c.area), c.text) << c.area;
}

TEST(PlatFile, TheAngleModeComesFromTheFirstLine) {
    struct Case {
        const char* firstLine;
        AngleMode mode;
    } cases[] = {{"N453015W200", AngleMode::Seconds},
                 {"N4530W200", AngleMode::Minutes},
                 {"S000000E5", AngleMode::Seconds},
                 {"N4530E1", AngleMode::Minutes},
                 {"N4530E12", AngleMode::Minutes},
                 {"N45301e200", AngleMode::Minutes},
                 {"", AngleMode::Minutes}};
    for (const auto& c : cases)
        EXPECT_EQ(angleModeOfFirstLine(c.firstLine), c.mode) << c.firstLine;
}

TEST(PlatFile, APairWrittenOnPathsReadsBackAsItWas) {
    const fs::path dir = fs::path(::testing::TempDir()) / "plat_file_pair";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Plat plat;
    test::fillPlat(plat, {"N453015W200", "S000000E5A", "N900000E7C"}, AngleMode::Seconds);
    plat.arcAreaTotal = -12.5;
    writePlatFiles(plat, dir / "LOT.PLT", dir / "LOT.ARC");
    EXPECT_EQ(test::readBytes(dir / "LOT.PLT"), "N453015W200\r\nS000000E5A\r\nN900000E7C\r\n");
    EXPECT_EQ(test::readBytes(dir / "LOT.ARC"), "-12.50000000\r\n");

    Plat back;
    ASSERT_TRUE(readPlatFiles(back, dir / "LOT.PLT", dir / "LOT.ARC"));
    EXPECT_EQ(platFileText(back.list), platFileText(plat.list));
    EXPECT_EQ(back.list.count, 3);
    EXPECT_EQ(back.angleMode, AngleMode::Seconds);
    EXPECT_DOUBLE_EQ(back.arcAreaTotal, -12.5);

    // Without arc area the pair is the plat file alone.
    plat.arcAreaTotal = 0;
    writePlatFiles(plat, dir / "LOT.PLT", dir / "LOT.ARC");
    EXPECT_FALSE(fs::exists(dir / "LOT.ARC"));
    EXPECT_FALSE(readPlatFiles(back, dir / "NONE.PLT", std::nullopt));
    EXPECT_EQ(back.list.count, 3);  // left as it was
    fs::remove_all(dir);
}

TEST(PlatFile, ALineAsAnEditorLeavesItIsTheCourse) {
    struct Case {
        const char* line;
        bool first;
        const char* course;
    } cases[] = {{"\xEF\xBB\xBFN4530E100", true, "N4530E100"},
                 // Only the file's first line can begin with the mark.
                 {"\xEF\xBB\xBFN4530E100", false, "\xEF\xBB\xBFN4530E100"},
                 {"N4530E100 \t  ", false, "N4530E100"},
                 {" \t ", false, ""},
                 {"  N4530E100", false, "  N4530E100"}};
    for (const auto& c : cases)
        EXPECT_EQ(platFileLine(c.line, c.first), c.course) << c.line;
}

// A file without end, or one far larger than any plat, read to a limit: run-time error 100,
// the plat as it was.
TEST(PlatFile, ReadingStopsAtTheLimitGiven) {
    const fs::path dir = fs::path(::testing::TempDir()) / "plat_file_limit";
    fs::remove_all(dir);
    fs::create_directories(dir);
    test::writeBytes(dir / "LONG.PLT", std::string(5000, 'N'));
    test::writeBytes(dir / "ARC.PLT", "N0000E100\r\n");
    test::writeBytes(dir / "ARC.ARC", std::string(5000, '1'));
    Plat plat;
    test::fillPlat(plat, {"S1200W50"}, AngleMode::Minutes);
    for (const char* name : {"LONG", "ARC"}) {
        try {
            readPlatFiles(plat, dir / (std::string(name) + ".PLT"),
                          dir / (std::string(name) + ".ARC"), nullptr, 4096);
            ADD_FAILURE() << name << " read past its limit";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code, kDiskReadError);
            EXPECT_EQ(e.reason, "larger than 4096 bytes");
        }
        EXPECT_EQ(platFileText(plat.list), "S1200W50\r\n") << name;
    }
    EXPECT_TRUE(readPlatFiles(plat, dir / "LONG.PLT", std::nullopt, nullptr, 5000));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace veldorin
