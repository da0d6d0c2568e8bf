// Files the program writes for the user (drawings, printouts as PDF), whatever the name leads to.
//
// A regular file, or a name with nothing there yet, is written under a temporary name of its own
// beside the file and renamed over it at the end: a reader never sees half a file, and a failure
// leaves the old file as it was and no temporary behind. The new file keeps the old one's
// permissions. A symbolic link is followed: the file it leads to is replaced, the link stays.
// A character device or a FIFO gets the bytes in place; a FIFO that nobody reads is refused at
// once rather than waited on. A directory, a block device or a socket is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldorin {

class OutputFile {
  public:
    // Opens the destination at once; failure() tells whether it could be.
    explicit OutputFile(std::filesystem::path target);
    // Without a commit the target stays as it was and the temporary goes.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // All the bytes, or false (and nothing more is written) once anything has failed.
    bool write(std::string_view bytes);
    // Flushes the bytes to the disk and puts the file in place; false when it could not.
    bool commit();
    // The system's reason for the first failure, in words; nothing while all is well.
    const std::optional<std::string>& failure() const { return failure_; }
    const std::filesystem::path& target() const { return target_; }

  private:
    void fail(std::string reason);
    void open();
    void openInPlace(bool fifo, bool truncate);
    void openTemporary(const std::filesystem::path& file, bool exists);
    void closeQuietly() noexcept;

    std::filesystem::path target_;
    std::filesystem::path replaced_;   // the file the temporary goes over; empty when in place
    std::filesystem::path temporary_;  // empty when in place, and once renamed or removed
    int fd_ = -1;
    int slot_ = -1;  // where a signal finds the temporary
    std::optional<std::string> failure_;
};

// The whole of `bytes` to `target` as OutputFile writes it: nothing when written, else the reason.
std::optional<std::string> writeOutputFile(const std::filesystem::path& target,
                                           std::string_view bytes);

// Removes the temporary files of every OutputFile not yet committed, for a signal that ends the
// program: safe inside a signal handler. Where nothing else handles SIGINT, SIGTERM and SIGHUP,
// an OutputFile with a temporary handles them itself this way before the signal's usual end.
void removeOutputTemporaries() noexcept;

// Writes every byte to a file descriptor, again after an interrupted or partial write; false with
// errno set when the system refuses.
bool writeAllBytes(int fd, std::string_view bytes);

}  // namespace veldorin
