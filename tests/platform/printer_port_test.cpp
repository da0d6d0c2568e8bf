/*
 * Checks the port that sends printed bytes to a file, pipe or device, and the pages drawn from
 * them. A test names the destination through the environment or through PrinterPlaces, writes, and
 * reads the destination back. Jobs hold a lock on the destination, so ports on one file wait for
 * each other, and the callback given to setWait is asked repeatedly and ends the waiting by
 * returning false. updatePages hands the bytes of this run to a writer under the same lock. A
 * failed write throws a RuntimeError with its reason, whereas pages that fail are reported in a
 * returned string.
 */
#include "platform/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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
    // Keeps only the pointer to the name, so the name must outlive the object; the tests pass
    // literals.
    Variable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // what getenv returned.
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
    // A copy would put the old value back a second time, at the end of its own life.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    // Empty when the variable was not set, so that the destructor removes it again instead of
    // leaving it set to nothing.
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
    // Objects alive together are destroyed in reverse order, so each puts back the value it found
    // and the first one restores the value from before the test.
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

// All 256 values, with NUL, CR, LF and Control-Z among them, so any translation or early stop on
// the way to the file would show.
std::string everyByte() {
    std::string bytes;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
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
        // The destination is known as soon as the port is made, before anything is opened.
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
    // The port above is gone by now, so this one opens the file anew and must append, not cut it.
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
    // The named file takes the place of the default one; nothing is written to both.
    EXPECT_FALSE(std::filesystem::exists(io.directory() / "PRINTER.PRN"));

    PrinterVariable empty("");
    EXPECT_EQ(PrinterPort(io.directory()).destination(), io.directory() / "PRINTER.PRN");
}

// Each failure names the destination as the user gave it, and says why in words.
TEST(PrinterPort, ADestinationThatFailsIsDeviceWriteFaultWithItsReason) {
    HeadlessPlatform io;
    std::filesystem::create_directory(io.directory() / "DIR");
    struct Case {
        std::filesystem::path destination;
        const char* reason;
    };
    // The first two cannot be opened for writing. /dev/full, a Linux device, opens and then
    // refuses each write as a full disk would, so that failure comes from the write itself.
    for (const auto& c : {Case{io.directory() / "missing" / "PRINTER.PRN", "no such directory"},
                          Case{io.directory() / "DIR", "a directory has that name"},
                          Case{"/dev/full", "disk full"}}) {
        PrinterVariable set(c.destination.c_str());
        PrinterPort port(io.directory());
        try {
            port.write("report");
            ADD_FAILURE() << c.destination;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code, kDeviceWriteFault) << c.destination;
            EXPECT_EQ(e.detail, c.destination.string());
            EXPECT_EQ(e.reason, c.reason) << c.destination;
        }
        // Only bytes the destination took are counted, and a failed write adds none here.
        EXPECT_EQ(port.bytesWritten(), 0u);
    }
    PrinterVariable unset(nullptr);
    // With the default destination, messages use the bare file name and not the whole path.
    EXPECT_EQ(printerPlaces(io.directory()).name, "PRINTER.PRN");
}

// Gives no path for pages, so the tests that use it concern the printer output alone and do not
// depend on the environment.
PrinterPlaces placesOf(const std::filesystem::path& destination) {
    return {destination, destination.filename().string(), std::nullopt};
}

