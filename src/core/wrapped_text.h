// Sentences for a report of fixed width, broken between words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veldorin {

// The text in lines of at most `width` characters (a word longer than that on a line of its
// own), each after `indent`, which counts toward the width. Blanks between words become one.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width,
                                   std::string_view indent = "");

}  // namespace veldorin
