#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/output_file.h"

namespace veldorin {

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool entryExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A path as the host writes it: no "." or ".." parts, no separator at the end but the root's.
fs::path tidy(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text.empty() ? fs::path(".") : fs::path(text);
}

// The file that could not be written goes with the error, for a command line to name, and the
// host's reason, for the user.
[[noreturn]] void writeFailed(const fs::path& file, int errorNumber) {
    throw RuntimeError{kDiskWriteError, file.string(), writeFailureReason(errorNumber)};
}

}  // namespace

std::string writeFailureReason(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return "no such directory";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "read-only disk";
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EFBIG:
            return "file too large";
        case EISDIR:
            return "a directory has that name";
        case ENAMETOOLONG:
            return "name too long";
        case EIO:
            return "disk error";
        default:
            return "cannot be written (error " + std::to_string(errorNumber) + ")";
    }
}

bool namesDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

std::optional<std::string> findEntry(const fs::path& directory, std::string_view name) {
    if (entryExists(directory / name)) return std::string(name);
    std::vector<std::string> matches;
    for (const auto& entry : listDirectory(directory)) {
        if (equalIgnoringCase(entry, name)) matches.push_back(entry);
    }
    if (matches.empty()) return std::nullopt;
    return matches.front();  // listDirectory gives name order
}

std::optional<std::string> findEntry(EntryFinder& finder, const fs::path& directory,
                                     std::string_view name) {
    if (entryExists(directory / name)) return std::string(name);
    auto listing = finder.listings.find(directory.string());
    if (listing == finder.listings.end()) {
        std::unordered_map<std::string, std::string> lowered;
        for (const std::string& entry : listDirectory(directory)) {
            std::string key = entry;
            std::transform(key.begin(), key.end(), key.begin(), lowerAscii);
            lowered.emplace(std::move(key), entry);  // the first in name order stays
        }
        listing = finder.listings.emplace(directory.string(), std::move(lowered)).first;
    }
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), lowerAscii);
    const auto found = listing->second.find(key);
    if (found == listing->second.end()) return std::nullopt;
    return found->second;
}

std::optional<fs::path> resolveName(const fs::path& currentDirectory, std::string_view name) {
    if (namesDrive(name)) return std::nullopt;
    fs::path path = (!name.empty() && name.front() == '\\') ? fs::path("/") : currentDirectory;
    bool stillExisting = true;  // below a part that does not exist nothing can be found
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('\\', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            path /= part;
            continue;
        }
        std::optional<std::string> found;
        if (stillExisting) found = findEntry(path, part);
        if (found) {
            path /= *found;
        } else {
            stillExisting = false;
            path /= part;
        }
    }
    return tidy(path);
}

bool openTextFile(TextFileReader& reader, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    reader.file = file;
    reader.in.open(file, std::ios::binary);
    return reader.in.is_open();
}

bool readLine(TextFileReader& reader, std::string& line) {
    constexpr int kEndOfFileMark = 26;  // Control-Z
    line.clear();
    if (reader.ended) return false;
    // Byte by byte from the stream's buffer: a file of a gigabyte is read in seconds.
    std::streambuf& buffer = *reader.in.rdbuf();
    constexpr auto kEof = std::char_traits<char>::eof();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == kEof || c == kEndOfFileMark) {
            if (reader.in.bad()) throw RuntimeError{kDiskReadError, reader.file.string()};
            reader.ended = true;
            // The last line may lack its end; nothing after the mark counts.
            return !line.empty();
        }
        if (++reader.bytesRead > reader.byteLimit)
            throw RuntimeError{kDiskReadError, reader.file.string(),
                               "larger than " + std::to_string(reader.byteLimit) + " bytes"};
        if (c == '\n') return true;
        if (c == '\r') {
            if (buffer.sgetc() == '\n') buffer.sbumpc(), ++reader.bytesRead;
            return true;
        }
        if (line.size() < kLongestLine) line += static_cast<char>(c);
    }
}

bool readTextFile(const fs::path& file, const std::function<void(const std::string&)>& eachLine) {
    TextFileReader reader;
    if (!openTextFile(reader, file)) return false;
    std::string line;
    while (readLine(reader, line))
        eachLine(line);
    return true;
}

StagedFile stageFile(const fs::path& target, std::string_view contents) {
    StagedFile staged{target, {}};
    std::error_code ec;
    // A link is followed, so that the file it names is replaced and the link kept.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        staged.target = fs::canonical(target, ec);
        if (ec) writeFailed(target, ec.value());
    }
    struct stat old {};
    const bool replacing = ::stat(staged.target.c_str(), &old) == 0;
    // Renaming over a file would replace even one that may not be written; such a file stays.
    if (replacing && S_ISDIR(old.st_mode)) writeFailed(staged.target, EISDIR);
    if (replacing && !S_ISREG(old.st_mode)) writeFailed(staged.target, EPERM);
    if (replacing && ::access(staged.target.c_str(), W_OK) != 0) writeFailed(staged.target, errno);

    // A short hidden name of its own beside the target, made only where nothing is (a link put
    // there is not followed), that no listing takes for a plat file: the longest name a file
    // may have still leaves room for it.
    const fs::path directory =
        staged.target.has_parent_path() ? staged.target.parent_path() : fs::path(".");
    std::string temporary = (directory / ".veldorin-XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) writeFailed(staged.target, errno);
    staged.temporary = temporary;
    // mkostemp makes the file private; a new one is as readable as any the user creates.
    mode_t mode = old.st_mode & 07777;
    if (!replacing) {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    bool ok = writeAllBytes(fd, contents);
    if (ok) ok = ::fchmod(fd, mode) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        discardFile(staged);
        writeFailed(staged.target, error);
    }
    return staged;
}

void commitFile(StagedFile& staged) {
    std::error_code ec;
    fs::rename(staged.temporary, staged.target, ec);
    if (ec) {
        discardFile(staged);
        writeFailed(staged.target, ec.value());
    }
    staged.temporary.clear();
}

void discardFile(StagedFile& staged) noexcept {
    if (staged.temporary.empty()) return;
    ::unlink(staged.temporary.c_str());
    staged.temporary.clear();
}

void replaceFile(const fs::path& target, std::string_view contents) {
    StagedFile staged = stageFile(target, contents);
    commitFile(staged);
}

bool deleteFile(const fs::path& file) {
    return ::unlink(file.c_str()) == 0;
}

std::vector<std::string> listDirectory(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) return names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool changeDirectory(Platform& io, std::string_view name) {
    const auto path = resolveName(io.currentDirectory(), name);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return false;
    io.setCurrentDirectory(*path);
    return true;
}

void restoreDirectory(Platform& io, const fs::path& directory) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) throw RuntimeError{kPathNotFound, directory.string()};
    io.setCurrentDirectory(directory);
}

}  // namespace veldorin
