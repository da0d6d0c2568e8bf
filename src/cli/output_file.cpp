#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace veldorin {

std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view bytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) return std::string("is a directory");
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return std::string(std::strerror(errno));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(name.data());
        return std::optional<std::string>(std::strerror(error));
    };
    // mkstemp makes it private; a drawing is as readable as any file the user creates.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.data());
        return std::string(std::strerror(error));
    }
    if (std::rename(name.data(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(name.data());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

}  // namespace veldorin
