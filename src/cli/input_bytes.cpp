/*
 * Loads standard input or a named path into memory, up to a limit. readInputBytes wraps either
 * source in a small read function, and readLimited passes it to take twice: once to discard the
 * bytes before the start, once to keep what follows. Failures travel through errno, which is
 * turned into text before the descriptor is closed.
 */
#include "cli/input_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <vector>

namespace veldorin {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Reads `wanted` bytes with `read` (which returns the count, 0 at the end, -1 on failure),
// keeping them when `keep`; false on failure.
template <typename Read>
bool take(Read read, std::uintmax_t wanted, std::string* keep) {
    std::vector<char> chunk(kChunk);
    while (wanted > 0) {
        const std::size_t ask = static_cast<std::size_t>(std::min<std::uintmax_t>(wanted, kChunk));
        const long n = read(chunk.data(), ask);
        if (n < 0) return false;
        // An early end is success, so a skip longer than the input yields no bytes and no failure.
        if (n == 0) return true;
        if (keep) keep->append(chunk.data(), static_cast<std::size_t>(n));
        wanted -= static_cast<std::uintmax_t>(n);
    }
    return true;
}

template <typename Read>
void readLimited(Read read, std::uintmax_t skip, std::size_t limit, InputBytes& input) {
    // One byte past the limit tells a long input from one of just that size.
    if (!take(read, skip, nullptr) || !take(read, std::uintmax_t{limit} + 1, &input.bytes)) {
        input.failure = std::strerror(errno);
        return;
    }
    // With a limit of 10 and 12 bytes waiting, 11 are read, the flag is set and the extra byte is
    // cut off.
    if (input.bytes.size() > limit) {
        input.tooLarge = true;
        input.bytes.resize(limit);
    }
}

}  // namespace

InputBytes readInputBytes(const std::string& name, std::istream& standardInput, std::size_t limit,
                          std::uintmax_t from) {
    InputBytes input;
    if (name == "-") {
        readLimited(
            [&](char* buffer, std::size_t size) -> long {
                // Streams need not set errno, so a stale value is cleared first and EIO stands in
                // when none is given.
                errno = 0;
                standardInput.read(buffer, static_cast<std::streamsize>(size));
                if (standardInput.bad()) {
                    if (errno == 0) errno = EIO;
                    return -1;
                }
                // A short last read is not bad(): its bytes count, and the next read returns 0.
                return static_cast<long>(standardInput.gcount());
            },
            from, limit, input);
        return input;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        input.failure = std::strerror(errno);
        return input;
    }
    struct stat st {};
    std::uintmax_t skip = from;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && from > 0) {
        const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
        // A start of 250 in a 100-byte file seeks to 100 and reads nothing. If seeking fails,
        // `skip` keeps `from` and the bytes are read past.
        if (::lseek(fd, static_cast<off_t>(std::min(from, size)), SEEK_SET) >= 0) skip = 0;
    }
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > from)
        input.bytes.reserve(static_cast<std::size_t>(
            std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size) - from, limit + 1)));
    readLimited(
        [fd](char* buffer, std::size_t size) -> long {
            // A signal can interrupt a read before any data arrives; only that error is retried.
            for (;;) {
                const ssize_t n = ::read(fd, buffer, size);
                if (n >= 0 || errno != EINTR) return static_cast<long>(n);
            }
        },
        skip, limit, input);
    ::close(fd);
    return input;
}

}  // namespace veldorin
