// Where the terminal face's printer output goes: a file or a device, opened at the first byte and
// appended to, never truncated.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace veldorin {

class PrinterPort {
  public:
    // VELDORIN_PRINTER names the destination when set and not empty; otherwise PRINTER.PRN in
    // the directory the program was started in.
    explicit PrinterPort(std::filesystem::path startDirectory);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    // Writes and flushes the bytes unaltered; a destination that cannot be opened or written
    // throws RuntimeError 160 (device write fault).
    void write(std::string_view bytes);
    const std::filesystem::path& destination() const { return destination_; }

  private:
    std::filesystem::path destination_;
    std::FILE* file_ = nullptr;
};

}  // namespace veldorin
