#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/headless.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

// VELDORIN_PRINTER set (or unset) while alive, then put back.
class PrinterVariable {
  public:
    explicit PrinterVariable(const char* value) {
        if (const char* old = std::getenv(kName)) old_ = old;
        if (value)
            ::setenv(kName, value, 1);
        else
            ::unsetenv(kName);
    }
    ~PrinterVariable() {
        if (old_)
            ::setenv(kName, old_->c_str(), 1);
        else
            ::unsetenv(kName);
    }

  private:
    static constexpr const char* kName = "VELDORIN_PRINTER";
    std::optional<std::string> old_;
};

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(PrinterPort, PrinterPrnInTheStartDirectoryAppendedByteForByte) {
    PrinterVariable unset(nullptr);
    HeadlessPlatform io;  // only for its private directory
    const auto file = io.directory() / "PRINTER.PRN";
    {
        PrinterPort port(io.directory());
        EXPECT_EQ(port.destination(), file);
        port.write("");
        EXPECT_FALSE(std::filesystem::exists(file));  // opened at the first byte
        port.write(everyByte());
        port.write("\r\n\n\x1a");
        // Flushed at once.
        EXPECT_EQ(test::readBytes(file), everyByte() + "\r\n\n\x1a");
    }
    // A later run adds to what is there.
    PrinterPort again(io.directory());
    again.write("more");
    EXPECT_EQ(test::readBytes(file), everyByte() + "\r\n\n\x1a" + "more");
}

TEST(PrinterPort, TheVariableNamesTheDestination) {
    HeadlessPlatform io;
    const auto named = io.directory() / "lpt.out";
    PrinterVariable set(named.c_str());
    PrinterPort port(io.directory());
    port.write("x");
    EXPECT_EQ(test::readBytes(named), "x");
    EXPECT_FALSE(std::filesystem::exists(io.directory() / "PRINTER.PRN"));

    PrinterVariable empty("");
    EXPECT_EQ(PrinterPort(io.directory()).destination(), io.directory() / "PRINTER.PRN");
}

TEST(PrinterPort, ADestinationThatFailsIsDeviceWriteFault) {
    HeadlessPlatform io;
    for (const auto& destination :
         {io.directory() / "missing" / "PRINTER.PRN", std::filesystem::path("/dev/full")}) {
        PrinterVariable set(destination.c_str());
        PrinterPort port(io.directory());
        try {
            port.write("report");
            ADD_FAILURE() << destination;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code, kDeviceWriteFault) << destination;
        }
    }
}

}  // namespace
}  // namespace veldorin
