// Where the terminal face's printer output goes: a file or a device, opened at the first byte and
// appended to, never truncated. Beside a file the port also keeps the pages those bytes print,
// as a PDF that always shows everything printed since the program started.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veldorin {

// Draws the pages of a printer stream into a PDF file, replacing it; throws std::exception with
// a message naming the file when it cannot. The platform knows nothing of pages: main supplies
// this.
using PagesWriter = std::function<void(std::string_view printed, const std::filesystem::path& pdf)>;

// Called about every 50 ms while the printer cannot go on, with the reason in a few words ("no
// program reads it"); false stops the waiting, and the job with it.
using PrinterWait = std::function<bool(std::string_view why)>;

// Where printing goes. VELDORIN_PRINTER names the destination when set and not empty; otherwise
// PRINTER.PRN in the directory the program was started in. The pages go to VELDORIN_PDF when that
// is set and not empty, else beside a file destination (PRINTER.PRN gives PRINTER.PDF); a device
// gets none.
struct PrinterPlaces {
    std::filesystem::path destination;
    std::string name;  // as the user knows it: VELDORIN_PRINTER as given, or PRINTER.PRN
    std::optional<std::filesystem::path> pages;
};
PrinterPlaces printerPlaces(const std::filesystem::path& startDirectory);
// Why the pages cannot go where they are to go, in a sentence: they are the printer output
// itself, by its name or through links. Nothing when they can.
std::optional<std::string> pagesOverPrinter(const PrinterPlaces& places);

class PrinterPort {
  public:
    explicit PrinterPort(std::filesystem::path startDirectory);
    explicit PrinterPort(PrinterPlaces places);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    // How to wait; without it the port gives up at once where it would wait.
    void setWait(PrinterWait wait) { wait_ = std::move(wait); }

    // A print job (a report, a sketch): from its start to its end the port holds an advisory lock
    // (flock) on the destination, so that another program printing there prints before or after
    // it, whole. The start waits while another program holds the lock.
    void beginJob();
    // Gives the lock back; never fails.
    void endJob() noexcept;

    // Writes the bytes unaltered. A destination that cannot be opened or written, or a wait that
    // was stopped, throws RuntimeError 160 (device write fault) with the destination's name and
    // the reason in words; the bytes written before the failure stay written. A pipe without a
    // reader, or a printer that takes nothing for a while, is waited for, never blocked on.
    void write(std::string_view bytes);
    const std::filesystem::path& destination() const { return places_.destination; }
    const std::optional<std::filesystem::path>& pagesPath() const { return places_.pages; }
    // Every byte written since the port was made.
    std::uintmax_t bytesWritten() const { return bytesWritten_; }

    // Brings the PDF up to date when bytes came since it was last written, under the lock of the
    // print jobs, so that no other program prints or rewrites its pages meanwhile. While another
    // program holds the lock the pages stay behind for the next time, unless asked to wait.
    // Returns the message of a failure (the printer output itself is not affected); nothing when
    // it succeeded or had nothing to do.
    std::optional<std::string> updatePages(const PagesWriter& writer, bool waitForLock = false);
    // Whether bytes came since the pages were last drawn.
    bool pagesBehind() const { return pagesBehind_; }
    // Where this run's bytes begin in a file destination (it is appended to); nothing for a
    // device or before the first byte.
    std::optional<std::uintmax_t> startOffset() const { return startOffset_; }

  private:
    // Opens the destination unless it is open; a pipe without a reader is waited for when
    // mayWait.
    void open(bool mayWait);
    void close() noexcept;
    // Takes the lock; false when another program holds it and waiting was not asked for or was
    // stopped. A file system without locks counts as locked.
    bool lock(bool waitForIt);
    // Pauses a little, then asks whether to go on waiting.
    bool waitABit(std::string_view why);
    // Closes the destination and throws RuntimeError 160 with the reason.
    [[noreturn]] void fail(const std::string& reason);

    PrinterPlaces places_;
    PrinterWait wait_;
    int fd_ = -1;
    bool isFile_ = false;
    bool locked_ = false;
    bool inJob_ = false;
    std::string printed_;  // everything written since the port was made, when it keeps pages
    std::uintmax_t bytesWritten_ = 0;
    bool pagesBehind_ = false;
    bool startTaken_ = false;
    std::optional<std::uintmax_t> startOffset_;
};

}  // namespace veldorin
