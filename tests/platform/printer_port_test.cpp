#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

// An environment variable set (or unset) while alive, then put back.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name_)) old_ = old;
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }
    ~Variable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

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

// The pages writer as the tests see it: what it was given, or a failure to throw.
struct PagesRecord {
    int calls = 0;
    std::string printed;
    std::filesystem::path pdf;
    bool fail = false;
    PagesWriter writer() {
        return [this](std::string_view bytes, const std::filesystem::path& path) {
            ++calls;
            printed = bytes;
            pdf = path;
            if (fail) throw std::runtime_error("cannot write " + path.string());
        };
    }
};

TEST(PrinterPort, PagesBesidePrinterPrnShowThisRunOnly) {
    PrinterVariable unset(nullptr);
    Variable noPdf("VELDORIN_PDF", nullptr);
    HeadlessPlatform io;
    test::writeBytes(io.directory() / "PRINTER.PRN", "an earlier run");
    PrinterPort port(io.directory());
    EXPECT_EQ(port.pagesPath(), io.directory() / "PRINTER.PDF");
    PagesRecord pages;
    EXPECT_EQ(port.updatePages(pages.writer()), std::nullopt);
    EXPECT_EQ(pages.calls, 0) << "nothing printed, no pages";
    port.write("report");
    EXPECT_EQ(port.startOffset(), 14u);
    EXPECT_TRUE(port.pagesBehind());
    EXPECT_EQ(port.updatePages(pages.writer()), std::nullopt);
    EXPECT_EQ(pages.calls, 1);
    EXPECT_EQ(pages.printed, "report");
    EXPECT_EQ(pages.pdf, io.directory() / "PRINTER.PDF");
    port.updatePages(pages.writer());
    EXPECT_EQ(pages.calls, 1) << "no new bytes, no new pages";
    port.write(" and sketch");
    port.updatePages(pages.writer());
    EXPECT_EQ(pages.calls, 2);
    EXPECT_EQ(pages.printed, "report and sketch");
}

TEST(PrinterPort, WherePagesGo) {
    HeadlessPlatform io;
    Variable noPdf("VELDORIN_PDF", nullptr);
    const auto pagesFor = [&](const std::filesystem::path& printer) {
        PrinterVariable set(printer.c_str());
        return PrinterPort(io.directory()).pagesPath();
    };
    EXPECT_EQ(pagesFor(io.directory() / "out.prn"), io.directory() / "out.pdf");
    EXPECT_EQ(pagesFor(io.directory() / "LPT1"), io.directory() / "LPT1.PDF");
    EXPECT_EQ(pagesFor(io.directory() / "out.pdf"), std::nullopt) << "never over the printout";
    EXPECT_EQ(pagesFor("/dev/null"), std::nullopt) << "a device keeps no pages";
    Variable pdf("VELDORIN_PDF", (io.directory() / "named.pdf").c_str());
    EXPECT_EQ(pagesFor("/dev/null"), io.directory() / "named.pdf");
    PrinterVariable device("/dev/null");
    PrinterPort port(io.directory());
    port.write("x");
    EXPECT_EQ(port.startOffset(), std::nullopt);
}

TEST(PrinterPort, PagesThatFailLeaveThePrintout) {
    PrinterVariable unset(nullptr);
    Variable noPdf("VELDORIN_PDF", nullptr);
    HeadlessPlatform io;
    PrinterPort port(io.directory());
    port.write("report");
    PagesRecord pages;
    pages.fail = true;
    const auto failure = port.updatePages(pages.writer());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("PRINTER.PDF"), std::string::npos) << *failure;
    EXPECT_EQ(test::readBytes(io.directory() / "PRINTER.PRN"), "report");
    EXPECT_EQ(port.updatePages(pages.writer()), std::nullopt);
    EXPECT_EQ(pages.calls, 1) << "tried again only when more bytes come";
}

}  // namespace
}  // namespace veldorin
