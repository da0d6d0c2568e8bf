#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "platform/disk.h"
#include "platform/runtime_error.h"

namespace veldorin {

namespace fs = std::filesystem;

namespace {

// How long the port waits between tries while the printer cannot go on.
constexpr int kWaitMs = 50;
// More links than this in a row are a loop.
constexpr int kMostLinks = 40;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::optional<fs::path> pagesBeside(const fs::path& destination) {
    if (const char* named = environment("VELDORIN_PDF")) return fs::path(named);
    std::error_code failed;
    const auto status = fs::status(destination, failed);
    // A printer device, a pipe or a socket keeps no pages of its own.
    if (fs::exists(status) && !fs::is_regular_file(status)) return std::nullopt;
    fs::path pages = destination;
    const std::string extension = destination.extension().string();
    const bool lowerCase =
        extension.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
    pages.replace_extension(lowerCase ? ".pdf" : ".PDF");
    if (pages == destination) return std::nullopt;  // never over the printer output itself
    return pages;
}

// The file a path ends at: every link followed, even one to a file not yet there.
fs::path resolved(fs::path path) {
    std::error_code ec;
    for (int i = 0; i < kMostLinks && fs::is_symlink(fs::symlink_status(path, ec)); ++i) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Both there: one file by any names, hard links included.
    if (fs::equivalent(a, b, ec) && !ec) return true;
    return resolved(a) == resolved(b);
}

// The words for a failure of the printer output.
std::string printerFailureReason(int error, bool isFile) {
    switch (error) {
        case EPIPE:
            return "no program reads it any more";
        case ENXIO:
        case ENODEV:
            return "no printer there";
        case EIO:
            if (!isFile) return "the printer does not answer";
            break;
        default:
            break;
    }
    return writeFailureReason(error);
}

// A pipe whose reader has gone raises SIGPIPE, which would end the program without giving the
// terminal back: the signal is held for the write and taken again, so the write only fails.
ssize_t writeWithoutSigpipe(int fd, std::string_view bytes) {
    sigset_t pipeSignal;
    sigset_t old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    const int error = errno;
    if (n < 0 && error == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

}  // namespace

PrinterPlaces printerPlaces(const fs::path& startDirectory) {
    PrinterPlaces places;
    if (const char* named = environment("VELDORIN_PRINTER")) {
        places.destination = named;
        places.name = named;
    } else {
        places.destination = startDirectory / "PRINTER.PRN";
        places.name = "PRINTER.PRN";
    }
    places.pages = pagesBeside(places.destination);
    return places;
}

std::optional<std::string> pagesOverPrinter(const PrinterPlaces& places) {
    if (!places.pages || !sameFile(*places.pages, places.destination)) return std::nullopt;
    const std::string pages = environment("VELDORIN_PDF")
                                  ? "VELDORIN_PDF (" + places.pages->string() + ")"
                                  : places.pages->string();
    return pages + " is the printer output " + places.name +
           " itself: its pages would replace everything printed. Name another file for them.";
}

PrinterPort::PrinterPort(fs::path startDirectory) : PrinterPort(printerPlaces(startDirectory)) {}

PrinterPort::PrinterPort(PrinterPlaces places) : places_(std::move(places)) {}

PrinterPort::~PrinterPort() {
    close();
}

void PrinterPort::close() noexcept {
    if (fd_ >= 0) ::close(fd_);  // gives the lock back with it
    fd_ = -1;
    locked_ = false;
}

void PrinterPort::fail(const std::string& reason) {
    // Opened afresh by the next job: a printer switched on, a disk with room again.
    close();
    inJob_ = false;
    throw RuntimeError{kDeviceWriteFault, places_.name, reason};
}

bool PrinterPort::waitABit(std::string_view why) {
    if (!wait_) return false;
    ::poll(nullptr, 0, kWaitMs);
    return wait_(why);
}

void PrinterPort::open(bool mayWait) {
    if (fd_ >= 0) return;
    const char* path = places_.destination.c_str();
    for (;;) {
        // Never blocking: a pipe without a reader, or a printer that takes nothing, is waited
        // for where keys are still read.
        fd_ = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) break;
        const int error = errno;
        if (error == EINTR) continue;
        struct stat st {};
        if (error == ENXIO && ::stat(path, &st) == 0 && S_ISFIFO(st.st_mode)) {
            // A pipe that no program reads yet: a reader may come.
            if (mayWait && waitABit("no program reads it")) continue;
            fail("no program reads it");
        }
        fail(printerFailureReason(error, true));
    }
    struct stat st {};
    isFile_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

bool PrinterPort::lock(bool waitForIt) {
    while (!locked_) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            break;
        }
        if (errno == EINTR) continue;
        // A file system without locks: printed without, as every program there prints.
        if (errno != EWOULDBLOCK) break;
        if (!waitForIt || !waitABit("another program is printing there")) return false;
    }
    return true;
}

void PrinterPort::beginJob() {
    if (inJob_) return;
    open(true);
    if (!lock(true)) fail("another program is printing there");
    inJob_ = true;
}

void PrinterPort::endJob() noexcept {
    if (locked_ && fd_ >= 0) ::flock(fd_, LOCK_UN);
    locked_ = false;
    inJob_ = false;
}

void PrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    // Outside a job, a write is a job of its own.
    struct OwnJob {
        PrinterPort* port;
        ~OwnJob() {
            if (port) port->endJob();
        }
    } ownJob{inJob_ ? nullptr : this};
    beginJob();
    if (!startTaken_) {
        // This run's bytes begin where a file ends now; a device has no such place.
        startTaken_ = true;
        struct stat st {};
        if (isFile_ && ::fstat(fd_, &st) == 0)
            startOffset_ = static_cast<std::uintmax_t>(st.st_size);
    }
    while (!bytes.empty()) {
        const ssize_t n = writeWithoutSigpipe(fd_, bytes);
        const int error = errno;
        if (n > 0) {
            const std::string_view done = bytes.substr(0, static_cast<std::size_t>(n));
            bytesWritten_ += done.size();
            if (places_.pages) {
                printed_.append(done);
                pagesBehind_ = true;
            }
            bytes.remove_prefix(done.size());
            continue;
        }
        if (n < 0 && error == EINTR) continue;
        if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, kWaitMs) > 0) continue;
            if (wait_ && wait_("it takes nothing")) continue;
            fail("it takes nothing");
        }
        fail(printerFailureReason(n < 0 ? error : EIO, isFile_));
    }
}

std::optional<std::string> PrinterPort::updatePages(const PagesWriter& writer, bool waitForLock) {
    if (!pagesBehind_ || !places_.pages || !writer) return std::nullopt;
    bool lockedHere = false;
    if (!locked_) {
        try {
            open(false);
        } catch (const RuntimeError&) {
            // Nothing to lock: the pages are drawn all the same.
        }
        if (fd_ >= 0) {
            if (!lock(waitForLock)) {
                if (!waitForLock) return std::nullopt;  // drawn the next time
                return "another program is printing on " + places_.name +
                       ", and the waiting was stopped";
            }
            lockedHere = locked_;
        }
    }
    // Tried once for these bytes: after a failure, again when more come.
    pagesBehind_ = false;
    std::optional<std::string> failure;
    try {
        writer(printed_, *places_.pages);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (lockedHere) {
        ::flock(fd_, LOCK_UN);
        locked_ = false;
    }
    return failure;
}

}  // namespace veldorin
