#include "platform/printer_port.h"

#include <cstdlib>
#include <exception>
#include <system_error>

#include "platform/platform.h"

namespace veldorin {

namespace {

std::optional<std::filesystem::path> pagesBeside(const std::filesystem::path& destination) {
    if (const char* named = std::getenv("VELDORIN_PDF"); named && *named)
        return std::filesystem::path(named);
    std::error_code failed;
    const auto status = std::filesystem::status(destination, failed);
    // A printer device, a pipe or a socket keeps no pages of its own.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return std::nullopt;
    std::filesystem::path pages = destination;
    const std::string extension = destination.extension().string();
    const bool lowerCase =
        extension.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
    pages.replace_extension(lowerCase ? ".pdf" : ".PDF");
    if (pages == destination) return std::nullopt;  // never over the printer output itself
    return pages;
}

}  // namespace

PrinterPort::PrinterPort(std::filesystem::path startDirectory) {
    const char* named = std::getenv("VELDORIN_PRINTER");
    destination_ = (named && *named) ? std::filesystem::path(named)
                                     : std::move(startDirectory) / "PRINTER.PRN";
    pagesPath_ = pagesBeside(destination_);
}

PrinterPort::~PrinterPort() {
    if (file_) std::fclose(file_);
}

void PrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!file_) {
        // This run's bytes begin where a file ends now; a device has no such place.
        std::error_code ignored;
        const auto status = std::filesystem::status(destination_, ignored);
        std::optional<std::uintmax_t> before;
        if (status.type() == std::filesystem::file_type::not_found) before = 0;
        if (std::filesystem::is_regular_file(status)) {
            std::error_code failed;
            const std::uintmax_t size = std::filesystem::file_size(destination_, failed);
            if (!failed) before = size;
        }
        file_ = std::fopen(destination_.c_str(), "ab");
        if (!file_) throw RuntimeError{kDeviceWriteFault};
        startOffset_ = before;
    }
    // Flushed at once: the printer is a device, and a report must be on paper before the
    // program waits for the user.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0)
        throw RuntimeError{kDeviceWriteFault};
    if (pagesPath_) {
        printed_.append(bytes);
        pagesBehind_ = true;
    }
}

std::optional<std::string> PrinterPort::updatePages(const PagesWriter& writer) {
    if (!pagesBehind_ || !pagesPath_ || !writer) return std::nullopt;
    // Tried once for these bytes: after a failure, again when more come.
    pagesBehind_ = false;
    try {
        writer(printed_, *pagesPath_);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace veldorin
