// The bytes a subcommand reads from a named file or, for "-", from standard input, up to a limit:
// an endless or runaway input (/dev/zero, a pipe that never ends) is refused instead of filling
// the memory.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace veldorin {

struct InputBytes {
    std::string bytes;
    std::optional<std::string> failure;  // the system's reason it could not be read
    bool tooLarge = false;               // more than the limit followed; bytes holds the limit
};

// Reads from byte `from` on (a file is sought there, a pipe read past it), at most `limit` bytes.
InputBytes readInputBytes(const std::string& name, std::istream& standardInput, std::size_t limit,
                          std::uintmax_t from = 0);

}  // namespace veldorin
