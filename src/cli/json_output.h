// JSON written straight into a text, one value after another, as the command line writes its
// results: no tree is built. Numbers are written in their shortest form that reads back to the
// same double (a whole one with ".0", so that a real stays a real), infinities and NaN as null;
// text is escaped and a byte that is not UTF-8 becomes U+FFFD, as the JSON library the other
// reports use writes them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_number.h"

namespace veldorin {

struct JsonOutput {
    // Room for the nesting of a result line, so that one line costs one allocation here.
    explicit JsonOutput(std::string& target) : text(&target) { holding.reserve(16); }
    std::string* text;
    // For each open array or object, whether it holds a value yet.
    std::vector<char> holding;
    bool afterKey = false;
};

// Whether the next value needs a comma before it (none after a key, none first in its array or
// object); the value counts as written.
inline bool startValue(JsonOutput& out) {
    if (out.afterKey) {
        out.afterKey = false;
        return false;
    }
    if (out.holding.empty()) return false;
    const bool comma = out.holding.back() != 0;
    out.holding.back() = 1;
    return comma;
}

// A whole value of the caller's own written at the end of the text, its comma already there.
inline std::string& valueText(JsonOutput& out) {
    if (startValue(out)) *out.text += ',';
    return *out.text;
}

void openObject(JsonOutput& out);
void closeObject(JsonOutput& out);
void openArray(JsonOutput& out);
void closeArray(JsonOutput& out);
// A member's name, one of the program's own (plain letters, written as they are); its value
// follows.
void key(JsonOutput& out, std::string_view name);
// A member's name from elsewhere, escaped as any text is.
void anyKey(JsonOutput& out, std::string_view name);

void number(JsonOutput& out, double value);
void integer(JsonOutput& out, long long value);
void whole(JsonOutput& out, std::uint64_t value);
void boolean(JsonOutput& out, bool value);
void text(JsonOutput& out, std::string_view value);
void null(JsonOutput& out);

// A member of the program's own name and its value.
void numberMember(JsonOutput& out, std::string_view name, double value);
void integerMember(JsonOutput& out, std::string_view name, long long value);
inline void booleanMember(JsonOutput& out, std::string_view name, bool value) {
    key(out, name);
    boolean(out, value);
}
inline void textMember(JsonOutput& out, std::string_view name, std::string_view value) {
    key(out, name);
    text(out, value);
}

// The same, appended to a text of one's own.
void appendJsonNumber(std::string& out, double value);
void appendJsonText(std::string& out, std::string_view value);

// Writing many values at once: room at the end of the text for at most `most` characters, written
// from the pointer given, and the text cut back to where the writing ended.
inline char* room(std::string& text, std::size_t most) {
    const std::size_t used = text.size();
    text.resize(used + most);
    return text.data() + used;
}
inline void writtenTo(std::string& text, const char* end) {
    text.resize(static_cast<std::size_t>(end - text.data()));
}

// The room a number takes, and a text of n bytes (each may become a six-character escape).
constexpr std::size_t kLongestJsonNumber = kLongestShortestNumber + 2;
constexpr std::size_t longestJsonText(std::size_t bytes) {
    return bytes * 6 + 2;
}
// A number or a text as above, written into room; each returns the end of what it wrote.
char* writeJsonNumber(char* at, double value);
// A number read from a decimal text, as writeRealOfText writes it.
inline char* writeJsonNumberOfText(char* at, double value, std::string_view text) {
    return std::isfinite(value) ? writeRealOfText(at, value, text) : writeJsonNumber(at, value);
}
char* writeJsonText(char* at, std::string_view value);
// Whether a text is written as it is between its quotes: printable ASCII, no quote or backslash.
bool isPlainJsonText(std::string_view value);
// Literal characters: keys with their punctuation, and the like.
inline char* writeLiteral(char* at, std::string_view literal) {
    std::memcpy(at, literal.data(), literal.size());
    return at + literal.size();
}

}  // namespace veldorin