// Another program's job, begun first, prints whole before this one; this one waits meanwhile.
TEST(PrinterPort, JobsOnOneFileFollowOneAnotherWhole) {
    HeadlessPlatform io;
    const auto file = io.directory() / "PRINTER.PRN";
    // Two ports in one process can stand for two programs, since the lock belongs to the opened
    // file and not to the process.
    PrinterPort first(placesOf(file));
    PrinterPort second(placesOf(file));
    // Atomic because the callback raises it on the other thread while this one watches it.
    std::atomic<int> waits{0};
    second.setWait([&](std::string_view why) {
        EXPECT_EQ(why, "another program is printing there");
        ++waits;
        // True means keep waiting; the port then tries the lock again.
        return true;
    });
    first.beginJob();
    first.write("first job, ");
    // beginJob does not return while the first job holds the lock, so the second job needs a
    // thread of its own.
    std::thread other([&] {
        second.beginJob();
        second.write("second job");
        second.endJob();
    });
    // Goes on only once the second port has asked at least once, so it is known to be held up
    // while the first job is still unfinished.
    while (waits == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    first.write("its end; ");
    EXPECT_EQ(test::readBytes(file), "first job, its end; ");
    first.endJob();
    // Joined before the last reading, so that the second job has been written and ended.
    other.join();
    EXPECT_EQ(test::readBytes(file), "first job, its end; second job");
}

// The user stops the waiting: the job fails as a printer that takes nothing does.
TEST(PrinterPort, AWaitThatIsStoppedFailsTheJob) {
    HeadlessPlatform io;
    const auto file = io.directory() / "PRINTER.PRN";
    PrinterPort holder(placesOf(file));
    holder.beginJob();
    PrinterPort port(placesOf(file));
    int asked = 0;
    // True for the first and second question, false for the third, which ends the waiting.
    port.setWait([&](std::string_view) { return ++asked < 3; });
    try {
        // No beginJob() here: a write outside a job takes the lock by itself and so meets the
        // holder.
        port.write("x");
        ADD_FAILURE() << "printed while another program held the printer";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, kDeviceWriteFault);
        EXPECT_EQ(e.reason, "another program is printing there");
    }
    EXPECT_EQ(asked, 3);
    holder.endJob();
    port.write("x");  // the next job starts afresh
    // A single x: the stopped job left nothing behind in the file or in the port.
    EXPECT_EQ(test::readBytes(file), "x");
}

// A pipe as the printer: its open never blocks. Without a reader it is waited for, and printed
// to once one comes; a reader that goes away fails the job (no SIGPIPE ends the program); one that
// reads nothing more is waited for until the waiting stops.
TEST(PrinterPort, APipeIsWaitedForNeverBlockedOn) {
    HeadlessPlatform io;
    const auto fifo = io.directory() / "PRINTER.PRN";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // Without a setWait callback the port does not wait at all but fails at the first try.
        PrinterPort port(placesOf(fifo));
        try {
            port.write("x");
            ADD_FAILURE() << "no reader, and no one to wait";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.reason, "no program reads it");
        }
    }
    PrinterPort port(placesOf(fifo));
    int reader = -1;
    std::vector<std::string> whys;
    port.setWait([&](std::string_view why) {
        whys.emplace_back(why);
        // The reader comes during the second question, so the try after it succeeds and there is
        // no third. O_NONBLOCK lets the read end open at once with no writer there; otherwise this
        // would block inside the port's own call.
        if (reader < 0 && whys.size() == 2) reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        return whys.size() < 3;
    });
    port.write("report");
    EXPECT_EQ(whys, (std::vector<std::string>{"no program reads it", "no program reads it"}));
    std::string got(16, '\0');
    ASSERT_GE(reader, 0);
    // The six bytes of "report", sent once although the port had to try several times.
    EXPECT_EQ(::read(reader, got.data(), got.size()), 6);

    // Nothing read: the pipe fills, then the printer takes nothing.
    whys.clear();
    const std::string block(1 << 16, 'x');
    try {
        // 64 blocks of 65,536 bytes are 4 MiB, far more than a Linux pipe holds by default, so the
        // loop must fail before its end.
        for (int i = 0; i < 64; ++i)
            port.write(block);
        ADD_FAILURE() << "a pipe nobody reads took everything";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.reason, "it takes nothing");
    }
    // Two answers to go on and a third to stop, all for the same reason. The reader is still open,
    // so this is a full pipe and not a lost reader.
    EXPECT_EQ(whys, (std::vector<std::string>(3, "it takes nothing")));
    // The bytes the pipe took before it filled are counted, on top of the six of "report".
    EXPECT_GT(port.bytesWritten(), 6u);
    ::close(reader);
}

