// Commands run through the shell, as a user types them, for the command-line tests.
#pragma once

#include <filesystem>
#include <string>

namespace veldorin::test {

struct ShellResult {
    int status = -1;  // the exit status; -1 when the command did not end normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `sh -c command` in a directory; standard input from `input` when it is not empty.
ShellResult runShell(const std::string& command, const std::filesystem::path& directory,
                     const std::string& input = "");

// A fresh, empty directory under the system's temporary directory, removed with the record.
struct ScratchDirectory {
    std::filesystem::path path;
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

// The program under test, built beside the tests.
std::string veldorinBinary();

}  // namespace veldorin::test
