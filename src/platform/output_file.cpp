#include "platform/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace veldorin {

namespace fs = std::filesystem;

namespace {

// Symbolic links give up after this many, as the system does.
constexpr int kMostLinks = 40;

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Where a chain of symbolic links ends: the first name that is not a link (it may not exist).
// Zero, or the errno of a link that cannot be read or a chain that does not end.
int followLinks(fs::path& path) {
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
        if (n < 0) return errno;
        const fs::path to(std::string(text.data(), static_cast<std::size_t>(n)));
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return ELOOP;
}

// A reader of a FIFO that goes away makes the write fail with EPIPE, reported as any failed
// write is, instead of ending the whole program with SIGPIPE.
bool writeWithoutPipeSignal(int fd, std::string_view bytes) {
    sigset_t pipe, old, pending;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    const bool written = writeAllBytes(fd, bytes);
    const int error = errno;
    if (!written && error == EPIPE && !alreadyPending) {
        const timespec now{0, 0};
        sigtimedwait(&pipe, nullptr, &now);  // the signal this write raised, taken back
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return written;
}

// The temporaries open at this moment, by absolute path (the program may change its directory
// meanwhile), where a signal handler can read them: fixed buffers, and a lock-free state for
// each. A temporary beyond the slots, or of a longer path, is only removed the ordinary way.
enum SlotState : int { kFree, kFilling, kHeld };
struct TemporarySlot {
    std::atomic<int> state{kFree};
    std::array<char, PATH_MAX> path{};
};
std::array<TemporarySlot, 8> gTemporaries;
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporariesAndEnd(int signo) {
    removeOutputTemporaries();
    // Then the end the signal has without a handler: it is raised again as soon as this returns.
    ::signal(signo, SIG_DFL);
    ::raise(signo);
}

// A signal nobody handles would end the program with the temporary left beside the target.
// Another handler (the interactive program's) is left alone: it removes them itself.
void handleEndingSignals() {
    static std::mutex installing;
    const std::lock_guard<std::mutex> hold(installing);
    for (const int signo : kEndingSignals) {
        struct sigaction old {};
        if (::sigaction(signo, nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int other : kEndingSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signo, &action, nullptr);
    }
}

// The slot that holds `path`, or -1 when none is free or the path is too long.
int holdTemporary(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    const std::string& text = absolute.native();
    if (text.size() >= PATH_MAX) return -1;
    handleEndingSignals();
    for (std::size_t i = 0; i < gTemporaries.size(); ++i) {
        TemporarySlot& slot = gTemporaries[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slot.path.data(), text.c_str(), text.size() + 1);
        slot.state.store(kHeld);
        return static_cast<int>(i);
    }
    return -1;
}

void releaseTemporary(int& slot) {
    if (slot >= 0) gTemporaries[static_cast<std::size_t>(slot)].state.store(kFree);
    slot = -1;
}

}  // namespace

void removeOutputTemporaries() noexcept {
    for (TemporarySlot& slot : gTemporaries)
        if (slot.state.load() == kHeld) ::unlink(slot.path.data());
}

bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

OutputFile::OutputFile(fs::path target) : target_(std::move(target)) {
    open();
}

OutputFile::~OutputFile() {
    closeQuietly();
}

void OutputFile::open() {
    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0) {
        if (errno != ENOENT) return fail(reasonOf(errno));
        // Nothing there, or a link to nothing: the file is made where the links end.
        fs::path file = target_;
        if (const int error = followLinks(file)) return fail(reasonOf(error));
        return openTemporary(file, false);
    }
    if (S_ISREG(st.st_mode)) {
        fs::path file = target_;
        struct stat end {};
        if (followLinks(file) == 0 && ::stat(file.c_str(), &end) == 0 && end.st_dev == st.st_dev &&
            end.st_ino == st.st_ino)
            return openTemporary(file, true);
        // Reached through a link of /proc to a file that has no name any more: written where it
        // is, as the shell would.
        return openInPlace(false, true);
    }
    if (S_ISCHR(st.st_mode)) return openInPlace(false, false);
    if (S_ISFIFO(st.st_mode)) return openInPlace(true, false);
    if (S_ISDIR(st.st_mode)) return fail(reasonOf(EISDIR));
    if (S_ISBLK(st.st_mode)) return fail("it is a block device, not a file");
    fail("it is a socket, not a file");
}

void OutputFile::openInPlace(bool fifo, bool truncate) {
    // Opened without waiting: a FIFO that nobody reads answers at once instead of blocking.
    fd_ = ::open(target_.c_str(),
                 O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (truncate ? O_TRUNC : 0));
    if (fd_ < 0)
        return fail(fifo && errno == ENXIO ? "no program is reading from this FIFO"
                                           : reasonOf(errno));
    // Then written as any file is, waiting for a slow reader or device.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail(reasonOf(errno));
}

void OutputFile::openTemporary(const fs::path& file, bool exists) {
    struct stat old {};
    if (exists && ::stat(file.c_str(), &old) != 0) return fail(reasonOf(errno));
    // A file that may not be written is not replaced either, although its directory would allow
    // it.
    if (exists && ::access(file.c_str(), W_OK) != 0) return fail(reasonOf(errno));
    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // A short name of its own, made only if nothing has it (a link put there is not followed),
    // so that the longest name a file may have still leaves room for it.
    std::string name = (directory / ".veldorin-XXXXXX").string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(reasonOf(errno));
    temporary_ = name;
    replaced_ = file;
    slot_ = holdTemporary(temporary_);
    if (exists) {
        // The owner where the system allows it, then the old permissions (a change of owner
        // clears the set-id bits).
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd_, old.st_uid, old.st_gid) != 0 && ::fchown(fd_, -1, old.st_gid) != 0) {
            // Not ours to give away: the file becomes this user's, as a copy would.
        }
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(reasonOf(errno));
    } else {
        // mkostemp makes it private; a new file is as readable as any the user creates.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd_, 0666 & ~mask) != 0) return fail(reasonOf(errno));
    }
}

bool OutputFile::write(std::string_view bytes) {
    if (failure_ || fd_ < 0) return false;
    const bool written =
        temporary_.empty() ? writeWithoutPipeSignal(fd_, bytes) : writeAllBytes(fd_, bytes);
    if (!written) fail(reasonOf(errno));
    return written;
}

bool OutputFile::commit() {
    if (failure_ || fd_ < 0) return false;
    if (!temporary_.empty() && ::fsync(fd_) != 0) {
        fail(reasonOf(errno));
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail(reasonOf(errno));
        return false;
    }
    if (temporary_.empty()) return true;
    if (::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
        fail(reasonOf(errno));
        return false;
    }
    temporary_.clear();
    releaseTemporary(slot_);
    // The new name on the disk too, so that a crash cannot leave the old file's name empty.
    const fs::path directory = replaced_.has_parent_path() ? replaced_.parent_path() : ".";
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void OutputFile::fail(std::string reason) {
    if (!failure_) failure_ = std::move(reason);
    closeQuietly();
}

void OutputFile::closeQuietly() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    releaseTemporary(slot_);
}

std::optional<std::string> writeOutputFile(const fs::path& target, std::string_view bytes) {
    OutputFile file(target);
    if (file.write(bytes)) file.commit();
    return file.failure();
}

}  // namespace veldorin
