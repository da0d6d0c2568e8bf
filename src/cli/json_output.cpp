#include "cli/json_output.h"

#include <charconv>
#include <cmath>

namespace veldorin {

namespace {

// A comma before every value but the first of its array or object, none after a key.
void separate(JsonOutput& out) {
    if (out.afterKey) {
        out.afterKey = false;
        return;
    }
    if (out.holding.empty()) return;
    if (out.holding.back()) *out.text += ',';
    out.holding.back() = 1;
}

void open(JsonOutput& out, char bracket) {
    separate(out);
    *out.text += bracket;
    out.holding.push_back(0);
}

void close(JsonOutput& out, char bracket) {
    out.holding.pop_back();
    *out.text += bracket;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    out.append(escaped, sizeof escaped);
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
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
    separate(out);
    std::string& t = *out.text;
    t += '"';
    t.append(name);
    t.append("\":", 2);
    out.afterKey = true;
}

void anyKey(JsonOutput& out, std::string_view name) {
    separate(out);
    appendJsonText(*out.text, name);
    *out.text += ':';
    out.afterKey = true;
}

void number(JsonOutput& out, double value) {
    separate(out);
    appendJsonNumber(*out.text, value);
}

void integer(JsonOutput& out, long long value) {
    separate(out);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.text->append(digits, end);
}

void whole(JsonOutput& out, std::uint64_t value) {
    separate(out);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.text->append(digits, end);
}

void boolean(JsonOutput& out, bool value) {
    separate(out);
    *out.text += value ? "true" : "false";
}

void text(JsonOutput& out, std::string_view value) {
    separate(out);
    appendJsonText(*out.text, value);
}

void null(JsonOutput& out) {
    separate(out);
    *out.text += "null";
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    for (const char* p = digits; p != end; ++p)
        if (*p == '.' || *p == 'e') return;
    out += ".0";
}

void appendJsonText(std::string& out, std::string_view value) {
    out += '"';
    const auto* const s = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    std::size_t i = 0;
    while (i < n) {
        // A run of plain characters at once.
        std::size_t plain = i;
        while (plain < n && s[plain] >= 0x20 && s[plain] < 0x80 && s[plain] != '"' &&
               s[plain] != '\\')
            ++plain;
        out.append(value.data() + i, plain - i);
        i = plain;
        if (i == n) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            appendEscaped(out, c);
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
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length && i + k < n; ++k) {
            const unsigned char b = s[i + k];
            if (k == 1 ? (b < low || b > high) : !isContinuation(b)) break;
        }
        if (k == length) {
            out.append(value.data() + i, length);
            i += length;
        } else {
            // A character cut short: one replacement for what came of it, and the byte that
            // broke it read again (at the end of the text, nothing is left to read).
            out += kReplacement;
            i += k;
        }
    }
    out += '"';
}

}  // namespace veldorin
