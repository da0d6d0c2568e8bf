#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/disk.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;

TEST(RuntimeErrorLine, NumberMeaningAndTheDetailWhenThereIsOne) {
    EXPECT_EQ(runtimeErrorLine(101), "Runtime error 101: disk write error");
    EXPECT_EQ(runtimeErrorReport(RuntimeError{203}), "Runtime error 203: heap overflow error");
    EXPECT_EQ(runtimeErrorReport(RuntimeError{101, "/tmp/LOT1.PLT"}),
              "Runtime error 101: disk write error (/tmp/LOT1.PLT)");
    EXPECT_EQ(runtimeErrorReport(RuntimeError{101, "/tmp/LOT1.PLT", "disk full"}),
              "Runtime error 101: disk write error (/tmp/LOT1.PLT: disk full)");
}

TEST(RuntimeErrorLine, AFailedWriteNamesItsFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "runtime_error_detail";
    fs::remove_all(dir);
    fs::create_directories(dir / "LOT1.PLT");
    try {
        replaceFile(dir / "LOT1.PLT", "new\r\n");
        ADD_FAILURE() << "a directory in the way was written over";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, kDiskWriteError);
        EXPECT_EQ(e.detail, (dir / "LOT1.PLT").string());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace veldorin
