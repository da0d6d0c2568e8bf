#include "platform/printer_port.h"

#include <cstdlib>

#include "platform/platform.h"

namespace veldorin {

PrinterPort::PrinterPort(std::filesystem::path startDirectory) {
    const char* named = std::getenv("VELDORIN_PRINTER");
    destination_ = (named && *named) ? std::filesystem::path(named)
                                     : std::move(startDirectory) / "PRINTER.PRN";
}

PrinterPort::~PrinterPort() {
    if (file_) std::fclose(file_);
}

void PrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!file_) {
        file_ = std::fopen(destination_.c_str(), "ab");
        if (!file_) throw RuntimeError{kDeviceWriteFault};
    }
    // Flushed at once: the printer is a device, and a report must be on paper before the
    // program waits for the user.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0)
        throw RuntimeError{kDeviceWriteFault};
}

}  // namespace veldorin
