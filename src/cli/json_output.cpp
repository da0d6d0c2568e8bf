#include "cli/json_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace veldorin {

namespace {

void open(JsonOutput& out, char bracket) {
    std::string& t = valueText(out);
    t += bracket;
    out.holding.push_back(0);
}

void close(JsonOutput& out, char bracket) {
    out.holding.pop_back();
    *out.text += bracket;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A text or a name this long or shorter is written in a room on the stack and appended.
constexpr std::size_t kShortText = 64;

char* writeEscaped(char* at, unsigned char c) {
    switch (c) {
        case '\b':
            return writeLiteral(at, "\\b");
        case '\t':
            return writeLiteral(at, "\\t");
        case '\n':
            return writeLiteral(at, "\\n");
        case '\f':
            return writeLiteral(at, "\\f");
        case '\r':
            return writeLiteral(at, "\\r");
        case '"':
            return writeLiteral(at, "\\\"");
        case '\\':
            return writeLiteral(at, "\\\\");
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    return writeLiteral(at, std::string_view(escaped, sizeof escaped));
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// isPlain for eight bytes at once: each test flags a byte's high bit, exactly when some byte
// matches.
bool allPlain(const unsigned char* eight) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, eight, sizeof w);
    const std::uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
    const std::uint64_t control = (w - ones * 0x20) & ~w;
    const std::uint64_t quoted = (quote - ones) & ~quote;
    const std::uint64_t escaped = (backslash - ones) & ~backslash;
    return ((control | w | quoted | escaped) & highs) == 0;
}

// A member's name and its punctuation, the comma before it when one is due.
char* writeKey(JsonOutput& out, char* at, std::string_view name) {
    if (startValue(out)) *at++ = ',';
    *at++ = '"';
    at = writeLiteral(at, name);
    *at++ = '"';
    *at++ = ':';
    out.afterKey = true;
    return at;
}

}  // namespace

void openObject(JsonOutput& out) {
    open(out, '{');
}
void closeObject(JsonOutput& out) {
    close(out, '}');
}
void openArray(JsonOutput& out) {
    open(out, '[');
}
void closeArray(JsonOutput& out) {
    close(out, ']');
}

void key(JsonOutput& out, std::string_view name) {
    std::string& t = *out.text;
    // Written in a room of its own and appended, so that the text is not filled first.
    if (name.size() <= kShortText) {
        char written[kShortText + 4];
        t.append(written, writeKey(out, written, name));
        return;
    }
    writtenTo(t, writeKey(out, room(t, name.size() + 4), name));
}

void anyKey(JsonOutput& out, std::string_view name) {
    std::string& t = valueText(out);
    appendJsonText(t, name);
    t += ':';
    out.afterKey = true;
}

void numberMember(JsonOutput& out, std::string_view name, double value) {
    std::string& t = *out.text;
    if (name.size() <= kShortText) {
        char written[kShortText + 4 + kLongestJsonNumber];
        char* const at = writeKey(out, written, name);
        out.afterKey = false;
        t.append(written, writeJsonNumber(at, value));
        return;
    }
    char* at = writeKey(out, room(t, name.size() + 4 + kLongestJsonNumber), name);
    out.afterKey = false;
    writtenTo(t, writeJsonNumber(at, value));
}

void integerMember(JsonOutput& out, std::string_view name, long long value) {
    std::string& t = *out.text;
    char* at = writeKey(out, room(t, name.size() + 4 + kLongestJsonNumber), name);
    out.afterKey = false;
    writtenTo(t, writeInteger(at, value));
}

void number(JsonOutput& out, double value) {
    appendJsonNumber(valueText(out), value);
}

void integer(JsonOutput& out, long long value) {
    char digits[kLongestShortestNumber];
    valueText(out).append(digits, writeInteger(digits, value));
}

void whole(JsonOutput& out, std::uint64_t value) {
    char digits[kLongestShortestNumber];
    valueText(out).append(digits, writeWhole(digits, value));
}

void boolean(JsonOutput& out, bool value) {
    valueText(out) += value ? "true" : "false";
}

void text(JsonOutput& out, std::string_view value) {
    appendJsonText(valueText(out), value);
}

void null(JsonOutput& out) {
    valueText(out) += "null";
}

char* writeJsonNumber(char* at, double value) {
    if (!std::isfinite(value)) return writeLiteral(at, "null");
    return writeReal(at, value);
}

void appendJsonNumber(std::string& out, double value) {
    char written[kLongestJsonNumber];
    out.append(written, writeJsonNumber(written, value));
}

namespace {

// The characters of value from `i` on, escaped, until at least `until` is reached (a character
// begun before it is finished); `i` is left where the writing stopped.
char* writeTextPart(char* at, std::string_view value, std::size_t& i, std::size_t until) {
    const auto* const s = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    while (i < until) {
        // A run of plain characters at once.
        std::size_t plain = i;
        while (plain + 8 <= until && allPlain(s + plain))
            plain += 8;
        while (plain < until && isPlain(s[plain]))
            ++plain;
        std::memcpy(at, value.data() + i, plain - i);
        at += plain - i;
        i = plain;
        if (i == until) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            at = writeEscaped(at, c);
            ++i;
            continue;
        }
        // A multi-byte character: its length, and the range its second byte must lie in.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        if (length == 0) {  // a byte that starts no character: replaced, and passed
            at = writeLiteral(at, kReplacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length && i + k < n; ++k) {
            const unsigned char b = s[i + k];
            if (k == 1 ? (b < low || b > high) : !isContinuation(b)) break;
        }
        if (k == length) {
            at = writeLiteral(at, value.substr(i, length));
            i += length;
        } else {
            // A character cut short: one replacement for what came of it, and the byte that
            // broke it read again (at the end of the text, nothing is left to read).
            at = writeLiteral(at, kReplacement);
            i += k;
        }
    }
    return at;
}

// A long text is written a part at a time, so that the room asked for stays near its length.
constexpr std::size_t kTextPart = 4096;

}  // namespace

bool isPlainJsonText(std::string_view value) {
    const auto* const s = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (!isPlain(s[i])) return false;
        return true;
    }
    // Eight at a time, the last eight overlapping those before.
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (!allPlain(s + i)) return false;
    return allPlain(s + n - 8);
}

char* writeJsonText(char* at, std::string_view value) {
    *at++ = '"';
    std::size_t i = 0;
    at = writeTextPart(at, value, i, value.size());
    *at++ = '"';
    return at;
}

void appendJsonText(std::string& out, std::string_view value) {
    if (value.size() <= kShortText) {
        char written[longestJsonText(kShortText)];
        out.append(written, writeJsonText(written, value));
        return;
    }
    if (value.size() <= kTextPart) {
        writtenTo(out, writeJsonText(room(out, longestJsonText(value.size())), value));
        return;
    }
    out += '"';
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t until = std::min(value.size(), i + kTextPart);
        // A character begun before the part's end may run three bytes past it.
        char* const at = room(out, longestJsonText(until - i + 3));
        writtenTo(out, writeTextPart(at, value, i, until));
    }
    out += '"';
}

}  // namespace veldorin
