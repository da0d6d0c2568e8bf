// What the plat-file commands keep.
#pragma once

#include <string>

namespace veldorin {

struct FileState {
    // The answer to the last file-name prompt with ".PLT" and ".ARC" added; platFileName is empty
    // when no name was given (arcFileName then keeps the one before).
    std::string platFileName;
    std::string arcFileName;
};

}  // namespace veldorin
