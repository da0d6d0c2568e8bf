#include "platform/path_in_message.h"

#include <algorithm>

namespace veldorin {

namespace {

constexpr std::string_view kCut = "...";

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The first `size` bytes of text, less a character that would be split.
std::string_view startOf(std::string_view text, std::size_t size) {
    size = std::min(size, text.size());
    while (size > 0 && size < text.size() && continuesCharacter(text[size]))
        --size;
    return text.substr(0, size);
}

// The last `size` bytes of text, less a character that would be split.
std::string_view endOf(std::string_view text, std::size_t size) {
    std::size_t from = text.size() - std::min(size, text.size());
    while (from < text.size() && continuesCharacter(text[from]))
        ++from;
    return text.substr(from);
}

}  // namespace

std::string fitPathInMessage(std::string_view before, std::string_view path, std::string_view after,
                             std::size_t columns) {
    const std::size_t fixed = before.size() + after.size();
    std::string message(before);
    if (fixed + path.size() <= columns) {
        message.append(path).append(after);
        return message;
    }
    if (fixed + kCut.size() >= columns) {
        message.append(kCut).append(after);
        return std::string(startOf(message, columns));
    }
    const std::size_t room = columns - fixed - kCut.size();
    const std::size_t slash = path.find_last_of('/');
    const std::size_t name = slash == std::string_view::npos ? path.size() : path.size() - slash;
    const std::size_t end = std::max(room / 2, std::min(name, room));
    message.append(startOf(path, room - end)).append(kCut).append(endOf(path, end)).append(after);
    return message;
}

}  // namespace veldorin
