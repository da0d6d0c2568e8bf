#include "core/wrapped_text.h"

namespace veldorin {

std::vector<std::string> wrapWords(std::string_view text, std::size_t width,
                                   std::string_view indent) {
    std::vector<std::string> out;
    std::string line;
    // Characters, not bytes: a word may hold a degree sign.
    auto length = [](std::string_view s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t from = text.find_first_not_of(' ', start);
        if (from == std::string_view::npos) break;
        std::size_t end = text.find(' ', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(from, end - from);
        if (!line.empty() && length(line) + 1 + length(word) > width) {
            out.push_back(std::move(line));
            line.clear();
        }
        line += line.empty() ? std::string(indent) : std::string(" ");
        line += word;
        start = end;
    }
    if (!line.empty()) out.push_back(std::move(line));
    return out;
}

}  // namespace veldorin
