#include "cli/shown_text.h"

#include <utf8.h>

#include <iterator>

#include "platform/cp437.h"

namespace veldorin {

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string shown(std::string_view text, bool keepLineFeeds) {
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::string out;
    out.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        const char32_t c = utf8::unchecked::next(it);
        if (!isControl(c) || (keepLineFeeds && c == '\n'))
            out.append(start, it);
        else
            appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

}  // namespace

std::string shownText(std::string_view text) {
    return shown(text, false);
}

std::string shownLines(std::string_view text) {
    return shown(text, true);
}

}  // namespace veldorin
