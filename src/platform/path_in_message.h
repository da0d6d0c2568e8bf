// A one-row message that names a file and says why something failed: a long path gives way in
// its middle, so that the reason is always read whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace veldorin {

// before + path + after, within `columns`: a path too long loses its middle to "..." (the
// screens' character set has no ellipsis), keeping its start and at least half of what is left
// for its end, the whole file name where it fits. Only when before and after alone are too long
// is the message cut at its end. Counted in bytes, one cell each on the text screen; a character
// of several bytes in a path is never split.
std::string fitPathInMessage(std::string_view before, std::string_view path, std::string_view after,
                             std::size_t columns = TextScreen::kColumns);

}  // namespace veldorin
