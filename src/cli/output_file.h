// Files the command line writes: in full under a temporary name beside the target, then renamed
// over it, so that a reader never sees half a file and a failure leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldorin {

// None when written; otherwise why not (the target is then unchanged).
std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view bytes);

}  // namespace veldorin
