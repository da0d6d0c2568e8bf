// The disk the program was written for, on the host's file system. Names typed into the program
// are upper case and use "\" between directories; "\" at the start means the host's root, any
// other name is taken from the program's current directory (kept by the Platform, never the
// process's). The host's names may be in any case: an existing file or directory is found without
// regard to case, a new one is created with the name as typed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/runtime_error.h"

namespace veldorin {

// A name that starts with a drive letter and a colon; the host has no drives, so it names no
// place.
bool namesDrive(std::string_view name);

// Finds the entry of a directory that a name means: the exact name if it exists, else the one
// entry equal to it in any case, else the first of several in name order; none when nothing
// matches (or the directory cannot be read).
std::optional<std::string> findEntry(const std::filesystem::path& directory, std::string_view name);

// findEntry for many names in a few directories (the arc files of a folder of plats): each
// directory is listed once, when first asked, instead of once a name.
struct EntryFinder {
    // Per directory, each entry's name in lower case and the first entry of that name.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listings;
};
std::optional<std::string> findEntry(EntryFinder& finder, const std::filesystem::path& directory,
                                     std::string_view name);

// The host path of a program name, every existing part found as findEntry does and the rest taken
// as typed; none for a name with a drive. An empty name is the current directory.
std::optional<std::filesystem::path> resolveName(const std::filesystem::path& currentDirectory,
                                                 std::string_view name);

// A text file open for reading, closed when the record goes.
struct TextFileReader {
    std::ifstream in;
    std::filesystem::path file;  // named by a read error
    bool ended = false;          // the end of the file, or its end-of-file mark, has been read
    // The most bytes read before the file counts as unreadable: a file without end (a device
    // behind a name that looked like a file's, one that grows as it is read) is not read forever.
    std::uintmax_t byteLimit = UINTMAX_MAX;
    std::uintmax_t bytesRead = 0;
};
// Opens a text file for reading. False when it cannot be opened (missing, a directory, not
// readable), which callers report themselves.
bool openTextFile(TextFileReader& reader, const std::filesystem::path& file);
// The next line without its end, lines ending in CR LF, LF or CR alone (a last line may have
// none); false at the end of the file or at a Control-Z, the end-of-file mark DOS editors put
// after the last line. A failure part way, or a byte past the reader's limit, is run-time error
// 100 (the reason says which limit). A line keeps at most its first
// kLongestLine characters, as the PC's strings did; the rest is read and dropped, so that a file
// of any size needs little memory.
constexpr std::size_t kLongestLine = 255;
bool readLine(TextFileReader& reader, std::string& line);
// Opens and reads a whole text file line by line; false when it cannot be opened.
bool readTextFile(const std::filesystem::path& file,
                  const std::function<void(const std::string&)>& eachLine);

// The words for the host's error number of a failed write, for the user ("no such directory").
std::string writeFailureReason(int errorNumber);

// A file written in full and flushed to disk beside its target under a temporary name, not yet in
// place: the old file stays as it was until the commit.
struct StagedFile {
    std::filesystem::path target;
    std::filesystem::path temporary;
};
// Run-time error 101 when the target cannot be replaced or the file cannot be written; the error
// names the file and gives the host's reason.
StagedFile stageFile(const std::filesystem::path& target, std::string_view contents);
// Renames the staged file over its target; run-time error 101 (staged file removed) on failure.
void commitFile(StagedFile& staged);
// Removes a staged file that is not to be committed.
void discardFile(StagedFile& staged) noexcept;
// stageFile, then commitFile.
void replaceFile(const std::filesystem::path& target, std::string_view contents);

// Deletes a file (not a directory); false when there is none or it cannot be deleted.
bool deleteFile(const std::filesystem::path& file);

// Every entry of a directory, files and directories alike, hidden ones included, in name order;
// none when the directory cannot be read.
std::vector<std::string> listDirectory(const std::filesystem::path& directory);

// Makes the directory a program name leads to the program's current directory; false (nothing
// changed) when the name leads to no directory.
bool changeDirectory(Platform& io, std::string_view name);
// Makes a directory noted earlier current again; run-time error 3 when it is gone.
void restoreDirectory(Platform& io, const std::filesystem::path& directory);

}  // namespace veldorin