// A pipe whose reader went away after the port opened it: the write fails, the program lives.
TEST(PrinterPort, AReaderThatGoesAwayFailsTheWriteWithoutASignal) {
    HeadlessPlatform io;
    const auto fifo = io.directory() / "PRINTER.PRN";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened before the port writes, so the port finds a reader at once and needs no callback for
    // waiting.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PrinterPort port(placesOf(fifo));
    port.write("one");
    ::close(reader);
    try {
        port.write("two");
        ADD_FAILURE() << "written with the reader gone";
    } catch (const RuntimeError& e) {
        // Not the same words as for a pipe that had no reader to begin with.
        EXPECT_EQ(e.reason, "no program reads it any more");
    }
    // A SIGPIPE raised while blocked stays pending and would end the program once unblocked, so
    // the port must not leave one behind.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// The pages are rewritten under the lock of the jobs: never while another program prints, and
// at the end they wait for it.
TEST(PrinterPort, PagesAreRewrittenUnderTheLock) {
    HeadlessPlatform io;
    const auto file = io.directory() / "PRINTER.PRN";
    PrinterPort holder(placesOf(file));
    PrinterPort port({file, "PRINTER.PRN", io.directory() / "PRINTER.PDF"});
    int waits = 0;
    port.setWait([&](std::string_view) { return ++waits < 3; });
    port.write("report");
    // Succeeds although port has just written and holder has no waiting: a write outside a job
    // gives the lock back when it is done.
    holder.beginJob();
    int drawn = 0;
    const PagesWriter writer = [&](std::string_view, const std::filesystem::path&) {
        ++drawn;
        // A second open of the file has a lock of its own, so even within this process flock is
        // refused while the port holds its lock. LOCK_NB makes it answer at once.
        int probe = ::open(file.c_str(), O_WRONLY);
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0) << "drawn without the lock";
        ::close(probe);
    };
    // Without the second argument a busy printer is no failure: nothing is drawn, nobody is asked
    // to wait, and the pages stay marked as behind.
    EXPECT_EQ(port.updatePages(writer), std::nullopt);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(port.pagesBehind());
    EXPECT_EQ(waits, 0);
    // With true the call waits as a job does, and being stopped is reported in words and not
    // thrown.
    const auto stopped = port.updatePages(writer, true);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(*stopped, "another program is printing on PRINTER.PRN, and the waiting was stopped");
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(drawn, 0);
    holder.endJob();
    // The pages left behind are drawn at the next call, with no new bytes needed.
    EXPECT_EQ(port.updatePages(writer), std::nullopt);
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(port.pagesBehind());
    // Given back after the drawing.
    EXPECT_NO_THROW(holder.beginJob());
}

// Pages that would be written over the printer output are refused, whatever names lead there.
TEST(PrinterPort, PagesOverThePrinterOutputAreRefused) {
    HeadlessPlatform io;
    const auto dir = io.directory();
    const auto prn = dir / "PRINTER.PRN";
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(prn, dir / "link.pdf");
    std::filesystem::create_symlink("PRINTER.PRN", dir / "PRINTER.PDF");
    struct Case {
        std::filesystem::path pages;
        bool refused;
    };
    for (const auto& c : {Case{prn, true}, Case{dir / "sub" / ".." / "PRINTER.PRN", true},
                          Case{dir / "link.pdf", true}, Case{dir / "other.pdf", false}}) {
        // Each name is tried with and without the printer file. While it does not exist there is
        // no file to compare, so the paths themselves have to be followed, even through a link
        // that leads nowhere yet.
        for (const bool prnExists : {false, true}) {
            if (prnExists)
                test::writeBytes(prn, "printed");
            else
                std::filesystem::remove(prn);
            const auto refusal = pagesOverPrinter({prn, "PRINTER.PRN", c.pages});
            EXPECT_EQ(refusal.has_value(), c.refused) << c.pages << " " << prnExists;
        }
    }
    // A hard link shares no path with the printer file and only the identity of the file gives it
    // away. The file exists here because the last round of the loop wrote it.
    std::filesystem::create_hard_link(prn, dir / "hard.pdf");
    EXPECT_TRUE(pagesOverPrinter({prn, "PRINTER.PRN", dir / "hard.pdf"}));

    // The pages beside PRINTER.PRN by default, PRINTER.PDF, are a link to it here.
    PrinterVariable unset(nullptr);
    Variable noPdf("VELDORIN_PDF", nullptr);
    const auto refusal = pagesOverPrinter(printerPlaces(dir));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, (dir / "PRINTER.PDF").string() +
                            " is the printer output PRINTER.PRN itself: its pages would replace "
                            "everything printed. Name another file for them.");
    Variable pdf("VELDORIN_PDF", prn.c_str());
    // When the path comes from the variable, the message starts with the variable's name, since
    // that is what the user has to change. The 14 characters compared are the name, a space and
    // the bracket.
    EXPECT_EQ(pagesOverPrinter(printerPlaces(dir)).value_or("").substr(0, 14), "VELDORIN_PDF (");
    // With no path for pages there is nothing to refuse.
    EXPECT_FALSE(pagesOverPrinter({prn, "PRINTER.PRN", std::nullopt}));
}

