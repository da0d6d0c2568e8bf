// Files in a test's directory, byte for byte.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin::test {

// Creates or overwrites a file with exactly these bytes.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
// The bytes of a file; none when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& file);
// The names in a directory, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& directory);

// A host path as it is typed into the program: upper case, "\" between directories.
std::string programNameOf(const std::filesystem::path& path);

// While alive, a file written by this process may grow to at most `bytes`: a write past it fails
// as a full disk would, whoever the process runs as.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    unsigned long oldSoft_;
    void (*oldHandler_)(int);
};

// True when files can still be created in a directory (a privileged user ignores permissions).
bool canCreateIn(const std::filesystem::path& directory);

}  // namespace veldorin::test
