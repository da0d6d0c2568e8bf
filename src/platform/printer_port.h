// Where the terminal face's printer output goes: a file or a device, opened at the first byte and
// appended to, never truncated. Beside a file the port also keeps the pages those bytes print,
// as a PDF that always shows everything printed since the program started.
#pragma once

#include <cstdint>
#include <cstdio>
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

class PrinterPort {
  public:
    // VELDORIN_PRINTER names the destination when set and not empty; otherwise PRINTER.PRN in
    // the directory the program was started in. The pages go to VELDORIN_PDF when that is set
    // and not empty, else beside a file destination (PRINTER.PRN gives PRINTER.PDF); a device
    // gets none.
    explicit PrinterPort(std::filesystem::path startDirectory);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    // Writes and flushes the bytes unaltered; a destination that cannot be opened or written
    // throws RuntimeError 160 (device write fault).
    void write(std::string_view bytes);
    const std::filesystem::path& destination() const { return destination_; }
    const std::optional<std::filesystem::path>& pagesPath() const { return pagesPath_; }

    // Brings the PDF up to date when bytes came since it was last written. Returns the message
    // of a failure (the printer output itself is not affected); nothing when it succeeded or had
    // nothing to do.
    std::optional<std::string> updatePages(const PagesWriter& writer);
    // Whether bytes came since the pages were last drawn.
    bool pagesBehind() const { return pagesBehind_; }
    // Where this run's bytes begin in a file destination (it is appended to); nothing for a
    // device or before the first byte.
    std::optional<std::uintmax_t> startOffset() const { return startOffset_; }

  private:
    std::filesystem::path destination_;
    std::optional<std::filesystem::path> pagesPath_;
    std::FILE* file_ = nullptr;
    std::string printed_;  // everything written since the port was made
    bool pagesBehind_ = false;
    std::optional<std::uintmax_t> startOffset_;
};

}  // namespace veldorin