// The pages writer as the tests see it: what it was given, or a failure to throw.
struct PagesRecord {
    int calls = 0;
    std::string printed;
    std::filesystem::path pdf;
    bool fail = false;
    // The writer points back at this record, so the record has to outlive the writers it gives
    // out.
    PagesWriter writer() {
        return [this](std::string_view bytes, const std::filesystem::path& path) {
            ++calls;
            printed = bytes;
            pdf = path;
            // Thrown after the call is recorded, so failed attempts are counted too.
            if (fail) throw std::runtime_error("cannot write " + path.string());
        };
    }
};

TEST(PrinterPort, PagesBesidePrinterPrnShowThisRunOnly) {
    PrinterVariable unset(nullptr);
    Variable noPdf("VELDORIN_PDF", nullptr);
    HeadlessPlatform io;
    // These 14 bytes are the start offset expected below: this run's printing begins behind them.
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
    // The writer gets the bytes from the start offset on, without those of the earlier run.
    EXPECT_EQ(pages.printed, "report");
    EXPECT_EQ(pages.pdf, io.directory() / "PRINTER.PDF");
    port.updatePages(pages.writer());
    EXPECT_EQ(pages.calls, 1) << "no new bytes, no new pages";
    port.write(" and sketch");
    port.updatePages(pages.writer());
    EXPECT_EQ(pages.calls, 2);
    // The whole run again and not just the new bytes, because the pages are made anew each time.
    EXPECT_EQ(pages.printed, "report and sketch");
}

TEST(PrinterPort, WherePagesGo) {
    HeadlessPlatform io;
    Variable noPdf("VELDORIN_PDF", nullptr);
    // The variable is put back when the lambda returns, so each call sees only its own
    // destination.
    const auto pagesFor = [&](const std::filesystem::path& printer) {
        PrinterVariable set(printer.c_str());
        return PrinterPort(io.directory()).pagesPath();
    };
    EXPECT_EQ(pagesFor(io.directory() / "out.prn"), io.directory() / "out.pdf");
    // A name without an extension gets .PDF added, where out.prn above had its extension replaced
    // in the same case.
    EXPECT_EQ(pagesFor(io.directory() / "LPT1"), io.directory() / "LPT1.PDF");
    // Changing the extension would lead to the printer output itself, so there are no pages by
    // default.
    EXPECT_EQ(pagesFor(io.directory() / "out.pdf"), std::nullopt) << "never over the printout";
    EXPECT_EQ(pagesFor("/dev/null"), std::nullopt) << "a device keeps no pages";
    // setenv copies the text, so the temporary path needs to last only for this line.
    Variable pdf("VELDORIN_PDF", (io.directory() / "named.pdf").c_str());
    // A path given in the variable is used even where the destination alone would give no pages.
    EXPECT_EQ(pagesFor("/dev/null"), io.directory() / "named.pdf");
    PrinterVariable device("/dev/null");
    PrinterPort port(io.directory());
    port.write("x");
    // A device has no earlier contents to count from, so there is no offset even after a write.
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
    // What the writer throws is caught by updatePages and comes back as the text of the failure.
    const auto failure = port.updatePages(pages.writer());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("PRINTER.PDF"), std::string::npos) << *failure;
    EXPECT_EQ(test::readBytes(io.directory() / "PRINTER.PRN"), "report");
    // The failed attempt counts as having dealt with these bytes, so this call has nothing to do
    // and reports no failure.
    EXPECT_EQ(port.updatePages(pages.writer()), std::nullopt);
    EXPECT_EQ(pages.calls, 1) << "tried again only when more bytes come";
}

}  // namespace
}  // namespace veldorin
